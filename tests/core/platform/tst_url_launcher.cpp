/*
 * Checks which addresses DesktopServicesUrlLauncher passes on to QDesktopServices. Before each
 * test the test object registers itself as the handler of the watched schemes, so an opened URL is
 * recorded here and no browser starts. The data-driven test compares both the launcher's result
 * and the recorded URLs, and the last test takes the https handler away to reach the platform
 * itself.
 */
#include "core/platform/desktop_services_url_launcher.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTest>

using namespace kestrel;

namespace {

// Every scheme the test watches: what reaches QDesktopServices lands in the handler instead of an
// application.
const QStringList watchedSchemes
    = {QStringLiteral("http"), QStringLiteral("https"),  QStringLiteral("file"), QStringLiteral("javascript"),
       QStringLiteral("data"), QStringLiteral("intent"), QStringLiteral("ftp"),  QStringLiteral("mailto")};

} // namespace

class TestUrlLauncher : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so it must stay a slot
    // called "receive" that takes one QUrl.
    void receive(const QUrl &url) { _received.append(url); }

private slots:
    void init()
    {
        _received.clear();
        for (const QString &scheme : watchedSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "receive");
    }
    // Handlers are global to the process and point to this object, so they must not outlast the
    // test.
    void cleanup()
    {
        for (const QString &scheme : watchedSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void onlyWebAddressesReachThePlatform_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened"); // what the platform receives; empty when refused

        QTest::newRow("https") << "https://example.com/kestrel.apk"
                               << "https://example.com/kestrel.apk";
        QTest::newRow("http with query") << "http://ads.example.com/go?id=7"
                                         << "http://ads.example.com/go?id=7";
        // QUrl lower-cases the scheme and the host while parsing but leaves the path as written.
        QTest::newRow("upper-case scheme") << "HTTPS://Example.COM/a"
                                           << "https://example.com/a";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("data") << "data:text/html,<b>x</b>"
                              << "";
        QTest::newRow("intent") << "intent://scan/#Intent;scheme=zxing;end"
                                << "";
        QTest::newRow("ftp") << "ftp://example.com/kestrel.apk"
                             << "";
        QTest::newRow("mailto") << "mailto:support@example.com"
                                << "";
        // The scheme is an accepted one here, so only the missing host can be the reason to refuse
        // it.
        QTest::newRow("https without host") << "https:///kestrel.apk"
                                            << "";
        // Without the slashes QUrl reads example.com as a path, so the host is empty.
        QTest::newRow("http without slashes") << "http:example.com"
                                              << "";
        QTest::newRow("relative") << "/downloads/kestrel.apk"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void onlyWebAddressesReachThePlatform()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);

        DesktopServicesUrlLauncher launcher;
        // One column gives both expectations: a non-empty address means that the launcher must
        // return true.
        QCOMPARE(launcher.openExternally(QUrl(address)), !opened.isEmpty());
        // Comparing the whole list also catches an address that is opened twice.
        QCOMPARE(_received, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    }

    void aWebAddressThePlatformCannotOpenIsReported()
    {
        // On another platform the call below could start a real browser.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("only the offscreen platform is sure to open nothing");
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QVERIFY(!DesktopServicesUrlLauncher().openExternally(QUrl(QStringLiteral("https://example.com/"))));
    }

private:
    QList<QUrl> _received;
};

QTEST_MAIN(TestUrlLauncher)
#include "tst_url_launcher.moc"
