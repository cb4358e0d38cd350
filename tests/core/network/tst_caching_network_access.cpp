#include "core/network/caching_network_access.h"

#include "support/demo_backend/demo_backend.h"
#include "support/local_http_server.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace kestrel;
using testing::DemoBackend;
using testing::LocalHttpServer;

namespace {

// Image.Status
constexpr int kReady = 1;
// The other two states, Null and Loading, are not final, so statusOf goes on waiting while it sees
// them.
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
        // The source is given inline, so the component compiles at once. If creation fails, no
        // object results and -1 is returned, which matches neither expected status.
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nImage { cache: false }", QUrl());
        image.reset(component.create());
        if (!image)
            return -1;
        image->setProperty("source", source);
        const auto status = [this] { return image->property("status").toInt(); };
        // Waiting this way keeps the event loop running, which the network replies need. After ten
        // seconds it gives up and the status becomes -1.
        const bool settled = QTest::qWaitFor([&] { return status() == kReady || status() == kError; }, 10'000);
        return settled ? status() : -1;
    }

    CachingNetworkAccessFactory factory; // outlives the engine
    QQmlEngine engine;
    // Declared last and so destroyed first, while the engine that created it still exists.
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

// A server that answers every GET with a PNG, in order, at once or, while held, when released, and counts the
// requests that arrived on a connection still owing an earlier answer: pipelined ones.
class PipelineWatch
{
public:
    PipelineWatch()
    {
        QObject::connect(&_server, &QTcpServer::pendingConnectionAvailable, &_server, [this]() {
            while (QTcpSocket *socket = _server.nextPendingConnection())
                _watch(socket);
        });
        _server.listen(QHostAddress::LocalHost, 0);
    }

    [[nodiscard]] QUrl url(int n) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/logo-%2.png").arg(_server.serverPort()).arg(n));
    }
    [[nodiscard]] int received() const { return _received; }
    [[nodiscard]] int pipelined() const { return _pipelined; }

    void hold() { _held = true; }
    void release()
    {
        _held = false;
        for (const auto &connection : _connections)
            _answerOwed(*connection);
    }

private:
    struct Connection
    {
        QTcpSocket *socket;
        QByteArray buffer;
        int owed = 0;
    };

    void _watch(QTcpSocket *socket)
    {
        auto connection = std::make_shared<Connection>(Connection{socket});
        _connections.push_back(connection);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, connection]() {
            connection->buffer += connection->socket->readAll();
            for (qsizetype end; (end = connection->buffer.indexOf("\r\n\r\n")) >= 0;) {
                connection->buffer.remove(0, end + 4);
                ++_received;
                _pipelined += connection->owed > 0;
                ++connection->owed;
            }
            if (!_held)
                _answerOwed(*connection);
        });
    }

    static void _answerOwed(Connection &connection)
    {
        static const QByteArray png = pngBytes();
        for (; connection.owed > 0; --connection.owed) {
            connection.socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                                     + QByteArray::number(png.size()) + "\r\n\r\n" + png);
        }
    }

    QTcpServer _server;
    std::vector<std::shared_ptr<Connection>> _connections;
    bool _held = false;
    int _received = 0;
    int _pipelined = 0;
};

} // namespace

class TestCachingNetworkAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(_backend.isRunning(), _backend.log().constData()); }
    // Runs before each test and each data row, as the exact request counts below must not include
    // those of an earlier one.
    void init() { QVERIFY(_backend.reset()); }

    void secondStartShowsTheLogoWithoutFetchingIt()
    {
        QTemporaryDir cache;
        const QString logoPath = QStringLiteral("/media/logos/5.png");
        {
            // The inner block destroys the first engine before the second opens the same
            // directory, as a restart would. The logo can then come from nowhere but the disk or
            // the server.
            ImageEngine first(cache.path());
            QCOMPARE(first.statusOf(_backend.url(logoPath)), kReady);
        }
        QCOMPARE(_backend.requests(logoPath).size(), 1);
        QVERIFY(!QDir(cache.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));

        ImageEngine second(cache.path());
        QCOMPARE(second.statusOf(_backend.url(logoPath)), kReady);
        // Still one request in total, so the second engine got its picture from the directory.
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
            // The connection failed during the TLS handshake, so no request was ever sent.
            QVERIFY(server.requests().isEmpty());
        } else {
            QCOMPARE(images.statusOf(QUrl(QStringLiteral("http://127.0.0.1:9/logo.png"))), kError);
        }
    }

    void imagesAreNeverPipelined()
    {
        // Connections that have answered once are ones Qt would pipeline on; then more images than Qt opens
        // connections, with the answers held: each connection carries one request at a time.
        PipelineWatch server;
        QTemporaryDir cache;
        ImageEngine images(cache.path());
        std::vector<std::unique_ptr<QObject>> shown;
        const auto show = [&](int first, int count) {
            for (int n = first; n < first + count; ++n) {
                QQmlComponent component(&images.engine);
                component.setData("import QtQuick\nImage { cache: false; asynchronous: true }", QUrl());
                shown.emplace_back(component.create());
                shown.back()->setProperty("source", server.url(n));
            }
        };
        const auto allReady = [&] {
            return std::all_of(shown.begin(), shown.end(),
                               [](const auto &image) { return image->property("status").toInt() == kReady; });
        };
        show(0, 6);
        QVERIFY(QTest::qWaitFor(allReady, 10'000));
        server.hold();
        show(6, 16);
        QVERIFY(QTest::qWaitFor([&] { return server.received() >= 12; }, 10'000));
        QTest::qWait(300); // time for any request that would come behind another
        server.release();
        QVERIFY(QTest::qWaitFor(allReady, 10'000));
        QCOMPARE(server.received(), 22);
        QCOMPARE(server.pipelined(), 0);
    }

private:
    DemoBackend _backend;
};

// An Image needs a GUI application object, so the main without a GUI that other tests use would
// not do here.
QTEST_MAIN(TestCachingNetworkAccess)
#include "tst_caching_network_access.moc"
