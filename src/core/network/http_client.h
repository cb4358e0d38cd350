#pragma once

#include "core/time/clock.h"
#include "http_client_exception.h"
#include "http_response.h"
#include "run_on_worker.h"
#include "running_requests.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

class QNetworkAccessManager;

namespace kestrel {

class HostRequestSlots;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;
using QueryParameters = QList<QPair<QString, QString>>;

// What a request sends: nothing, a JSON value (sent as application/json) or a text (sent as text/plain).
using HttpBody = std::variant<std::monostate, Json, QString>;

// Settings of one request. Unset timeouts take the client's.
struct HttpRequestOptions
{
    HttpHeaders headers; // added to the client's default headers; a same-named default is replaced
    QueryParameters query;
    std::optional<Milliseconds> connectTimeout;
    std::optional<Milliseconds> sendTimeout;
    std::optional<Milliseconds> receiveTimeout;
    bool plainTextBody = false; // hand the answer over as text, whatever its content type
    bool acceptNotModified = false; // 304 counts as an answer, not as a failure
    // The answer counts as whole once this many bytes of its body are in, and the rest is not read: an endless
    // answer (a live stream) is answered too. Unset: the whole body.
    std::optional<qint64> bodyPrefixBytes;
};

// The one HTTP client of the application, over one QNetworkAccessManager. Answers with a status of 200-299
// are returned; everything else fails with HttpClientException. Nothing is retried or cached, no cookie is
// kept or sent, and TLS certificates are always verified.
class HttpClient
{
public:
    struct Options
    {
        QUrl baseUrl;
        Milliseconds connectTimeout{15'000};
        Milliseconds receiveTimeout{30'000};
        std::optional<Milliseconds> sendTimeout;
        HttpHeaders defaultHeaders{{"Accept", "application/json"}};
        int maxRedirects = 5;
        // A larger answer, counted inflated when it comes compressed, fails instead of exhausting memory.
        qint64 maxBodyBytes = 64 * 1024 * 1024;
    };

    HttpClient(Options options, Clock &clock);
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // pathOrUrl is relative to the base URL (no leading "/") or a full address.
    [[nodiscard]] QCoro::Task<HttpResponse> get(QString pathOrUrl, HttpRequestOptions options = {});
    [[nodiscard]] QCoro::Task<HttpResponse> post(QString pathOrUrl, HttpBody body = {},
                                                 HttpRequestOptions options = {});
    // Like get, but the answer is decoded and handed to read on a worker thread, and only what read returns
    // comes back to the calling thread: a large answer (a 100 000-channel list) neither decodes nor is freed
    // there. Failures are get's, or read's own, rethrown unchanged on the calling thread.
    template<typename Read>
    [[nodiscard]] QCoro::Task<std::invoke_result_t<Read &, HttpResponse>> getAndRead(QString pathOrUrl, Read read,
                                                                                     HttpRequestOptions options = {});

    // Refuses new requests; requests already running finish normally.
    void close() { _closed = true; }
    [[nodiscard]] bool isClosed() const { return _closed; }
    // The requests made and not yet ended, also those made before close().
    [[nodiscard]] const RunningRequests &runningRequests() const { return *_running; }

    [[nodiscard]] QUrl resolve(const QString &pathOrUrl, const QueryParameters &query = {}) const;
    [[nodiscard]] const Options &options() const { return _options; }

private:
    // An answer as it came off the wire, its body not yet decoded.
    struct RawAnswer
    {
        int statusCode = 0;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QString contentType;
    };
    // What of a request's options decides how its answer is read.
    struct AnswerReading
    {
        bool plainTextBody = false;
        bool acceptNotModified = false;
    };

    [[nodiscard]] QCoro::Task<HttpResponse> _send(QByteArray method, QString pathOrUrl, HttpBody body,
                                                  HttpRequestOptions options);
    [[nodiscard]] QCoro::Task<RawAnswer> _exchange(QByteArray method, QString pathOrUrl, HttpBody body,
                                                   HttpRequestOptions options);
    [[nodiscard]] static AnswerReading _readingOf(const HttpRequestOptions &options);
    // The decoded answer when its status is accepted; throws HttpClientException otherwise. Touches no
    // client state, so it may run on any thread.
    [[nodiscard]] static HttpResponse _accepted(RawAnswer answer, AnswerReading reading);

    Options _options;
    Clock &_clock;
    // Shared with running requests, so that a request outliving the client still has its manager.
    std::shared_ptr<QNetworkAccessManager> _network;
    std::shared_ptr<HostRequestSlots> _hostSlots; // the client's requests running per host
    std::shared_ptr<RunningRequests> _running;
    bool _closed = false;
};

template<typename Read>
QCoro::Task<std::invoke_result_t<Read &, HttpResponse>> HttpClient::getAndRead(QString pathOrUrl, Read read,
                                                                               HttpRequestOptions options)
{
    const AnswerReading reading = _readingOf(options);
    RawAnswer answer = co_await _exchange("GET", std::move(pathOrUrl), {}, std::move(options));
    // Named, not a temporary in the co_await's expression (GCC 12 corrupts memory there).
    auto decodeAndRead = [answer = std::move(answer), reading, read = std::move(read)]() mutable {
        return read(_accepted(std::move(answer), reading));
    };
    co_return co_await runOnWorker(std::move(decodeAndRead));
}

} // namespace kestrel
