/*
 * Accepts connections on a loopback port, parses each request out of the incoming bytes and sends
 * back whatever the test's handler returns, well-formed or deliberately broken. Every connection
 * has its own buffer; a complete request is recorded, handed to the handler and answered at once
 * or after a delay. Bodies given in pieces pass to a writer object that lives as a child of the
 * socket and paces itself by the socket's buffer or by the clock. A separate helper makes the TLS
 * configuration that turns the same server into an HTTPS one.
 */
#include "local_http_server.h"

#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace kestrel::testing {

namespace {

// Writes an answer's pieces as the socket takes them: at most 256 KiB wait in its buffer at any time, or one
// piece per interval. Goes with its socket.
class PieceWriter final : public QObject
{
public:
    PieceWriter(QTcpSocket *socket, std::function<QByteArray()> pieces, Milliseconds interval, Clock &clock)
        : QObject(socket), _socket(socket), _pieces(std::move(pieces)), _interval(interval), _clock(clock)
    {
        // With an interval the timer alone sets the pace; reacting to bytesWritten as well would
        // send pieces early.
        if (_interval.count() == 0)
            connect(socket, &QTcpSocket::bytesWritten, this, &PieceWriter::_writeMore);
        _writeMore();
    }

private:
    void _writeMore()
    {
        constexpr qint64 buffered = 256 * 1024;
        // The limit is checked before a piece is taken, so the last one may overshoot it: with 64
        // KiB pieces four go out, and the fifth waits until the buffer drains below 256 KiB.
        while (_socket->state() == QAbstractSocket::ConnectedState && _socket->bytesToWrite() < buffered) {
            const QByteArray piece = _pieces();
            if (piece.isEmpty()) {
                // Closes only after the buffered bytes are sent. The state is no longer connected,
                // so a later bytesWritten doesn't ask for another piece.
                _socket->disconnectFromHost();
                return;
            }
            _socket->write(piece);
            if (_interval.count() > 0) {
                _next = _clock.singleShot(_interval, this, [this]() { _writeMore(); });
                return;
            }
        }
    }

    QTcpSocket *_socket;
    std::function<QByteArray()> _pieces;
    Milliseconds _interval;
    Clock &_clock;
    TimerHandle _next;
};

} // namespace

QByteArray LocalHttpServer::Request::header(const QByteArray &name) const
{
    // The first match wins, and an absent header reads as empty.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

LocalHttpServer::LocalHttpServer(Handler handler, std::optional<QSslConfiguration> tls, Clock &clock)
    : _handler(std::move(handler)), _tls(tls.has_value()), _clock(clock)
{
    if (tls) {
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(*tls);
        _server = std::move(server);
    } else {
        _server = std::make_unique<QTcpServer>();
    }
    // One signal may stand for several waiting connections, hence the loop. TLS sockets take the
    // same path, since QSslSocket is a QTcpSocket.
    QObject::connect(_server.get(), &QTcpServer::pendingConnectionAvailable, _server.get(), [this]() {
        while (QTcpSocket *socket = _server->nextPendingConnection())
            _serve(socket);
    });
    // Port 0 lets the system pick a free port, which baseUrl() reads back.
    _server->listen(QHostAddress::LocalHost, 0);
}

LocalHttpServer::~LocalHttpServer() = default;

QByteArray LocalHttpServer::baseUrl() const
{
    return (_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + QByteArray::number(_server->serverPort()) + '/';
}

LocalHttpServer::Answer LocalHttpServer::answer(int status, const QByteArray &contentType, const QByteArray &body)
{
    Answer result;
    result.status = status;
    if (!contentType.isEmpty())
        result.headers.append({"Content-Type", contentType});
    result.body = body;
    return result;
}

void LocalHttpServer::_serve(QTcpSocket *socket)
{
    // Kept between reads, because a request may arrive split over several of them.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer]() {
        *buffer += socket->readAll();
        const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
        }
        const qsizetype length = request.header("Content-Length").toLongLong();
        // A missing Content-Length counts as 0. With headers ending at 50 and a length of 10,
        // parsing starts over on each read until 64 bytes are there.
        if (buffer->size() < headerEnd + 4 + length)
            return;
        request.body = buffer->mid(headerEnd + 4, length);
        buffer->remove(0, headerEnd + 4 + length);
        // Recorded before the handler runs, so a handler that looks at requests() finds the
        // current one last, and hung or dropped requests count too.
        _requests.append(request);

        const Answer answer = _handler(request);
        if (answer.delay.count() > 0)
            _delayedAnswers.push_back(
                _clock.singleShot(answer.delay, socket, [this, socket, answer]() { _write(socket, answer); }));
        else
            _write(socket, answer);
    });
}

void LocalHttpServer::_write(QTcpSocket *socket, const Answer &answer)
{
    // The cases are tried in order: hang beats drop, drop beats raw, and raw beats pieces.
    if (answer.hang)
        return;
    if (answer.drop) {
        socket->abort();
        return;
    }
    if (answer.raw) {
        socket->write(*answer.raw);
        socket->disconnectFromHost();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
    for (const auto &[name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    if (answer.pieces) {
        if (answer.contentLength)
            head += "Content-Length: " + QByteArray::number(*answer.contentLength) + "\r\n";
        // Without a Content-Length, the closing connection is what marks the end of the body.
        socket->write(head + "Connection: close\r\n\r\n");
        new PieceWriter(socket, answer.pieces, answer.pieceInterval, _clock);
        return;
    }
    // A declared 100 with a 40-byte body leaves the client waiting for 60 bytes when the
    // connection closes. Without a declared length the connection stays open for further requests.
    head += "Content-Length: " + QByteArray::number(answer.contentLength.value_or(answer.body.size())) + "\r\n\r\n";
    socket->write(head + answer.body);
    if (answer.contentLength)
        socket->disconnectFromHost();
}

std::optional<QSslConfiguration> selfSignedServerConfiguration()
{
    QTemporaryDir dir;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"),
                   dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                   dir.filePath(QStringLiteral("cert.pem"))});
    // Also covers a command that could not be started, as waitForFinished() then returns false.
    if (!openssl.waitForFinished(60'000) || openssl.exitCode() != 0)
        return std::nullopt;
    QFile keyFile(dir.filePath(QStringLiteral("key.pem")));
    QFile certificateFile(dir.filePath(QStringLiteral("cert.pem")));
    if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Certificate and key are read into memory here, because the directory and its files go when
    // the function returns.
    configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

} // namespace kestrel::testing
