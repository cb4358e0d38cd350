/*
 * Checks which addresses WebAddressPolicy lets the web view show as a page and which it lets a
 * frame show. addresses_data() fills a table with an address and the two expected answers, and Qt
 * Test runs addresses() once per row, so a failure is reported under its row's name. The two
 * answers are kept apart because a frame may hold some documents that a page may not.
 */
#include "core/platform/web_view/web_address_policy.h"

#include <QTest>

using kestrel::WebAddressPolicy;

class TestWebAddressPolicy : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("page");
        QTest::addColumn<bool>("frame");

        QTest::newRow("http") << "http://ads.example.com/www/delivery/afr.php?zoneid=3" << true << true;
        QTest::newRow("https") << "https://ads.example.com/slot" << true << true;
        // QUrl turns the scheme into lower case when it parses, so capitals must not change the
        // answer.
        QTest::newRow("scheme in capitals") << "HTTPS://ads.example.com/" << true << true;
        // The scheme alone is not enough: this parses as http with an empty host and the path
        // /etc/passwd.
        QTest::newRow("http without a host") << "http:///etc/passwd" << false << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false << false;
        QTest::newRow("local file with a host") << "file://localhost/etc/passwd" << false << false;
        QTest::newRow("application resource") << "qrc:/qt/qml/Kestrel/App/IptvApp.qml" << false << false;
        QTest::newRow("relative path") << "/etc/passwd" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("script") << "javascript:alert(1)" << false << false;
        QTest::newRow("data") << "data:text/html,<p>x</p>" << false << false;
        QTest::newRow("file transfer") << "ftp://ads.example.com/x" << false << false;
        // Only this row and the next have different answers. The about:settings row after them
        // shows that the whole about scheme is not let through for frames.
        QTest::newRow("blank document") << "about:blank" << false << true;
        QTest::newRow("inline frame document") << "about:srcdoc" << false << true;
        QTest::newRow("browser settings") << "about:settings" << false << false;
        QTest::newRow("engine page") << "chrome://gpu" << false << false;
        QTest::newRow("viewer source") << "view-source:http://ads.example.com/" << false << false;
    }

    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, page);
        QFETCH(bool, frame);
        const QUrl url(address);
        QCOMPARE(WebAddressPolicy::mayShowPage(url), page);
        QCOMPARE(WebAddressPolicy::mayShowFrame(url), frame);
    }
};

QTEST_GUILESS_MAIN(TestWebAddressPolicy)
#include "tst_web_address_policy.moc"
