#pragma once

#include "answer_inflater.h"
#include "core/time/clock.h"
#include "http_client_exception.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <optional>

namespace kestrel {

struct HttpExchangeLimits
{
    Milliseconds connectTimeout;
    std::optional<Milliseconds> sendTimeout;
    Milliseconds receiveTimeout;
    qint64 maxBodyBytes;
    std::optional<qint64> bodyPrefixBytes; // the answer is whole once this much of its body is in
};

// One running request of the HTTP client: collects the answer (inflating a gzip or deflate one), enforces the
// timeouts and the body cap, and resumes the coroutine that awaits it once the reply has finished. The cap
// counts the inflated size, as it inflates.
//
// Until the request has been written (or an answer begins) the connect timeout runs, and the send timeout
// when one is set; from then on the receive timeout limits the time until the whole answer is in. With a body
// prefix, the exchange finishes as soon as that much of the body is in, and the reply is aborted with it.
class HttpExchange final : public QObject
{
public:
    HttpExchange(QNetworkReply *reply, const HttpExchangeLimits &limits, Clock &clock);
    ~HttpExchange() override;
    HttpExchange(const HttpExchange &) = delete;
    HttpExchange &operator=(const HttpExchange &) = delete;

    // co_await exchange.finished(): resumes once the reply has finished, however it ended.
    class Finished
    {
    public:
        explicit Finished(HttpExchange &exchange) : _exchange(exchange) {}
        [[nodiscard]] bool await_ready() const noexcept { return _exchange._finished; }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept { _exchange._awaiting = awaiting; }
        void await_resume() const noexcept {}

    private:
        HttpExchange &_exchange;
    };
    [[nodiscard]] Finished finished() { return Finished(*this); }

    // Set when the exchange itself stopped the request (a timeout, an oversized answer).
    [[nodiscard]] const std::optional<HttpFailureKind> &abortedAs() const { return _abortedAs; }
    [[nodiscard]] const QString &diagnostic() const { return _diagnostic; }
    [[nodiscard]] bool sawCertificateErrors() const { return _sawCertificateErrors; }
    [[nodiscard]] QNetworkReply *reply() const { return _reply; }
    [[nodiscard]] QByteArray takeBody() { return std::move(_body); }

private:
    void _onAnswerStarted();
    void _readAvailable();
    // Reads what has come; true once the body prefix asked for is in.
    [[nodiscard]] bool _takeAvailable();
    void _appendAvailable();
    void _abortAs(HttpFailureKind kind, const QString &diagnostic);
    void _finish();

    QPointer<QNetworkReply> _reply;
    HttpExchangeLimits _limits;
    Clock &_clock;
    TimerHandle _connectTimer;
    TimerHandle _sendTimer;
    TimerHandle _receiveTimer;
    QByteArray _body;
    std::unique_ptr<AnswerInflater> _inflater; // set while the answer is compressed
    std::optional<HttpFailureKind> _abortedAs;
    QString _diagnostic;
    bool _answerStarted = false;
    bool _prefixTaken = false;
    bool _sawCertificateErrors = false;
    bool _finished = false;
    std::coroutine_handle<> _awaiting;
};

} // namespace kestrel
