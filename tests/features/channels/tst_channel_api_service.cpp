/*
 * Drives the channel API service over real HTTP against a local server, checking the requests it
 * sends, the response shapes it accepts and the messages its failures carry. Most tests build a
 * service on the server's address, finish one call at a time and compare the decoded value or the
 * exception text. The last test goes through the providers instead, to see when a cached result is
 * reused and when it is fetched again. Timeouts run on a fake clock that the test functions share,
 * while socket traffic runs in real time.
 */
#include "core/config/app_config.h"
#include "core/errors/api_exception.h"
#include "core/platform/device_locale.h"
#include "core/storage/app_language_controller.h"
#include "features/channels/presentation/channels_providers.h"

#include "support/fake_clock.h"
#include "support/local_http_server.h"
#include "support/preferences_override.h"
#include "support/task_outcome.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;
using testing::FakeClock;
using testing::finishTask;
using testing::LocalHttpServer;
using testing::startTask;

namespace {

// One record used both as a list element and inside a data envelope, so the list and the single
// fetch must decode the same fields.
const QByteArray channelFive = R"({"id":5,"name":"Five","category_id":7})";

// A backend that answers the catalogue paths with fixed bodies.
LocalHttpServer::Answer catalogueAnswer(const LocalHttpServer::Request &request)
{
    // The query is cut off before matching, so the channel list is the same with or without a
    // category filter. The filter itself is checked on the recorded request target.
    const QByteArray path = request.target.split('?').front();
    // The second category has no name on purpose: it exercises the fallback name.
    if (path == "/api/v1/categories")
        return LocalHttpServer::answer(200, "application/json", R"({"data":[{"id":7,"name":"News"},{"id":8}]})");
    if (path == "/api/v1/channels")
        return LocalHttpServer::answer(200, "application/json", "[" + channelFive + "]");
    if (path == "/api/v1/channels/5")
        return LocalHttpServer::answer(200, "application/json", R"({"data":)" + channelFive + "}");
    if (path == "/api/v1/channels/5/play")
        return LocalHttpServer::answer(200, "application/json",
                                       R"({"data":{"url":"http://127.0.0.1:1/s.m3u8","session_id":"abc"}})");
    if (path == "/api/v1/channels/5/playback-heartbeat")
        return LocalHttpServer::answer(204, {}, {});
    // A path that matches none of the above gets a 404, so a wrongly built address shows up as a
    // failed call.
    return LocalHttpServer::answer(404, "application/json", R"({"message":"Not here."})");
}

// Turns an outcome into a comparable text. An outcome without an ApiException yields a marker
// instead of a null dereference, so a mismatch is readable in the test report.
template<typename T>
QString failureMessage(const testing::TaskOutcome<T> &outcome)
{
    const auto failure = outcome.template errorAs<ApiException>();
    return failure ? failure->message() : QStringLiteral("<no ApiException>");
}

// Builds the service directly, without a provider container. The language decides in which
// language the service words its own failure messages.
struct Service
{
    explicit Service(const QByteArray &baseUrl, Clock &clock, AppLanguage language = AppLanguage::en)
    {
        HttpClient::Options options;
        // The path is appended without a separator, so the server's base address has to end in a
        // slash. The service's requests then arrive under /api/v1/.
        options.baseUrl = QUrl(QString::fromLatin1(baseUrl + "api/v1/"));
        api = std::make_shared<ChannelApiService>(std::make_shared<HttpClient>(options, clock),
                                                  AppStrings::fromLanguage(language));
    }
    std::shared_ptr<ChannelApiService> api;
};

} // namespace

class TestChannelApiService : public QObject
{
    Q_OBJECT

private slots:
    void sendsTheDocumentedRequests();
    void readsEveryEnvelope_data();
    void readsEveryEnvelope();
    void reportsFailuresAsUserMessages_data();
    void reportsFailuresAsUserMessages();
    void reportsTransportFailures();
    void keepsHostileTextsWithinBounds();
    void providersCacheUntilInvalidatedOrTheLanguageChanges();

private:
    // Qt Test runs the functions of a class on one object, so this clock is never reset between
    // them. Tests should rely on how far they advance it, not on its absolute time.
    FakeClock _clock;
};

void TestChannelApiService::sendsTheDocumentedRequests()
{
    LocalHttpServer server(catalogueAnswer);
    const Service service(server.baseUrl(), _clock);

    // Each call is finished before the next one starts. That fixes the order in which the server
    // records the requests, which the list below depends on.
    const auto categories = finishTask(service.api->fetchCategories());
    QCOMPARE(categories->value->size(), 2u);
    // The record {"id":8} carries no name, so the service supplies one instead of dropping the
    // category or failing the list.
    QCOMPARE(categories->value->at(1).name(), QStringLiteral("Category"));
    QCOMPARE(finishTask(service.api->fetchChannels(std::nullopt))->value->front().id(), 5);
    QVERIFY(finishTask(service.api->fetchChannels(7))->value);
    QCOMPARE(finishTask(service.api->fetchChannel(5))->value->categoryId(), 7);
    const auto playback = finishTask(service.api->requestPlaybackUrl(5));
    // The server's session_id becomes the playback session id, which the heartbeat then sends back
    // as playback_session_id.
    QCOMPARE(playback->value->playbackSessionId(), QStringLiteral("abc"));
    // The heartbeat is answered with 204 and no body, which has to count as success and not as
    // broken JSON.
    QVERIFY(finishTask(service.api->sendPlaybackHeartbeat(5, QStringLiteral("abc"), QStringLiteral("playing")))->value);

    const auto &requests = server.requests();
    // The size is compared first because QCOMPARE leaves the function on a mismatch, which keeps
    // the loop from indexing past the expected list.
    QCOMPARE(requests.size(), 6);
    const QList<QByteArray> expected{
        "GET /api/v1/categories", "GET /api/v1/channels",         "GET /api/v1/channels?category_id=7",
        "GET /api/v1/channels/5", "POST /api/v1/channels/5/play", "POST /api/v1/channels/5/playback-heartbeat"};
    for (qsizetype i = 0; i < requests.size(); ++i) {
        QCOMPARE(requests[i].method + ' ' + requests[i].target, expected[i]);
        QCOMPARE(requests[i].header("Accept"), "application/json");
    }
    // Starting playback is a POST with an empty body; the channel is named by the path alone.
    QVERIFY(requests[4].body.isEmpty());
    QCOMPARE(requests[5].header("Content-Type"), "application/json");
    // The body is compared as raw bytes, so key order and the absence of spaces are part of the
    // check.
    QCOMPARE(requests[5].body, R"({"playback_session_id":"abc","state":"playing"})");
}

void TestChannelApiService::readsEveryEnvelope_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    // One column serves both results: rows that decode give the ids joined by commas, rows that
    // fail give the exception text.
    QTest::addColumn<QString>("expected"); // the ids, or the failure message

    // The second element gives its id under another key and as a string, so each list row also
    // covers both variations.
    const QByteArray two = R"([{"id":1},{"channel_id":"2"}])";
    QTest::newRow("bare list") << QByteArray("application/json") << two << "1,2";
    QTest::newRow("data list") << QByteArray("application/json") << R"({"data":)" + two + "}"
                               << "1,2";
    // The body announces three pages, yet the result holds just the ids of the page received: no
    // further page is added to the list.
    QTest::newRow("paginated, first page only")
        << QByteArray("application/json") << R"({"data":{"data":)" + two + R"(,"current_page":1,"last_page":3}})"
        << "1,2";
    // A null data entry does not end the search for the list; the items entry is used instead.
    QTest::newRow("items") << QByteArray("application/json") << R"({"data":null,"items":)" + two + "}"
                           << "1,2";
    // The content type is not what decides: a JSON body labelled as plain text is still decoded.
    QTest::newRow("json sent as text") << QByteArray("text/plain") << two << "1,2";
    QTest::newRow("object is no list") << QByteArray("application/json") << QByteArray(R"({"id":1})")
                                       << "Expected a JSON list response, got object.";
    // One bad element fails the whole list; the valid channel before it is not returned on its
    // own.
    QTest::newRow("a number among objects")
        << QByteArray("application/json") << QByteArray(R"([{"id":1},3])") << "Expected a JSON object response.";
    QTest::newRow("category of the wrong kind fails the list")
        << QByteArray("application/json") << QByteArray(R"([{"id":1},{"id":2,"category":"News"}])")
        << "Expected a JSON object response.";
}

void TestChannelApiService::readsEveryEnvelope()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    // The handler captures the row's values by reference, which works because they are declared
    // before the server and so outlive it.
    LocalHttpServer server(
        [&](const LocalHttpServer::Request &) { return LocalHttpServer::answer(200, contentType, body); });
    const Service service(server.baseUrl(), _clock);
    const auto channels = finishTask(service.api->fetchChannels(std::nullopt));
    // A missing value means that the call failed. Returning here keeps the loop below from
    // dereferencing it.
    if (!channels->value) {
        QCOMPARE(failureMessage(*channels), expected);
        return;
    }
    QStringList ids;
    for (const Channel &channel : *channels->value)
        ids.append(QString::number(channel.id()));
    QCOMPARE(ids.join(u','), expected);
}

void TestChannelApiService::reportsFailuresAsUserMessages_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    const AppStrings english = AppStrings::fromLanguage(AppLanguage::en);
    QTest::newRow("404 with a message") << 404 << QByteArray("application/json")
                                        << QByteArray(R"({"message":"Channel not found."})") << "Channel not found.";
    // Of the validation errors, the first text of the field's list is shown and "Another." is left
    // out.
    QTest::newRow("422 validation") << 422 << QByteArray("application/json")
                                    << QByteArray(R"({"errors":{"state":["Pick a state.","Another."]}})")
                                    << "Pick a state.";
    // With no body to quote, the message comes from the app's own strings, chosen by status: 429
    // has a text of its own.
    QTest::newRow("429") << 429 << QByteArray() << QByteArray() << english.publicApiRateLimited();
    // A text body is passed on as it is, markup included, so whatever displays the message
    // receives the tags as well.
    QTest::newRow("503 html page") << 503 << QByteArray("text/html") << QByteArray("<h1>Maintenance</h1>")
                                   << "<h1>Maintenance</h1>";
    QTest::newRow("500 empty json") << 500 << QByteArray("application/json") << QByteArray()
                                    << english.iptvServerUnavailable();
    // A success status does not save an unreadable body: the call fails with the general message
    // and not with a parser error.
    QTest::newRow("200 with broken json")
        << 200 << QByteArray("application/json") << QByteArray("{") << english.contactingApiFailed();
    // The JSON is valid but has the wrong shape, which gives a different message from the broken
    // JSON above.
    QTest::newRow("200 with a list for one channel")
        << 200 << QByteArray("application/json") << QByteArray("[]") << "Expected a JSON object response.";
}

void TestChannelApiService::reportsFailuresAsUserMessages()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    LocalHttpServer server(
        [&](const LocalHttpServer::Request &) { return LocalHttpServer::answer(status, contentType, body); });
    const Service service(server.baseUrl(), _clock);
    QCOMPARE(failureMessage(*finishTask(service.api->fetchChannel(5))), expected);
}

void TestChannelApiService::reportsTransportFailures()
{
    // French is used here so that the comparisons also prove that the messages follow the
    // service's language and not an English default.
    const AppStrings french = AppStrings::fromLanguage(AppLanguage::fr);
    QByteArray closedPort;
    {
        // The server lives only within this block. Its address is copied out first, and once it is
        // destroyed nothing listens on that port, so connecting to it is refused.
        LocalHttpServer gone(catalogueAnswer);
        closedPort = gone.baseUrl();
    }
    const Service refused(closedPort, _clock, AppLanguage::fr);
    QCOMPARE(failureMessage(*finishTask(refused.api->fetchCategories())), french.noConnectionToApi());

    // A hanging answer accepts the request and never replies, so only the client's timeout can end
    // the call.
    LocalHttpServer::Answer hang;
    hang.hang = true;
    LocalHttpServer silent([&](const LocalHttpServer::Request &) { return hang; });
    const Service waiting(silent.baseUrl(), _clock, AppLanguage::fr);
    auto outcome = startTask(waiting.api->fetchCategories());
    // The request has to reach the server before the clock jumps; otherwise the test would not be
    // about a server that stays silent after receiving it.
    QTRY_COMPARE(silent.requests().size(), 1);
    QTest::qWait(50);
    // The timeout is measured on the fake clock, so 30 seconds pass at once. The short real wait
    // before it lets the event loop run first.
    _clock.advance(30s);
    QTRY_VERIFY(outcome->finished);
    QCOMPARE(failureMessage(*outcome), french.serverTookTooLong());

    // The certificate part comes last because QSKIP leaves the function: without openssl the
    // checks above have still run.
    const auto tls = testing::selfSignedServerConfiguration();
    if (!tls)
        QSKIP("the openssl command is not installed");
    LocalHttpServer untrusted(catalogueAnswer, tls);
    const Service secure(untrusted.baseUrl(), _clock, AppLanguage::fr);
    QCOMPARE(failureMessage(*finishTask(secure.api->fetchCategories())), french.serverCertificateUntrusted());
}

// A name in Latin-1 no longer hides the catalogue, and megabytes of one name never reach a record.
void TestChannelApiService::keepsHostileTextsWithinBounds()
{
    const QByteArray hugeName(1'000'000, 'n');
    const QByteArray hugeDescription(1'000'000, 'd');
    // The lone byte E9 is "é" in Latin-1 but not valid UTF-8. It sits in the same list as the huge
    // texts, so both have to be survived in one response.
    const QByteArray channels = "[{\"id\":1,\"name\":\"Caf\xE9\"},{\"id\":2,\"name\":\"" + hugeName
        + "\",\"description\":\"" + hugeDescription + "\",\"category_name\":\"" + hugeName + "\"}]";
    // The bytes C0 AF are an overlong form that UTF-8 forbids. Each is replaced separately, which
    // is why two replacement characters are expected below.
    const QByteArray categories = "[{\"id\":3,\"name\":\"" + hugeName + "\"},{\"id\":4,\"name\":\"\xC0\xAF\"}]";
    LocalHttpServer server([&](const LocalHttpServer::Request &request) {
        return LocalHttpServer::answer(200, "application/json",
                                       request.target.startsWith("/api/v1/categories") ? categories : channels);
    });
    const Service service(server.baseUrl(), _clock);

    const auto channelList = finishTask(service.api->fetchChannels(std::nullopt));
    QVERIFY2(channelList->value, qPrintable(failureMessage(*channelList)));
    QCOMPARE(channelList->value->size(), std::size_t(2));
    QCOMPARE(channelList->value->at(0).name(), QStringLiteral("Caf\uFFFD"));
    const Channel &huge = channelList->value->at(1);
    // The size equals the cap exactly, which shows that a long text is shortened to the limit
    // rather than rejected or emptied. The description has its own cap.
    QCOMPARE(huge.name().size(), qsizetype(TextCap::name));
    QCOMPARE(huge.categoryName()->size(), qsizetype(TextCap::name));
    QCOMPARE(huge.description()->size(), qsizetype(TextCap::description));

    const auto categoryList = finishTask(service.api->fetchCategories());
    QVERIFY2(categoryList->value, qPrintable(failureMessage(*categoryList)));
    QCOMPARE(categoryList->value->size(), std::size_t(2));
    QCOMPARE(categoryList->value->at(0).name().size(), qsizetype(TextCap::name));
    QCOMPARE(categoryList->value->at(1).name(), QStringLiteral("\uFFFD\uFFFD"));
}

void TestChannelApiService::providersCacheUntilInvalidatedOrTheLanguageChanges()
{
    LocalHttpServer server(catalogueAnswer);
    // The directory is declared before the container, so the container is destroyed first and the
    // preferences file stays available for as long as it is in use.
    QTemporaryDir preferences;
    ProviderContainer container(
        {appConfigProvider.overrideWithValue(AppConfig::fromBaseUrl(QString::fromLatin1(server.baseUrl() + "api/v1"))),
         testing::preferencesAt(preferences.filePath(QStringLiteral("preferences.ini"))),
         deviceLocaleProvider.overrideWithValue(QLocale(QStringLiteral("en")))},
        _clock);
    // Counts afresh at each call from the server's record, and compares the full target so that
    // channel requests are left out.
    const auto categoryRequests = [&]() {
        return std::count_if(server.requests().begin(), server.requests().end(),
                             [](const auto &request) { return request.target == "/api/v1/categories"; });
    };

    QCOMPARE(finishTask(container.future(categoriesProvider))->value->size(), 2u);
    // The second read is answered from the provider's cache, so the request count stays at 1.
    QCOMPARE(finishTask(container.future(categoriesProvider))->value->size(), 2u);
    QCOMPARE(categoryRequests(), 1);

    QCOMPARE(finishTask(container.future(channelsProvider(std::nullopt)))->value->size(), 1u);
    QCOMPARE(finishTask(container.future(channelProvider(5)))->value->name(), QStringLiteral("Five"));
    // One request each for the categories, the channel list and the single channel: finding
    // channel 5 in the fetched list does not replace its own fetch.
    QCOMPARE(server.requests().size(), 3);

    container.invalidate(categoriesProvider);
    QVERIFY(finishTask(container.future(categoriesProvider))->value);
    QCOMPARE(categoryRequests(), 2);

    // A new language makes a new service: the catalogue is fetched again.
    container.read(appLanguageControllerProvider);
    // The device locale is fixed to English above, so choosing French is a real change on any
    // machine.
    QVERIFY(finishTask(container.notifier(appLanguageControllerProvider).select(AppLanguage::fr))->value);
    QVERIFY(finishTask(container.future(categoriesProvider))->value);
    // Nothing invalidated the categories by hand this time; the third request follows from the
    // language change alone.
    QCOMPARE(categoryRequests(), 3);
}

QTEST_GUILESS_MAIN(TestChannelApiService)
#include "tst_channel_api_service.moc"
