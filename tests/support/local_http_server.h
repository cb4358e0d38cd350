#pragma once

#include "core/time/clock.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QTcpServer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrel::testing {

// A tiny HTTP/1.1 server on 127.0.0.1 for tests that need answers the demo backend does not give: odd
// content types, hanging answers, dropped connections, redirect loops, TLS with a certificate nobody trusts,
// garbage instead of HTTP, and endless or slow bodies streamed piece by piece.
class LocalHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query, as sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        [[nodiscard]] QByteArray header(const QByteArray &name) const;
    };

    struct Answer
    {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        bool hang = false; // read the request, never answer
        bool drop = false; // close the connection without answering
        // Declared instead of the body's size; the connection then closes after the body (an answer cut short).
        std::optional<qint64> contentLength;
        Milliseconds delay{0}; // answer this long after the request, on the server's clock
        // Written as it is in place of a status line, headers and body; the connection then closes.
        std::optional<QByteArray> raw;
        // The body in pieces instead of `body`: each piece is asked for once the one before has left (and, with
        // a pieceInterval, that long after it on the server's clock) until one comes back empty, and the
        // connection then closes. Only the piece on its way is held, and a client that closes stops it.
        std::function<QByteArray()> pieces;
        Milliseconds pieceInterval{0};
    };

    using Handler = std::function<Answer(const Request &)>;

    // With a TLS configuration the server speaks HTTPS. Delayed answers wait on clock.
    explicit LocalHttpServer(Handler handler, std::optional<QSslConfiguration> tls = std::nullopt,
                             Clock &clock = SystemClock::instance());
    ~LocalHttpServer();

    [[nodiscard]] QByteArray baseUrl() const; // "http://127.0.0.1:PORT/"
    [[nodiscard]] const QList<Request> &requests() const { return _requests; }

    // An answer with a content type and a body.
    [[nodiscard]] static Answer answer(int status, const QByteArray &contentType, const QByteArray &body);

private:
    void _serve(QTcpSocket *socket);
    void _write(QTcpSocket *socket, const Answer &answer);

    Handler _handler;
    std::unique_ptr<QTcpServer> _server;
    bool _tls;
    QList<Request> _requests;
    Clock &_clock;
    std::vector<TimerHandle> _delayedAnswers;
};

// A self-signed certificate for 127.0.0.1 made with the openssl command (empty when it is not installed).
[[nodiscard]] std::optional<QSslConfiguration> selfSignedServerConfiguration();

} // namespace kestrel::testing
