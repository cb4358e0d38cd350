#include "http_client.h"

#include "host_request_slots.h"
#include "http_exchange.h"
#include "http_header_text.h"
#include "json_parsing.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kestrel {

namespace {

HttpHeaders mergedHeaders(const HttpHeaders &defaults, const HttpHeaders &overrides)
{
    HttpHeaders merged;
    for (const auto &header : defaults) {
        const bool overridden = std::any_of(overrides.begin(), overrides.end(), [&](const auto &other) {
            return other.first.compare(header.first, Qt::CaseInsensitive) == 0;
        });
        if (!overridden)
            merged.append(header);
    }
    merged.append(overrides);
    return merged;
}

bool isJsonContentType(const QString &contentType)
{
    const QString mediaType = contentType.section(u';', 0, 0).trimmed().toLower();
    return mediaType == u"application/json" || mediaType == u"text/json" || mediaType.endsWith(u"+json");
}

Json decodedBody(const QByteArray &bytes, const QString &contentType, bool plainText)
{
    if (plainText || !isJsonContentType(contentType))
        return Json(QString::fromUtf8(bytes).toStdString()); // malformed UTF-8 becomes U+FFFD
    if (bytes.isEmpty())
        return nullptr;
    try {
        return decodeJsonText(std::string_view(bytes.constData(), bytes.size()));
    } catch (const JsonFormatError &error) {
        throw HttpClientException(HttpFailureKind::other,
                                  std::string("the JSON answer does not decode: ") + error.what());
    }
}

HttpFailureKind failureKindOf(QNetworkReply::NetworkError error, bool sawCertificateErrors)
{
    if (sawCertificateErrors)
        return HttpFailureKind::untrustedCertificate;
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return HttpFailureKind::cancelled;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpFailureKind::untrustedCertificate;
    case QNetworkReply::TimeoutError:
        return HttpFailureKind::receiveTimeout;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpFailureKind::connectionError;
    default:
        return HttpFailureKind::other;
    }
}

// Qt's errors below 200 concern the connection (and the proxy's); from 200 on, and for a proxy's 407, they restate
// the HTTP status.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied
        && error != QNetworkReply::ProxyAuthenticationRequiredError;
}

QByteArray encodedBody(const HttpBody &body, QByteArray &contentType)
{
    if (const auto *json = std::get_if<Json>(&body)) {
        contentType = "application/json";
        return QByteArray::fromStdString(json->dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    if (const auto *text = std::get_if<QString>(&body)) {
        contentType = "text/plain; charset=utf-8";
        return text->toUtf8();
    }
    return {};
}

// QNetworkAccessManager runs six requests per host at once over HTTP/1.1 and queues the rest, with their
// connect timers already running: behind six slow answers a reachable server would fail as a connect timeout.
// So the client holds its own requests beyond the six back and starts a request's timers only when it really
// goes out; the wait is bounded by the timeouts of the requests ahead. (Over HTTP/2 one connection carries
// more; six at once is still plenty for the API.)
constexpr int transportConnectionsPerHost = 6;

// The transport's connections are pooled by scheme, host and port.
QString hostKey(const QUrl &url)
{
    return QStringLiteral("%1://%2:%3")
        .arg(url.scheme(), url.host())
        .arg(url.port(url.scheme() == u"https" ? 443 : 80));
}

// The API carries no cookies: a jar that keeps none, so none is ever sent back either.
class NoCookieJar final : public QNetworkCookieJar
{
public:
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

} // namespace

HttpClient::HttpClient(Options options, Clock &clock)
    : _options(std::move(options)),
      _clock(clock),
      _network(std::make_shared<QNetworkAccessManager>()),
      _hostSlots(std::make_shared<HostRequestSlots>(transportConnectionsPerHost)),
      _running(std::make_shared<RunningRequests>())
{
    _network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    _network->setCookieJar(new NoCookieJar); // the manager owns it
}

HttpClient::~HttpClient() = default;

QUrl HttpClient::resolve(const QString &pathOrUrl, const QueryParameters &query) const
{
    QUrl url = _options.baseUrl.resolved(QUrl(pathOrUrl));
    if (!query.isEmpty()) {
        QByteArray encoded;
        for (const auto &[key, value] : query) {
            if (!encoded.isEmpty())
                encoded += '&';
            encoded += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
        }
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    }
    return url;
}

QCoro::Task<HttpResponse> HttpClient::get(QString pathOrUrl, HttpRequestOptions options)
{
    return _send("GET", std::move(pathOrUrl), {}, std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::post(QString pathOrUrl, HttpBody body, HttpRequestOptions options)
{
    return _send("POST", std::move(pathOrUrl), std::move(body), std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::_send(QByteArray method, QString pathOrUrl, HttpBody body,
                                            HttpRequestOptions options)
{
    const AnswerReading reading = _readingOf(options);
    // Awaited into a named value: GCC 12 corrupts memory with a co_await among a call's arguments.
    RawAnswer answer = co_await _exchange(std::move(method), std::move(pathOrUrl), std::move(body), std::move(options));
    co_return _accepted(std::move(answer), reading);
}

HttpClient::AnswerReading HttpClient::_readingOf(const HttpRequestOptions &options)
{
    return {options.plainTextBody, options.acceptNotModified};
}

HttpResponse HttpClient::_accepted(RawAnswer answer, AnswerReading reading)
{
    HttpResponse response;
    response.statusCode = answer.statusCode;
    response.headers = std::move(answer.headers);
    response.body = decodedBody(answer.body, answer.contentType, reading.plainTextBody);
    const bool accepted = (response.statusCode >= 200 && response.statusCode <= 299)
        || (reading.acceptNotModified && response.statusCode == 304);
    if (!accepted)
        throw HttpClientException(HttpFailureKind::badResponse, "HTTP status " + std::to_string(response.statusCode),
                                  std::move(response));
    return response;
}

QCoro::Task<HttpClient::RawAnswer> HttpClient::_exchange(QByteArray method, QString pathOrUrl, HttpBody body,
                                                         HttpRequestOptions options)
{
    if (_closed)
        throw HttpClientException(HttpFailureKind::other, "the HTTP client is closed");

    const QUrl url = resolve(pathOrUrl, options.query);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        throw HttpClientException(HttpFailureKind::other, "not an http or https address: " + pathOrUrl.toStdString());

    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(_options.maxRedirects);
    QByteArray contentType;
    const QByteArray payload = encodedBody(body, contentType);
    // Asked for here, compressed answers come as they are and HttpExchange inflates them under the body cap; when
    // Qt adds the header itself it inflates them out of the cap's reach.
    HttpHeaders headers = mergedHeaders({{"Accept-Encoding", "gzip, deflate"}}, _options.defaultHeaders);
    headers = mergedHeaders(headers, options.headers);
    if (!contentType.isEmpty())
        headers = mergedHeaders({{"Content-Type", contentType}}, headers);
    for (const auto &[name, value] : headers) {
        if (!isSafeHeader(name, value))
            throw HttpClientException(HttpFailureKind::other,
                                      "refused a header containing a line break: " + name.toStdString());
        request.setRawHeader(name, value);
    }

    const HttpExchangeLimits limits{options.connectTimeout.value_or(_options.connectTimeout),
                                    options.sendTimeout ? options.sendTimeout : _options.sendTimeout,
                                    options.receiveTimeout.value_or(_options.receiveTimeout), _options.maxBodyBytes,
                                    options.bodyPrefixBytes};
    // Keep what the request needs alive for as long as it runs, even if the client goes away meanwhile.
    const std::shared_ptr<QNetworkAccessManager> network = _network;
    const std::shared_ptr<HostRequestSlots> hostSlots = _hostSlots;
    Clock &clock = _clock; // outlives the client
    const RunningRequests::Entry running(_running);
    const HostRequestSlots::Slot slot = co_await hostSlots->acquire(hostKey(url));
    // No upload device without a body: Qt never signals requestSent for an empty one.
    if (payload.isEmpty() && method != "GET")
        request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    QNetworkReply *reply = payload.isEmpty()
        ? network->sendCustomRequest(request, method, static_cast<QIODevice *>(nullptr))
        : network->sendCustomRequest(request, method, payload);
    HttpExchange exchange(reply, limits, clock);
    co_await exchange.finished();

    if (exchange.abortedAs())
        throw HttpClientException(*exchange.abortedAs(), exchange.diagnostic().toStdString());
    reply = exchange.reply();
    if (!reply)
        throw HttpClientException(HttpFailureKind::cancelled, "the request was cancelled");
    if (reply->error() == QNetworkReply::TooManyRedirectsError
        || reply->error() == QNetworkReply::InsecureRedirectError)
        throw HttpClientException(HttpFailureKind::other, reply->errorString().toStdString());
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw HttpClientException(failureKindOf(reply->error(), exchange.sawCertificateErrors()),
                                  reply->errorString().toStdString());
    // The connection failed after the status came: the body is incomplete, whatever the status says.
    if (isTransportError(reply->error()))
        throw HttpClientException(HttpFailureKind::connectionError,
                                  "the answer was cut short: " + reply->errorString().toStdString());

    co_return RawAnswer{status.toInt(), reply->rawHeaderPairs(), exchange.takeBody(),
                        reply->header(QNetworkRequest::ContentTypeHeader).toString()};
}

} // namespace kestrel
