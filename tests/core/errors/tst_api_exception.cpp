/*
 * Pins the text a user reads when an HTTP call fails. The first test builds an HttpClientException
 * from a kind, a status and a body, and compares the message of the ApiException made from it. The
 * second sends small coroutines through mapHttpClientException and looks at which exception, or
 * value, comes out. Texts of the application are taken from AppStrings, so rewording one does not
 * break these tests; texts sent by the server are written out.
 */
#include "core/errors/map_http_client_exception.h"
#include "core/network/http_client_exception.h"
#include "core/network/json_parsing.h"

#include "support/task_outcome.h"

#include <QTest>

using namespace kestrel;
using testing::startTask;

// QTest data columns store values by meta-type, so addColumn and QFETCH need the enum declared.
// The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(kestrel::HttpFailureKind)

namespace {

// The table test passes no language to fromHttpClientError, so its messages are expected in
// English.
const AppStrings english = AppStrings::fromLanguage(AppLanguage::en);

// A failure carrying an answer with this status and body (JSON text; a body not starting with { or [ is
// taken as a text body, as the client hands over non-JSON answers).
HttpClientException failureWith(HttpFailureKind kind, int status, const QByteArray &body)
{
    // A negative status builds the exception without a response, which differs from a response
    // with an empty body: badResponse with -1 expects no number in the text.
    if (status < 0)
        return HttpClientException(kind, "diagnostic");
    HttpResponse response;
    response.statusCode = status;
    // "[1]" becomes a parsed list, a blank "  \n" becomes a text, and an empty body leaves the
    // response's body at its default.
    if (body.startsWith('{') || body.startsWith('['))
        response.body = Json::parse(body.toStdString());
    else if (!body.isEmpty())
        response.body = body.toStdString();
    return HttpClientException(kind, "diagnostic", response);
}

template<typename T>
QCoro::Task<T> failing(std::exception_ptr error)
{
    std::rethrow_exception(error);
    // Never reached, but it makes this function a coroutine. Without it the exception would leave
    // the call itself, before mapHttpClientException received a task to wrap.
    co_return T{};
}

QCoro::Task<int> succeeding()
{
    co_return 7;
}

} // namespace

class TestApiException : public QObject
{
    Q_OBJECT

private slots:
    void messageForFailure_data();
    void messageForFailure();
    void wrapperConvertsClientAndFormatFailures();
};

void TestApiException::messageForFailure_data()
{
    QTest::addColumn<HttpFailureKind>("kind");
    QTest::addColumn<int>("status"); // -1: no answer
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    const auto bad = HttpFailureKind::badResponse;
    QTest::newRow("server message wins") << bad << 404 << QByteArray(R"({"message":"Channel not found."})")
                                         << "Channel not found.";
    QTest::newRow("empty message falls back")
        << bad << 404 << QByteArray(R"({"message":""})") << english.serverReturnedError(404);
    // A null message counts as absent, and the next field, error, is used.
    QTest::newRow("null message, error used")
        << bad << 400 << QByteArray(R"({"message":null,"error":"Bad id"})") << "Bad id";
    // "state" stands first in the body although "id" sorts before it, so the order of the body
    // decides which validation error is shown.
    QTest::newRow("first validation error")
        << bad << 422 << QByteArray(R"({"errors":{"state":["First","Second"],"id":["x"]}})") << "First";
    QTest::newRow("validation error as text") << bad << 422 << QByteArray(R"({"errors":{"state":"Only"}})") << "Only";
    QTest::newRow("number message") << bad << 409 << QByteArray(R"({"message":42})") << "42";
    QTest::newRow("429 empty") << bad << 429 << QByteArray() << english.publicApiRateLimited();
    QTest::newRow("429 with error text") << bad << 429 << QByteArray(R"({"error":"Slow down"})") << "Slow down";
    // Text that is not JSON is shown unchanged, even its final line break; the blank text below
    // falls back as an empty body does.
    QTest::newRow("503 html page shown") << bad << 503 << QByteArray("<html><body>Down</body></html>\n")
                                         << "<html><body>Down</body></html>\n";
    QTest::newRow("503 empty") << bad << 503 << QByteArray() << english.iptvServerUnavailable();
    QTest::newRow("503 blank text") << bad << 503 << QByteArray("  \n") << english.iptvServerUnavailable();
    // 503 with an empty body means an unavailable server, but 600 lies past the 5xx range and gets
    // the general text with its number.
    QTest::newRow("600 is no server outage") << bad << 600 << QByteArray() << english.serverReturnedError(600);
    QTest::newRow("list body") << bad << 400 << QByteArray("[1]") << english.serverReturnedError(400);
    QTest::newRow("bad response without answer") << bad << -1 << QByteArray() << english.serverReturnedError();
    // From here on there is no answer to read, so the kind alone selects the text. The three
    // timeouts share one.
    QTest::newRow("connect timeout") << HttpFailureKind::connectionTimeout << -1 << QByteArray()
                                     << english.serverTookTooLong();
    QTest::newRow("send timeout") << HttpFailureKind::sendTimeout << -1 << QByteArray() << english.serverTookTooLong();
    QTest::newRow("receive timeout") << HttpFailureKind::receiveTimeout << -1 << QByteArray()
                                     << english.serverTookTooLong();
    QTest::newRow("connection error") << HttpFailureKind::connectionError << -1 << QByteArray()
                                      << english.noConnectionToApi();
    QTest::newRow("certificate") << HttpFailureKind::untrustedCertificate << -1 << QByteArray()
                                 << english.serverCertificateUntrusted();
    QTest::newRow("cancelled") << HttpFailureKind::cancelled << -1 << QByteArray() << english.requestCancelled();
    QTest::newRow("answer too large") << HttpFailureKind::answerTooLarge << -1 << QByteArray()
                                      << english.serverAnswerTooLarge();
    QTest::newRow("other") << HttpFailureKind::other << -1 << QByteArray() << english.contactingApiFailed();
}

void TestApiException::messageForFailure()
{
    QFETCH(HttpFailureKind, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    QCOMPARE(ApiException::fromHttpClientError(failureWith(kind, status, body)).message(), expected);
}

void TestApiException::wrapperConvertsClientAndFormatFailures()
{
    const AppStrings french = AppStrings::fromLanguage(AppLanguage::fr);
    // One exception pointer serves two runs, since failing() only rethrows it.
    const auto timeout = std::make_exception_ptr(HttpClientException(HttpFailureKind::receiveTimeout, "slow"));

    auto inFrench = startTask(mapHttpClientException(failing<int>(timeout), french));
    QCOMPARE(inFrench->errorAs<ApiException>()->message(), french.serverTookTooLong());
    // Without a catalogue the wrapper falls back to English.
    auto withoutCatalogue = startTask(mapHttpClientException(failing<int>(timeout), std::nullopt));
    QCOMPARE(withoutCatalogue->errorAs<ApiException>()->message(), english.serverTookTooLong());

    // A format error keeps its own text, even with the French catalogue given.
    const auto format = std::make_exception_ptr(JsonFormatError("Expected a JSON object response."));
    auto malformed = startTask(mapHttpClientException(failing<int>(format), french));
    QCOMPARE(malformed->errorAs<ApiException>()->message(), QStringLiteral("Expected a JSON object response."));

    // Other exceptions must pass with their type and text intact, so that a programming error is
    // not presented as a failed request.
    const auto bug = std::make_exception_ptr(std::logic_error("bug"));
    auto programmingError = startTask(mapHttpClientException(failing<int>(bug), french));
    QVERIFY(!programmingError->errorAs<ApiException>());
    QCOMPARE(QString::fromUtf8(programmingError->errorAs<std::logic_error>()->what()), QStringLiteral("bug"));

    // A task that succeeds hands its value through the wrapper.
    auto success = startTask(mapHttpClientException(succeeding(), french));
    QCOMPARE(*success->value, 7);
}

QTEST_GUILESS_MAIN(TestApiException)
#include "tst_api_exception.moc"
