/*
 * Checks how the ads configuration is fetched, cached and polled, over real HTTP to a local server
 * but with timers on a fake clock. Harness wires the application's service and controller to both:
 * start() creates the controller, which reads the cache and begins a refresh, and settled() runs
 * the event loop until that refresh has ended. A test sets the server's next answer, advances the
 * clock to the next poll and waits with settled() again. Waiting before advancing matters, because
 * the next poll is counted from the end of a refresh.
 */
#include "core/ads/revive_ads_service.h"
#include "core/errors/api_exception.h"
#include "support/fake_clock.h"
#include "support/local_http_server.h"
#include "support/preferences_override.h"
#include "support/task_outcome.h"

#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;
using testing::FakeClock;
using testing::LocalHttpServer;
using Answer = LocalHttpServer::Answer;

// These let the types travel through data columns as Qt meta types; the macro stands outside the
// namespaces because it specialises a Qt template.
Q_DECLARE_METATYPE(kestrel::testing::LocalHttpServer::Answer)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

Answer json(int status, const QByteArray &body)
{
    return LocalHttpServer::answer(status, "application/json", body);
}

// QCOMPARE wants the same type on both sides, so a plain number is turned into the optional that
// activeVersion() returns.
std::optional<qint64> version(qint64 number)
{
    return number;
}

Answer notModified()
{
    return LocalHttpServer::answer(304, {}, {});
}

// The request gets no HTTP answer at all, which the client reports as a missing connection and not
// as a server error.
Answer dropped()
{
    Answer answer;
    answer.drop = true;
    return answer;
}

// The stored form of a document, as the cache holds it.
QString cached(const char *document)
{
    // Reading and writing the document again gives the text the service stores. The literal itself
    // would differ, if only by the blanks that dump() leaves out.
    return QString::fromStdString(ReviveAdsConfig::fromJson(Json::parse(document)).toJson().dump());
}

// The error must not be null, since rethrowing a null exception_ptr is undefined. The prefix marks
// errors of other types, so a test can tell a store failure from an API failure.
QString errorMessage(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QStringLiteral("not an ApiException: ") + QString::fromUtf8(e.what());
    }
}

// The application's configuration service and controller over an in-test server, a preference store in
// memory and a fake clock. The server gives `next` to every request.
struct Harness
{
    // Copied for each request as it is handled, so a change affects later requests and not one
    // already being answered.
    Answer next = json(200, "{}");
    // The clock, the server and the store are declared before the container, so they are destroyed
    // after it and remain usable while it shuts down.
    FakeClock clock;
    LocalHttpServer server{[this](const LocalHttpServer::Request &) { return next; }};
    std::shared_ptr<testing::MemoryPreferenceStore> store = std::make_shared<testing::MemoryPreferenceStore>();
    std::unique_ptr<ProviderContainer> container;
    ProviderSubscription subscription;
    // Goes up with each notified state that has isRefreshing set. The start-up refresh counts as
    // the first, so the first poll makes it 2.
    int refreshesStarted = 0;

    Harness() = default;
    // The server's handler and the state listener capture this, so a copy would hold callbacks
    // that point at the original.
    Harness(const Harness &) = delete;
    Harness &operator=(const Harness &) = delete;
    // A request still running (a poll that has just started) keeps using the clock: it ends first.
    ~Harness()
    {
        // The container is missing if start() was not called or the test has reset it. The result
        // is dropped because a destructor has no way to fail the test.
        if (container)
            (void)settled();
    }

    // Creates the controller, as the first consumer of the active configuration does.
    void start()
    {
        // The base address ends in api/v1/, yet the expected requests go to /api/app/config: the
        // configuration does not lie below the versioned path.
        container = std::make_unique<ProviderContainer>(
            std::vector{appConfigProvider.overrideWithValue(
                            AppConfig::fromBaseUrl(QString::fromLatin1(server.baseUrl() + "api/v1/"))),
                        testing::preferencesFrom(store)},
            clock);
        subscription = container->listen(
            reviveAdsControllerProvider,
            [this](const ReviveAdsState &state) { refreshesStarted += state.isRefreshing ? 1 : 0; }, true);
        (void)container->read(activeReviveConfigProvider);
    }
    [[nodiscard]] const ReviveAdsState &state() const { return container->read(reviveAdsControllerProvider); }
    [[nodiscard]] std::optional<qint64> activeVersion() const
    {
        const auto config = container->read(activeReviveConfigProvider);
        return config ? std::optional(config->configVersion) : std::nullopt;
    }
    // Waits for the refreshes under way to end.
    [[nodiscard]] bool settled() const
    {
        // Both conditions are needed: with a cached configuration, initialized is set before the
        // first answer arrives. A poll sets isRefreshing while the clock is being advanced, so
        // this does not return before a poll that has just come due. The 10 seconds are real time.
        return QTest::qWaitFor([this]() { return state().initialized && !state().isRefreshing; }, 10'000);
    }
    // Path and query of the latest request; at least one must have been received, as last() needs
    // a list that is not empty.
    [[nodiscard]] QByteArray lastTarget() const { return server.requests().last().target; }
    [[nodiscard]] std::optional<QString> cache() const { return store->getString(ReviveAdsService::cacheKey); }
};

} // namespace

class TestReviveAdsService : public QObject
{
    Q_OBJECT

private slots:
    void fetchesAndReadsTheDocument_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<std::optional<qint64>>("knownVersion");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("outcome"); // the version read, "not modified", or the error message

        const std::optional<qint64> none;
        QTest::newRow("plain document, no version known")
            << json(200, R"({"config_version": 4})") << none << QByteArray("/api/app/config") << QStringLiteral("4");
        // The document inside "data" is the one read. Its version 5 is accepted although 7 was
        // already known: versions are not compared.
        QTest::newRow("data envelope, 2xx status")
            << json(203, R"({"data": {"config_version": 5}})") << std::optional<qint64>(7)
            << QByteArray("/api/app/config?if_version=7") << QStringLiteral("5");
        // The body is parsed as JSON whatever content type it is sent with.
        QTest::newRow("JSON sent as text") << LocalHttpServer::answer(200, "text/plain", R"({"config_version": 6})")
                                           << none << QByteArray("/api/app/config") << QStringLiteral("6");
        // Version 0 counts as known and is sent, so what matters is whether a version is present,
        // not whether it is zero.
        QTest::newRow("not modified") << notModified() << std::optional<qint64>(0)
                                      << QByteArray("/api/app/config?if_version=0") << QStringLiteral("not modified");
        QTest::newRow("array body") << json(200, "[1]") << none << QByteArray("/api/app/config")
                                    << QStringLiteral("Expected a JSON object response.");
        // "ads" must be an object. A list there fails the whole document instead of being read as
        // no ads.
        QTest::newRow("section of the wrong kind")
            << json(200, R"({"ads": []})") << none << QByteArray("/api/app/config")
            << QStringLiteral("Expected a JSON object response.");
        // With an empty body the message comes from the status; the next row shows that a message
        // in the body takes its place.
        QTest::newRow("server error, in English")
            << json(503, "") << none << QByteArray("/api/app/config")
            << QStringLiteral("The IPTV server is temporarily unavailable. Please try again later.");
        QTest::newRow("server's own message")
            << json(404, R"({"message": "No configuration yet."})") << none << QByteArray("/api/app/config")
            << QStringLiteral("No configuration yet.");
    }
    void fetchesAndReadsTheDocument()
    {
        QFETCH(Answer, answer);
        QFETCH(std::optional<qint64>, knownVersion);
        QFETCH(QByteArray, target);
        QFETCH(QString, outcome);

        Harness harness;
        harness.next = answer;
        harness.start();
        // Without this wait the start-up request could still arrive and be the one lastTarget()
        // returns.
        QVERIFY(harness.settled()); // the start-up refresh
        const auto service = harness.container->read(reviveAdsServiceProvider);
        // Calls the service directly, past the controller, so that the row's known version is sent
        // and not the active one.
        const auto result = testing::finishTask(service->fetchConfig(knownVersion));

        QVERIFY(result->finished);
        QCOMPARE(harness.lastTarget(), target);
        // A result holds a value if it has no error, so the error is looked at first. A "not
        // modified" result comes before the last branch because that one reads the configuration.
        if (result->error)
            QCOMPARE(errorMessage(result->error), outcome);
        else if (result->value->notModified)
            QCOMPARE(QStringLiteral("not modified"), outcome);
        else
            QCOMPARE(QString::number(result->value->config->configVersion), outcome);
    }

    void readsTheCacheAndIgnoresABadOne_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<std::optional<qint64>>("version");

        QTest::newRow("absent") << std::optional<QString>() << std::optional<qint64>();
        QTest::newRow("blank") << std::optional<QString>("  ") << std::optional<qint64>();
        QTest::newRow("not JSON") << std::optional<QString>("{config") << std::optional<qint64>();
        QTest::newRow("a list") << std::optional<QString>("[]") << std::optional<qint64>();
        // This is valid JSON, but "app" is a number where a section is expected. It reads as no
        // configuration, not as an error.
        QTest::newRow("unreadable section") << std::optional<QString>(R"({"app": 1})") << std::optional<qint64>();
        QTest::newRow("written form") << std::optional(cached(R"({"config_version": 3})")) << std::optional<qint64>(3);
    }
    void readsTheCacheAndIgnoresABadOne()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(std::optional<qint64>, version);

        Harness harness;
        // The refresh has to fail here: a good answer would overwrite the cache before the last
        // check.
        harness.next = json(503, "");
        // The "absent" row leaves the key out altogether, which differs from storing a blank text.
        if (stored)
            harness.store->values[ReviveAdsService::cacheKey] = *stored;
        // The cache has to be filled by now, since the controller reads it when it is created.
        harness.start();
        const auto service = harness.container->read(reviveAdsServiceProvider);
        const auto loaded = testing::finishTask(service->loadCachedConfig());
        // Two levels: the outer value says the task gave a result, the inner optional whether that
        // result is a configuration. A bad cache must give the first without the second.
        QVERIFY(loaded->value);
        QCOMPARE(loaded->value->has_value() ? std::optional((*loaded->value)->configVersion) : std::nullopt, version);
        QVERIFY(harness.settled());
        QCOMPARE(harness.cache(), stored); // a bad cache stays until a full answer replaces it
    }

    // The forced start-up refresh asks without a version; a poll asks with the active one. A 304 keeps the
    // configuration and the time it was taken into use, and clears the previous error.
    void startsThenPollsConditionally()
    {
        Harness harness;
        harness.next = json(200, R"({"data": {"config_version": 7, "polling_interval_seconds": 120}})");
        harness.start();
        QVERIFY(harness.settled());
        QCOMPARE(harness.lastTarget(), QByteArray("/api/app/config"));
        QCOMPARE(harness.activeVersion(), version(7));
        // The fake clock moves when a test advances it, so this is exactly the time at which the
        // answer was taken into use.
        const QDateTime syncedAt = harness.clock.now();
        QCOMPARE(harness.state().lastSuccessfulSyncAt, std::optional(syncedAt));
        // The cache holds the document without its "data" envelope.
        QCOMPARE(harness.cache(), std::optional(cached(R"({"config_version": 7, "polling_interval_seconds": 120})")));

        // Set before the clock moves, because the poll starts during advance().
        harness.next = json(500, "");
        harness.clock.advance(119s);
        QCOMPARE(harness.refreshesStarted, 1);
        harness.clock.advance(1s);
        QVERIFY(harness.settled());
        QCOMPARE(harness.lastTarget(), QByteArray("/api/app/config?if_version=7"));
        // The failed poll leaves version 7 active and schedules the next one after the same 120 s,
        // which the step below relies on.
        QVERIFY(harness.state().lastError);

        harness.next = notModified();
        harness.clock.advance(120s);
        QVERIFY(harness.settled());
        QCOMPARE(harness.refreshesStarted, 3);
        QVERIFY(!harness.state().lastError);
        QCOMPARE(harness.activeVersion(), version(7));
        // Two intervals, 240 s, have passed since, yet neither the failure nor the 304 moved this
        // time.
        QCOMPARE(harness.state().lastSuccessfulSyncAt, std::optional(syncedAt));
        QCOMPARE(harness.clock.pendingTimers(), 1);
    }

    void pollsAtTheDocumentsIntervalAtLeastEveryMinute_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("seconds");

        // Intervals under a minute, negative ones included, become 60 s. A missing key gives 300
        // s, and 7200 s is used as it is.
        QTest::newRow("10 s") << QByteArray(R"({"polling_interval_seconds": 10})") << 60;
        QTest::newRow("negative") << QByteArray(R"({"polling_interval_seconds": -5})") << 60;
        QTest::newRow("no key") << QByteArray("{}") << 300;
        QTest::newRow("2 hours") << QByteArray(R"({"polling_interval_seconds": 7200})") << 7200;
    }
    void pollsAtTheDocumentsIntervalAtLeastEveryMinute()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, seconds);

        Harness harness;
        harness.next = json(200, document);
        harness.start();
        // The start-up refresh is number 1, so these are numbers 2 and 3. The second round shows
        // that a poll schedules its successor and does not just run once.
        for (int poll = 2; poll <= 3; ++poll) {
            QVERIFY(harness.settled());
            // Stops 1 ms short of the interval, so a poll that comes too early is caught as well
            // as one that comes too late.
            harness.clock.advance(std::chrono::seconds(seconds) - 1ms);
            QCOMPARE(harness.refreshesStarted, poll - 1);
            harness.clock.advance(1ms);
            QCOMPARE(harness.refreshesStarted, poll);
        }
    }

    // The cached configuration is in force as soon as the cache is read, before any answer, and stays when
    // the server cannot be reached.
    void cachedConfigurationOutlastsAServerThatIsDown()
    {
        Harness harness;
        harness.store->values[ReviveAdsService::cacheKey]
            = cached(R"({"config_version": 3, "polling_interval_seconds": 90})");
        harness.next = dropped();
        harness.start();
        // Checked before the event loop has been waited on, so the version can come from the cache
        // alone.
        QCOMPARE(harness.activeVersion(), version(3));
        QVERIFY(harness.state().initialized);
        const QDateTime loadedAt = harness.clock.now();
        // Taking the cached configuration into use counts as a sync, at the time it was loaded.
        QCOMPARE(harness.state().lastSuccessfulSyncAt, std::optional(loadedAt));

        QVERIFY(harness.settled());
        QCOMPARE(errorMessage(harness.state().lastError),
                 QStringLiteral("No connection to the IPTV API. Check your network and try again."));
        // The 90 s come from the cached document, which also sets the pace of the polls while the
        // server is down.
        harness.clock.advance(90s);
        QVERIFY(harness.settled());
        QCOMPARE(harness.refreshesStarted, 2);
        QCOMPARE(harness.activeVersion(), version(3));
        QCOMPARE(harness.state().lastSuccessfulSyncAt, std::optional(loadedAt));
    }

    void firstStartOfflineTriesAgainAfterFiveMinutes()
    {
        Harness harness;
        harness.next = dropped();
        harness.start();
        // With nothing in the cache the state is not initialized until the first refresh ends. A
        // failed one is enough, or settled() below would time out.
        QVERIFY(!harness.state().initialized);
        QVERIFY(harness.settled());
        QVERIFY(harness.state().lastError);
        QVERIFY(!harness.activeVersion());
        QVERIFY(!harness.state().lastSuccessfulSyncAt);
        // No document has given an interval, so the default of 300 s applies.
        harness.clock.advance(299s);
        QCOMPARE(harness.refreshesStarted, 1);
        harness.clock.advance(1s);
        QCOMPARE(harness.refreshesStarted, 2);
    }

    // An unreadable answer is a failure like any other: the cached configuration and the cache stay.
    void unreadableAnswerLeavesConfigurationAndCache()
    {
        Harness harness;
        const QString stored = cached(R"({"config_version": 3})");
        harness.store->values[ReviveAdsService::cacheKey] = stored;
        // The list holds a readable document with version 4, which must not be picked out of it.
        harness.next = json(200, R"([{"config_version": 4}])");
        harness.start();
        QVERIFY(harness.settled());
        QCOMPARE(errorMessage(harness.state().lastError), QStringLiteral("Expected a JSON object response."));
        QCOMPARE(harness.activeVersion(), version(3));
        QCOMPARE(harness.cache(), std::optional(stored));
    }

    // A configuration that could not be cached is not taken into use until a later refresh succeeds.
    void failedCacheWriteIsARefreshFailure()
    {
        Harness harness;
        harness.store->failingKeys = {ReviveAdsService::cacheKey};
        harness.next = json(200, R"({"config_version": 5, "polling_interval_seconds": 60})");
        harness.start();
        QVERIFY(harness.settled());
        QVERIFY(!harness.activeVersion());
        // The store's own error reaches the state unchanged, not wrapped in an ApiException.
        QCOMPARE(errorMessage(harness.state().lastError),
                 QStringLiteral("not an ApiException: disk full: revive.cached_config.v1"));

        harness.store->failingKeys.clear();
        // The refused document asked for 60 s, but it is not in force, so the next poll comes
        // after the default 300 s.
        harness.clock.advance(300s);
        QVERIFY(harness.settled());
        QCOMPARE(harness.activeVersion(), version(5));
        QVERIFY(!harness.state().lastError);
    }

    // Overlapping refreshes write their outcomes in the order they complete, and leave one poll pending,
    // counted from the last to complete.
    void overlappingRefreshesLeaveOnePoll()
    {
        Harness harness;
        harness.next = json(200, R"({"config_version": 1})");
        harness.start();
        QVERIFY(harness.settled());

        ReviveAdsController &controller = harness.container->notifier(reviveAdsControllerProvider);
        harness.next = json(200, R"({"config_version": 2, "polling_interval_seconds": 200})");
        harness.next.delay = 2s;
        auto slow = testing::startTask(controller.refresh(true));
        // Waits until the server has the slow request before the answer is changed; otherwise that
        // request could be given version 3. The two requests are the start-up one and this one.
        QTRY_COMPARE(harness.server.requests().size(), 2);
        harness.next = json(200, R"({"config_version": 3, "polling_interval_seconds": 100})");
        harness.next.delay = 1s;
        auto fast = testing::startTask(controller.refresh(true));
        QTRY_COMPARE(harness.server.requests().size(), 3);

        harness.clock.advance(1s);
        QTRY_VERIFY(fast->finished);
        // The later request has the shorter delay and ends first, so its version 3 is active for
        // the moment.
        QCOMPARE(harness.activeVersion(), version(3));
        QVERIFY(harness.state().isRefreshing == false); // each refresh clears the flag as it ends
        harness.clock.advance(1s);
        QTRY_VERIFY(slow->finished);
        // The last refresh to complete wins, even though its version 2 is lower than the 3 already
        // active.
        QCOMPARE(harness.activeVersion(), version(2));
        // The poll set by the fast refresh has been replaced, not joined by a second one.
        QCOMPARE(harness.clock.pendingTimers(), 1);

        const int started = harness.refreshesStarted;
        // The interval is now the slow answer's 200 s. A poll left over from the fast answer's 100
        // s would have raised the count by now.
        harness.clock.advance(199s);
        QCOMPARE(harness.refreshesStarted, started);
        harness.clock.advance(1s);
        QCOMPARE(harness.refreshesStarted, started + 1);
    }

    void disposalCancelsThePoll()
    {
        Harness harness;
        harness.start();
        QVERIFY(harness.settled());
        QCOMPARE(harness.clock.pendingTimers(), 1);
        // The listener is closed before the container goes. With the container gone, ~Harness has
        // nothing to wait for.
        harness.subscription.close();
        harness.container.reset();
        // A poll timer that outlived the controller would later call into a destroyed object.
        QCOMPARE(harness.clock.pendingTimers(), 0);
    }
};

// No window is needed, but the application object is: the sockets and the waits run on its event
// loop.
QTEST_GUILESS_MAIN(TestReviveAdsService)
#include "tst_revive_ads_service.moc"
