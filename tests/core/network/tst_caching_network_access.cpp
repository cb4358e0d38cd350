#include "core/network/caching_network_access.h"

#include "support/demo_backend/demo_backend.h"
#include "support/local_http_server.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kestrel;
using testing::DemoBackend;
using testing::LocalHttpServer;

namespace {

// Image.Status
constexpr int kReady = 1;
constexpr int kError = 3;

// An engine as the application sets it up: its network access through a factory over `cacheDirectory`.
struct ImageEngine
{
    explicit ImageEngine(const QString &cacheDirectory) : factory(cacheDirectory)
    {
        installCachingNetworkAccess(engine, factory);
    }

    // The final status of an Image showing `source` (-1 when it never settles). Qt Quick's own pixmap cache is off, so
    // that only the network access can answer without a request.
    int statusOf(const QUrl &source)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nImage { cache: false }", QUrl());
        image.reset(component.create());
        if (!image)
            return -1;
        image->setProperty("source", source);
        const auto status = [this] { return image->property("status").toInt(); };
        const bool settled = QTest::qWaitFor([&] { return status() == kReady || status() == kError; }, 10'000);
        return settled ? status() : -1;
    }

    CachingNetworkAccessFactory factory; // outlives the engine
    QQmlEngine engine;
    std::unique_ptr<QObject> image;
};

QByteArray pngBytes()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

class TestCachingNetworkAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(_backend.isRunning(), _backend.log().constData()); }
    void init() { QVERIFY(_backend.reset()); }

    void secondStartShowsTheLogoWithoutFetchingIt()
    {
        QTemporaryDir cache;
        const QString logoPath = QStringLiteral("/media/logos/5.png");
        {
            ImageEngine first(cache.path());
            QCOMPARE(first.statusOf(_backend.url(logoPath)), kReady);
        }
        QCOMPARE(_backend.requests(logoPath).size(), 1);
        QVERIFY(!QDir(cache.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));

        ImageEngine second(cache.path());
        QCOMPARE(second.statusOf(_backend.url(logoPath)), kReady);
        QCOMPARE(_backend.requests(logoPath).size(), 1);
    }

    // With the cache off (its disk is full) images still show, without a complaint per answer; every start
    // asks for them again.
    void withoutACacheFolderEveryStartFetchesTheLogo()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QNetworkDiskCache")));
        const QString logoPath = QStringLiteral("/media/logos/5.png");
        for (int start = 1; start <= 2; ++start) {
            ImageEngine engine{QString()};
            QCOMPARE(engine.statusOf(_backend.url(logoPath)), kReady);
            QCOMPARE(_backend.requests(logoPath).size(), start);
        }
    }

    void unusableAddressGivesError_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("icon answering 404") << QStringLiteral("404");
        QTest::newRow("certificate nobody trusts") << QStringLiteral("untrusted");
        QTest::newRow("nothing listening") << QStringLiteral("refused");
    }

    void unusableAddressGivesError()
    {
        QFETCH(QString, kind);
        QTemporaryDir cache;
        ImageEngine images(cache.path());
        if (kind == QStringLiteral("404")) {
            QCOMPARE(images.statusOf(_backend.url(QStringLiteral("/media/categories/10.png"))), kError);
        } else if (kind == QStringLiteral("untrusted")) {
            const auto tls = testing::selfSignedServerConfiguration();
            if (!tls)
                QSKIP("the openssl command is not installed");
            // A valid image: only the certificate check can refuse it.
            LocalHttpServer server(
                [](const LocalHttpServer::Request &) { return LocalHttpServer::answer(200, "image/png", pngBytes()); },
                tls);
            QCOMPARE(images.statusOf(QUrl(QString::fromLatin1(server.baseUrl() + "logo.png"))), kError);
            QVERIFY(server.requests().isEmpty());
        } else {
            QCOMPARE(images.statusOf(QUrl(QStringLiteral("http://127.0.0.1:9/logo.png"))), kError);
        }
    }

private:
    DemoBackend _backend;
};

QTEST_MAIN(TestCachingNetworkAccess)
#include "tst_caching_network_access.moc"
