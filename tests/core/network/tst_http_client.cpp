/*
 * Runs HttpClient against small local servers and checks what its requests come to: decoded
 * bodies, accepted statuses, kinds of failure, limits and closing. A test gives a LocalHttpServer
 * a handler, points a client at it through optionsFor and runs requests as tasks, whose outcome
 * holds a response or the exception that failureKind reads. Timeouts and delayed answers are
 * measured on a FakeClock, while the network traffic itself takes real time. A test that needs the
 * receive timeout or a delayed answer therefore waits until the server has the request, and only
 * then advances the clock.
 */
#include "core/config/app_config.h"
#include "core/network/api_client.h"
#include "core/network/http_client.h"

#include "support/fake_clock.h"
#include "support/local_http_server.h"
#include "support/task_outcome.h"

#include <QSignalSpy>
#include <QTest>

#include <zlib.h>

using namespace kestrel;
using namespace std::chrono_literals;
using testing::FakeClock;
using testing::finishTask;
using testing::LocalHttpServer;
using testing::startTask;
using testing::TaskOutcome;

// Test data columns travel through Qt's meta-type system, which is how
// readsNoMoreThanTheBodyPrefix_data holds a whole Answer in a column. The macro has to stand at
// global scope, hence the full names.
Q_DECLARE_METATYPE(kestrel::HttpFailureKind)
Q_DECLARE_METATYPE(kestrel::testing::LocalHttpServer::Answer)

namespace {

HttpClient::Options optionsFor(const LocalHttpServer &server)
{
    HttpClient::Options options;
    // server.baseUrl() ends in a slash, and so must the path added here: relative paths are
    // resolved under it, so "channels" is requested as /api/v1/channels. The other options keep
    // their defaults, on which the timeout tests rely.
    options.baseUrl = QUrl(QString::fromLatin1(server.baseUrl() + "api/v1/"));
    return options;
}

LocalHttpServer::Handler always(LocalHttpServer::Answer answer)
{
    // The answer is captured by value, so the handler stays valid after the argument is gone, and
    // every request gets its own copy.
    return [answer](const LocalHttpServer::Request &) { return answer; };
}

// Gives nothing for a success, but also for an unfinished task or an exception of another type.
// Tests that expect success therefore check the value as well.
std::optional<HttpFailureKind> failureKind(const testing::TaskOutcome<HttpResponse> &outcome)
{
    const auto failure = outcome.errorAs<HttpClientException>();
    return failure ? std::optional(failure->kind()) : std::nullopt;
}

// `piece` repeated `times` gzipped, a piece at a time, so that a large answer is never held inflated.
QByteArray gzipped(QByteArray piece, int times = 1)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
    // format, as Content-Encoding: gzip requires.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray compressed;
    char out[64 * 1024];
    for (int i = 0; i < times; ++i) {
        // deflate moves next_in forward and counts avail_in down, so both are set again for each
        // repetition of the same piece.
        stream.next_in = reinterpret_cast<Bytef *>(piece.data());
        stream.avail_in = uInt(piece.size());
        // Only the last round may finish the stream, as Z_FINISH writes its end and the gzip
        // trailer. With times at 1 the first round is also the last.
        const int flush = i + 1 < times ? Z_NO_FLUSH : Z_FINISH;
        // A completely filled buffer means deflate may hold more output, so it is called again
        // with the buffer emptied. Room left over means this round's input is used up.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            // Only the part that was written counts: with 65000 of the 65536 bytes still free, 536
            // are appended.
            compressed.append(out, qsizetype(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return compressed;
}

// Labels the body as gzip without looking at it, so a caller can also pass a truncated stream or
// plain text to provoke decoding failures.
LocalHttpServer::Answer gzippedAnswer(const QByteArray &body)
{
    LocalHttpServer::Answer answer = LocalHttpServer::answer(200, "application/json", body);
    answer.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
    return answer;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, on one object. A slot ending in
// _data fills the table for the slot named without that ending, which then runs once for each row.
class TestHttpClient : public QObject
{
    Q_OBJECT

private slots:
    void decodesTheBodyByContentType_data();
    void decodesTheBodyByContentType();
    void acceptsOnlySuccessStatuses_data();
    void acceptsOnlySuccessStatuses();
    void sendsPathsQueriesHeadersAndBodies();
    void refusesHeadersThatCouldAddHeaderLines();
    void followsAtMostFiveRedirects();
    void reportsConnectionFailures();
    void failsOnAnAnswerCutShort_data();
    void failsOnAnAnswerCutShort();
    void timesOutOnTheInjectedClock();
    void requestsBeyondTheConnectionsOfAHostWaitWithoutTimingOut();
    void capsTheAnswerSize();
    void capsTheInflatedSizeOfACompressedAnswer();
    void readsNoMoreThanTheBodyPrefix_data();
    void readsNoMoreThanTheBodyPrefix();
    void rejectsAnUntrustedCertificate();
    void keepsNoCookies();
    void closingRefusesNewRequestsButLetsRunningOnesFinish();
    void countsItsRequestsUntilTheyEndEitherWay();
    void theSharedClientIsBasedAtTheApiAndClosesWithItsContainer();

private:
    // Keeps its time from one test to the next, so tests advance it by differences and never rely
    // on an absolute time. Clients and servers are locals of a test, so the clock outlives them.
    FakeClock _clock;
};

void TestHttpClient::decodesTheBodyByContentType_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("plainText");
    QTest::addColumn<QByteArray>("expected"); // the decoded body as JSON text; empty: the request fails

    QTest::newRow("json object keeps key order") << QByteArray("application/json") << QByteArray(R"({"b":1,"a":1.0})")
                                                 << false << QByteArray(R"({"b":1,"a":1.0})");
    QTest::newRow("json with charset") << QByteArray("application/json; charset=utf-8") << QByteArray("[1,2]") << false
                                       << QByteArray("[1,2]");
    QTest::newRow("text/json") << QByteArray("text/json") << QByteArray("true") << false << QByteArray("true");
    QTest::newRow("+json suffix") << QByteArray("application/problem+json") << QByteArray(R"({"x":null})") << false
                                  << QByteArray(R"({"x":null})");
    // An empty body is a success whose value is null. The expected text "null" keeps this row
    // apart from the rows that expect a failure.
    QTest::newRow("empty json body is null")
        << QByteArray("application/json") << QByteArray() << false << QByteArray("null");
    QTest::newRow("undecodable json fails")
        << QByteArray("application/json") << QByteArray("{broken") << false << QByteArray();
    // A text body becomes a JSON string, so its dumped form has quotes around it, and in the next
    // row the quotes inside it are escaped too.
    QTest::newRow("html stays text") << QByteArray("text/html") << QByteArray("<p>hi</p>") << false
                                     << QByteArray(R"("<p>hi</p>")");
    QTest::newRow("json sent as text stays text")
        << QByteArray("text/plain") << QByteArray(R"({"a":1})") << false << QByteArray(R"("{\"a\":1}")");
    QTest::newRow("no content type is text") << QByteArray() << QByteArray("ok") << false << QByteArray(R"("ok")");
    // The byte FF cannot occur in UTF-8. It is replaced by U+FFFD, which is EF BF BD in UTF-8, and
    // the request still succeeds.
    QTest::newRow("malformed utf-8 replaced")
        << QByteArray("text/plain") << QByteArray("a\xff") << false << QByteArray("\"a\xef\xbf\xbd\"");
    // The same body as in the failing row above: with plainTextBody set it is not parsed, so the
    // JSON content type cannot make it fail.
    QTest::newRow("plain text on request")
        << QByteArray("application/json") << QByteArray("{broken") << true << QByteArray(R"("{broken")");
}

void TestHttpClient::decodesTheBodyByContentType()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(bool, plainText);
    QFETCH(QByteArray, expected);

    LocalHttpServer server(always(LocalHttpServer::answer(200, contentType, body)));
    HttpClient client(optionsFor(server), _clock);
    HttpRequestOptions options;
    options.plainTextBody = plainText;
    const auto outcome = finishTask(client.get(QStringLiteral("channels"), options));

    // A body that cannot be decoded came with status 200, and is reported as other, not as
    // badResponse, which stands for a refused status.
    if (expected.isEmpty()) {
        QCOMPARE(failureKind(*outcome), HttpFailureKind::other);
    } else {
        QVERIFY(outcome->value);
        // The dumped text is compared rather than the values, because 1 and 1.0 are equal as
        // values and a lost fraction would go unnoticed.
        QCOMPARE(QByteArray::fromStdString(outcome->value->body.dump()), expected);
    }
}

void TestHttpClient::acceptsOnlySuccessStatuses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("acceptNotModified");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("200") << 200 << false << true;
    QTest::newRow("204") << 204 << false << true;
    QTest::newRow("299") << 299 << false << true;
    // 304 lies outside 200 to 299 and is refused unless the request asks for it, as a caller that
    // can handle "not modified" does.
    QTest::newRow("304 by default") << 304 << false << false;
    QTest::newRow("304 when asked") << 304 << true << true;
    QTest::newRow("404") << 404 << false << false;
    QTest::newRow("503") << 503 << false << false;
}

void TestHttpClient::acceptsOnlySuccessStatuses()
{
    QFETCH(int, status);
    QFETCH(bool, acceptNotModified);
    QFETCH(bool, accepted);

    // HTTP allows no body with 204 and 304, so the server must not send one there. The other
    // statuses carry a message for the check at the end.
    const QByteArray body = status == 304 || status == 204 ? QByteArray() : QByteArray(R"({"message":"m"})");
    LocalHttpServer server(always(LocalHttpServer::answer(status, "application/json", body)));
    HttpClient client(optionsFor(server), _clock);
    HttpRequestOptions options;
    options.acceptNotModified = acceptNotModified;
    const auto outcome = finishTask(client.get(QStringLiteral("app/config"), options));

    if (accepted) {
        QVERIFY(outcome->value);
        QCOMPARE(outcome->value->statusCode, status);
        return;
    }
    const auto failure = outcome->errorAs<HttpClientException>();
    QVERIFY(failure);
    QCOMPARE(failure->kind(), HttpFailureKind::badResponse);
    // The exception carries the whole response, with its body decoded, so that a caller can still
    // read the server's own error message.
    QVERIFY(failure->response());
    QCOMPARE(failure->response()->statusCode, status);
    if (!body.isEmpty())
        QVERIFY(failure->response()->body.at("message") == "m");
}

void TestHttpClient::sendsPathsQueriesHeadersAndBodies()
{
    LocalHttpServer server(always(LocalHttpServer::answer(200, "application/json", "{}")));
    HttpClient client(optionsFor(server), _clock);

    HttpRequestOptions query;
    // The value holds the characters that separate parameters and start a fragment. Unless they
    // are escaped, the server would see a second parameter x and lose everything from # on;
    // 7&x=1#y has to arrive as 7%26x%3D1%23y.
    query.query = {{QStringLiteral("category_id"), QStringLiteral("7&x=1#y")}};
    QVERIFY(finishTask(client.get(QStringLiteral("channels"), query))->value);
    HttpRequestOptions headers;
    // The name is in lower case on purpose: it has to take the place of the client's own Accept
    // header, which the first request sends as application/json.
    headers.headers = {{"accept", "text/plain"}, {"X-Token", "t"}};
    QVERIFY(finishTask(client.post(QStringLiteral("channels/5/play"), {}, headers))->value);
    QVERIFY(finishTask(client.post(QStringLiteral("channels/5/playback-heartbeat"),
                                   Json{{"playback_session_id", "s"}, {"state", "playing"}}))
                ->value);
    // An absolute URL is used as it is, without the /api/v1/ of the base. The text body is sent as
    // UTF-8, so é arrives as the two bytes C3 A9.
    QVERIFY(finishTask(client.post(QString::fromLatin1(server.baseUrl() + "elsewhere"), QStringLiteral("é")))->value);

    // Each request was finished before the next one started, so the server's list is in the order
    // of the calls above.
    const auto &requests = server.requests();
    QCOMPARE(requests.size(), 4);
    QCOMPARE(requests[0].method, "GET");
    QCOMPARE(requests[0].target, "/api/v1/channels?category_id=7%26x%3D1%23y");
    QCOMPARE(requests[0].header("Accept"), "application/json");
    QCOMPARE(requests[1].method, "POST");
    QCOMPARE(requests[1].target, "/api/v1/channels/5/play");
    QCOMPARE(requests[1].header("Accept"), "text/plain");
    QCOMPARE(requests[1].header("X-Token"), "t");
    QVERIFY(requests[1].body.isEmpty());
    QCOMPARE(requests[2].header("Content-Type"), "application/json");
    QCOMPARE(requests[2].body, R"({"playback_session_id":"s","state":"playing"})");
    QCOMPARE(requests[3].target, "/elsewhere");
    QCOMPARE(requests[3].header("Content-Type"), "text/plain; charset=utf-8");
    QCOMPARE(requests[3].body, "\xc3\xa9");
}

void TestHttpClient::refusesHeadersThatCouldAddHeaderLines()
{
    LocalHttpServer server(always(LocalHttpServer::answer(200, "text/plain", "ok")));
    HttpClient client(optionsFor(server), _clock);
    // A line break in a value would start a header line of its own. CR LF, LF alone and CR alone
    // are tried one by one, since a check for the pair only would let the other two through.
    for (const QByteArray &value : {QByteArray("a\r\nX-Evil: 1"), QByteArray("a\nb"), QByteArray("a\rb")}) {
        HttpRequestOptions options;
        options.headers = {{"X-Token", value}};
        QCOMPARE(failureKind(*finishTask(client.get(QStringLiteral("manifest.m3u8"), options))),
                 HttpFailureKind::other);
    }
    // The refusal has to come before anything is sent, so the server must not have seen a single
    // request.
    QVERIFY(server.requests().isEmpty());
}

void TestHttpClient::followsAtMostFiveRedirects()
{
    // /hop/N redirects to /hop/N-1; /hop/0 answers.
    LocalHttpServer server([](const LocalHttpServer::Request &request) {
        // The number after the last slash is the count of redirects still to come: /hop/5 gives 5
        // and leads to /hop/4.
        const int hops = request.target.mid(request.target.lastIndexOf('/') + 1).toInt();
        if (hops == 0)
            return LocalHttpServer::answer(200, "application/json", R"({"arrived":true})");
        LocalHttpServer::Answer redirect = LocalHttpServer::answer(302, {}, {});
        // The Location is a path without a host, so the client has to resolve it against the URL
        // it was redirected from.
        redirect.headers.append({"Location", "/hop/" + QByteArray::number(hops - 1)});
        return redirect;
    });
    HttpClient client(optionsFor(server), _clock);
    const QString base = QString::fromLatin1(server.baseUrl());

    const auto five = finishTask(client.get(base + QStringLiteral("hop/5")));
    QVERIFY(five->value);
    QVERIFY(five->value->body.at("arrived") == true);
    // Starting at 6 needs a sixth redirect before /hop/0 is reached, one more than is followed.
    QCOMPARE(failureKind(*finishTask(client.get(base + QStringLiteral("hop/6")))), HttpFailureKind::other);
}

void TestHttpClient::reportsConnectionFailures()
{
    QByteArray closedPortUrl;
    {
        // The server lives just long enough to be given a port. Once it is destroyed nothing
        // listens there, so connecting to its URL is refused.
        LocalHttpServer gone(always({}));
        closedPortUrl = gone.baseUrl();
    }
    HttpClient::Options options;
    options.baseUrl = QUrl(QString::fromLatin1(closedPortUrl));
    HttpClient refused(options, _clock);
    QCOMPARE(failureKind(*finishTask(refused.get(QStringLiteral("channels")))), HttpFailureKind::connectionError);

    LocalHttpServer::Answer drop;
    drop.drop = true;
    LocalHttpServer dropping(always(drop));
    HttpClient dropped(optionsFor(dropping), _clock);
    QCOMPARE(failureKind(*finishTask(dropped.get(QStringLiteral("channels")))), HttpFailureKind::connectionError);
}

// The server declares 100 bytes, sends five and closes: whatever the status and content type, the answer is
// incomplete.
void TestHttpClient::failsOnAnAnswerCutShort_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");

    // The five bytes are valid JSON by themselves, so only the declared length tells that
    // something is missing.
    QTest::newRow("json that decodes") << 200 << QByteArray("application/json") << QByteArray("[1,2]");
    QTest::newRow("json that does not decode") << 200 << QByteArray("application/json") << QByteArray(R"({"a":)");
    QTest::newRow("text") << 200 << QByteArray("text/plain") << QByteArray("hello");
    // The broken transfer wins over the status: a caller gets connectionError here, not the
    // badResponse that a complete 404 gives.
    QTest::newRow("error status") << 404 << QByteArray("application/json") << QByteArray("[1,2]");
}

void TestHttpClient::failsOnAnAnswerCutShort()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);

    LocalHttpServer::Answer cutShort = LocalHttpServer::answer(status, contentType, body);
    cutShort.contentLength = 100;
    LocalHttpServer server(always(cutShort));
    HttpClient client(optionsFor(server), _clock);
    QCOMPARE(failureKind(*finishTask(client.get(QStringLiteral("channels")))), HttpFailureKind::connectionError);
}

void TestHttpClient::timesOutOnTheInjectedClock()
{
    LocalHttpServer::Answer hang;
    hang.hang = true;
    {
        // No connection yet when the connect timeout passes: the event loop has not run.
        LocalHttpServer server(always(hang));
        HttpClient client(optionsFor(server), _clock);
        auto connecting = startTask(client.get(QStringLiteral("channels")));
        // The clock moves before the event loop runs, so the connect timeout has to be set by the
        // time startTask returns.
        _clock.advance(15s);
        QTRY_VERIFY(connecting->finished);
        QCOMPARE(failureKind(*connecting), HttpFailureKind::connectionTimeout);
    }

    // Sent, but the answer never comes: 30 s by default, or what the request asks for.
    LocalHttpServer server(always(hang));
    HttpClient client(optionsFor(server), _clock);
    auto waiting = startTask(client.get(QStringLiteral("channels")));
    QTRY_COMPARE(server.requests().size(), 1);
    // Until the client knows its request is written, the 15 s connect timeout may still be the one
    // in force, and advancing the clock would end the request with the wrong kind.
    QTest::qWait(50); // lets the client see its request written
    // One millisecond short of 30 s, and the one after it, pin the default exactly: nothing may
    // happen at 29.999 s.
    _clock.advance(29'999ms);
    QVERIFY(!waiting->finished);
    _clock.advance(1ms);
    QTRY_VERIFY(waiting->finished);
    QCOMPARE(failureKind(*waiting), HttpFailureKind::receiveTimeout);

    HttpRequestOptions shortWait;
    // 12 s is below both the 30 s default and the 15 s connect timeout, so a failure at that
    // moment can only come from this setting.
    shortWait.receiveTimeout = 12s;
    auto manifest = startTask(client.get(QStringLiteral("index.m3u8"), shortWait));
    // The server still counts the request that timed out before, so the second one brings the list
    // to two.
    QTRY_COMPARE(server.requests().size(), 2);
    QTest::qWait(50);
    _clock.advance(12s);
    QTRY_VERIFY(manifest->finished);
    QCOMPARE(failureKind(*manifest), HttpFailureKind::receiveTimeout);
}

// The transport serves six requests to a host at once; more wait for a connection. A slow but reachable server
// must not make the waiting ones fail as connection timeouts.
void TestHttpClient::requestsBeyondTheConnectionsOfAHostWaitWithoutTimingOut()
{
    LocalHttpServer::Answer slow = LocalHttpServer::answer(200, "application/json", "{}");
    slow.delay = 20s; // longer than the 15 s connect timeout
    // The server gets the same clock as the client, so the 20 s delay passes only when the test
    // advances it.
    LocalHttpServer server(always(slow), std::nullopt, _clock);
    HttpClient client(optionsFor(server), _clock);
    std::vector<std::shared_ptr<TaskOutcome<HttpResponse>>> outcomes;
    // Eight requests are six that are served at once and two that have to wait.
    for (int i = 0; i < 8; ++i)
        outcomes.push_back(startTask(client.get(QStringLiteral("channels/%1").arg(i))));
    QTRY_COMPARE(server.requests().size(), 6);
    QTest::qWait(50); // lets the client see its requests written

    // Another host is not held up by the busy one.
    LocalHttpServer other(always(LocalHttpServer::answer(200, "application/json", "{}")));
    // This finishes while the clock stands still and all six connections to the first host are
    // held, so the limit counts for each host separately.
    QVERIFY(finishTask(client.get(QString::fromLatin1(other.baseUrl())))->value);

    // Answers the first six. By now the other two have waited 20 s, longer than the connect
    // timeout, and must not have failed.
    _clock.advance(20s);
    QTRY_COMPARE(server.requests().size(), 8);
    // The last two need the same pause as the first six: with their connect timeout still running,
    // the next 20 s would fail them.
    QTest::qWait(50);
    _clock.advance(20s);
    for (const auto &outcome : outcomes) {
        QTRY_VERIFY(outcome->finished);
        QCOMPARE(failureKind(*outcome), std::nullopt);
        QVERIFY(outcome->value);
    }
}

void TestHttpClient::capsTheAnswerSize()
{
    // Whitespace may stand before a JSON value, so these 2050 bytes decode to an empty object.
    // They break the cap of 1024 but fit the later one of 4096, which shows that the size alone
    // made the difference.
    LocalHttpServer server(always(LocalHttpServer::answer(200, "application/json", QByteArray(2048, ' ') + "{}")));
    HttpClient::Options options = optionsFor(server);
    options.maxBodyBytes = 1024;
    HttpClient client(options, _clock);
    QCOMPARE(failureKind(*finishTask(client.get(QStringLiteral("channels")))), HttpFailureKind::answerTooLarge);

    options.maxBodyBytes = 4096;
    HttpClient roomy(options, _clock);
    QVERIFY(finishTask(roomy.get(QStringLiteral("channels")))->value);
}

// Compressed answers are inflated as they arrive, and the cap counts the inflated size: 64 KiB that inflate to
// 64 MiB fail at a 1 MiB cap as too large, not after inflating it all, nor at the receive timeout (the fake
// clock never moves here).
void TestHttpClient::capsTheInflatedSizeOfACompressedAnswer()
{
    const QByteArray json = R"({"channels":[1,2,3]})";
    LocalHttpServer server([&json](const LocalHttpServer::Request &request) {
        if (request.target.endsWith("bomb"))
            return gzippedAnswer(gzipped(QByteArray(1024 * 1024, ' '), 64));
        // The trailer of a gzip stream is 8 bytes long, so all the compressed data is there and
        // only the closing checksum and length are missing. Even so the answer counts as
        // incomplete.
        if (request.target.endsWith("cut"))
            return gzippedAnswer(gzipped(json).chopped(8)); // without the stream's end
        // Plain JSON under a gzip label is a decoding failure, reported as other, while the
        // shortened stream counts as a broken connection.
        if (request.target.endsWith("garbage"))
            return gzippedAnswer(json);
        return gzippedAnswer(gzipped(json));
    });
    HttpClient::Options options = optionsFor(server);
    options.maxBodyBytes = 1024 * 1024;
    HttpClient client(options, _clock);

    QCOMPARE(failureKind(*finishTask(client.get(QStringLiteral("bomb")))), HttpFailureKind::answerTooLarge);
    const auto small = finishTask(client.get(QStringLiteral("channels")));
    QVERIFY(small->value);
    QCOMPARE(QByteArray::fromStdString(small->value->body.dump()), json);
    QCOMPARE(failureKind(*finishTask(client.get(QStringLiteral("cut")))), HttpFailureKind::connectionError);
    QCOMPARE(failureKind(*finishTask(client.get(QStringLiteral("garbage")))), HttpFailureKind::other);
}

void TestHttpClient::readsNoMoreThanTheBodyPrefix_data()
{
    QTest::addColumn<LocalHttpServer::Answer>("answer");
    QTest::addColumn<QByteArray>("body");
    // The playlist is 25 bytes long, below the prefix of 64 the test asks for, so it has to come
    // back whole.
    const QByteArray playlist = "#EXTM3U\n#EXT-X-VERSION:3\n";
    QTest::newRow("shorter: whole") << LocalHttpServer::answer(200, "application/vnd.apple.mpegurl", playlist)
                                    << playlist;
    QTest::newRow("longer: cut") << LocalHttpServer::answer(200, "video/mp2t", QByteArray(5000, 'G'))
                                 << QByteArray(64, 'G');
    // The prefix counts what the answer inflates to.
    QTest::newRow("compressed") << gzippedAnswer(gzipped(QByteArray(1024 * 1024, 'z'))) << QByteArray(64, 'z');
    // A live stream never ends: the answer is in with its first bytes, the receive timeout plays no part (the
    // fake clock never moves here).
    LocalHttpServer::Answer endless = LocalHttpServer::answer(200, "video/mp2t", {});
    // Each call gives another 188 bytes, so the first piece alone already covers the prefix of 64.
    endless.pieces = [] { return QByteArray(188, 'G'); };
    QTest::newRow("endless") << endless << QByteArray(64, 'G');
}

void TestHttpClient::readsNoMoreThanTheBodyPrefix()
{
    QFETCH(LocalHttpServer::Answer, answer);
    QFETCH(QByteArray, body);
    LocalHttpServer server(always(answer));
    HttpClient client(optionsFor(server), _clock);
    HttpRequestOptions options;
    // Media data is no JSON, and a prefix of JSON need not parse, so the body is taken as text.
    options.plainTextBody = true;
    options.bodyPrefixBytes = 64;
    const auto outcome = finishTask(client.get(QStringLiteral("stream"), options));
    QVERIFY(outcome->finished);
    QCOMPARE(failureKind(*outcome), std::nullopt);
    QCOMPARE(QByteArray::fromStdString(outcome->value->body.get<std::string>()), body);
}

void TestHttpClient::rejectsAnUntrustedCertificate()
{
    // Making the certificate depends on an outside command, so without it the test is skipped
    // instead of failing.
    const auto tls = testing::selfSignedServerConfiguration();
    if (!tls)
        QSKIP("the openssl command is not installed");
    LocalHttpServer server(always(LocalHttpServer::answer(200, "application/json", "{}")), tls);
    HttpClient client(optionsFor(server), _clock);
    QCOMPARE(failureKind(*finishTask(client.get(QStringLiteral("channels")))), HttpFailureKind::untrustedCertificate);
    // The certificate is refused during the TLS handshake, before the request with its path and
    // headers is sent.
    QVERIFY(server.requests().isEmpty());
}

void TestHttpClient::keepsNoCookies()
{
    LocalHttpServer::Answer withCookie = LocalHttpServer::answer(200, "application/json", "{}");
    // The cookie's path covers the whole server, so a client that stored cookies would send this
    // one with the second request.
    withCookie.headers.append({QByteArray("Set-Cookie"), QByteArray("session=abc; Path=/")});
    LocalHttpServer server(always(withCookie));
    HttpClient client(optionsFor(server), _clock);
    QVERIFY(finishTask(client.get(QStringLiteral("app/config")))->value);
    QVERIFY(finishTask(client.get(QStringLiteral("channels")))->value);

    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests()[1].header("Cookie"), QByteArray());
}

void TestHttpClient::closingRefusesNewRequestsButLetsRunningOnesFinish()
{
    LocalHttpServer server(always(LocalHttpServer::answer(200, "application/json", "[]")));
    HttpClient client(optionsFor(server), _clock);
    auto running = startTask(client.get(QStringLiteral("channels")));
    // The event loop has not run since the first request started, so that request is still
    // unanswered when the client closes.
    client.close();
    QCOMPARE(failureKind(*finishTask(client.get(QStringLiteral("categories")))), HttpFailureKind::other);
    QTRY_VERIFY(running->finished);
    QVERIFY(running->value);
}

// What the application waits for before it ends: a failed request ends too, and a refused one never started.
void TestHttpClient::countsItsRequestsUntilTheyEndEitherWay()
{
    LocalHttpServer::Answer slow = LocalHttpServer::answer(200, "application/json", "{}");
    // The delay keeps this request running until the clock moves, so the counts in between do not
    // depend on the speed of the network.
    slow.delay = 1s;
    LocalHttpServer server(always(slow), std::nullopt, _clock);
    HttpClient client(optionsFor(server), _clock);
    const RunningRequests &running = client.runningRequests();
    QSignalSpy allFinished(&running, &RunningRequests::allFinished);

    auto answered = startTask(client.post(QStringLiteral("channels/7/playback-heartbeat")));
    auto refused = startTask(client.get(QStringLiteral("http://127.0.0.1:9/")));
    QCOMPARE(running.count(), 2);
    // An unsupported scheme is refused before the request is counted, so the count stays at 2.
    QCOMPARE(failureKind(*finishTask(client.get(QStringLiteral("ftp://127.0.0.1/")))), HttpFailureKind::other);
    QCOMPARE(running.count(), 2);

    QTRY_VERIFY(refused->finished);
    QCOMPARE(failureKind(*refused), HttpFailureKind::connectionError);
    // The failure ended one request, but the other still runs, so allFinished must not have been
    // emitted yet.
    QCOMPARE(running.count(), 1);
    QTRY_COMPARE(server.requests().size(), 1);
    QTest::qWait(50); // lets the client see its request written
    client.close();
    _clock.advance(1s);
    QTRY_VERIFY(answered->finished);
    QVERIFY(answered->value);
    QCOMPARE(running.count(), 0);
    // Emitted once, when the count fell from 1 to 0; closing the client with a request still
    // running did not add a second signal.
    QCOMPARE(allFinished.size(), 1);
}

void TestHttpClient::theSharedClientIsBasedAtTheApiAndClosesWithItsContainer()
{
    std::shared_ptr<HttpClient> client;
    {
        ProviderContainer container(
            {appConfigProvider.overrideWithValue(AppConfig::fromBaseUrl(QStringLiteral("http://127.0.0.1:9/api/v1")))},
            _clock);
        // The test shares ownership of the client, so the object outlives its container and its
        // state can still be read below.
        client = container.read(httpClientProvider);
        // The configured address has no slash at its end, and "channels" still has to go below v1
        // instead of replacing it.
        QCOMPARE(client->resolve(QStringLiteral("channels")),
                 QUrl(QStringLiteral("http://127.0.0.1:9/api/v1/channels")));
        QCOMPARE(container.read(httpClientProvider), client);
        QVERIFY(!client->isClosed());
    }
    QVERIFY(client->isClosed());
}

// Starts a QCoreApplication, which provides the event loop for the network without needing a
// display. The moc file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_http_client.moc"
