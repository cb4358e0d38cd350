/*
 * Sends ChannelApiService's requests over HTTP to a running DemoBackend and checks the records,
 * heartbeats and error messages that come back. One backend and one service are shared by the
 * whole class: initTestCase() connects them once, and init() resets the backend before each test,
 * so planned failures and recorded heartbeats do not carry over. The large-list test starts a
 * second backend of its own and watches the event loop while the fetch runs.
 */
#include "core/errors/api_exception.h"
#include "features/channels/data/channel_api_service.h"

#include "support/demo_backend/demo_backend.h"
#include "support/fake_clock.h"
#include "support/task_outcome.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <set>

using namespace kestrel;
using testing::DemoBackend;
using testing::finishTask;
using testing::startTask;

namespace {

// Returns a placeholder text when the task ended without an ApiException, so a comparison then
// fails with a readable message instead of dereferencing null.
template<typename T>
QString failureMessage(const std::shared_ptr<testing::TaskOutcome<T>> &outcome)
{
    const auto failure = outcome->template errorAs<ApiException>();
    return failure ? failure->message() : QStringLiteral("<no ApiException>");
}

} // namespace

// The app's service against the bundled demo backend: every answer it gives must read into records.
class TestCatalogueAgainstDemoBackend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // When a check fails in initTestCase(), Qt Test runs none of the test functions, so they
        // may rely on the backend being up and _api being set.
        QVERIFY(_backend.isRunning());
        HttpClient::Options options;
        options.baseUrl = _backend.baseUrl();
        _api = std::make_shared<ChannelApiService>(std::make_shared<HttpClient>(options, _clock),
                                                   AppStrings::fromLanguage(AppLanguage::en));
    }
    // playsAndReportsHeartbeats() expects exactly two recorded heartbeats, which holds only if
    // each test starts from a clean backend.
    void init() { QVERIFY(_backend.reset()); }

    void readsTheWholeCatalogue()
    {
        const auto categories = finishTask(_api->fetchCategories());
        QVERIFY(categories->value);
        QVERIFY(categories->value->size() >= 8);
        for (const ChannelCategory &category : *categories->value) {
            QVERIFY(category.id() > 0);
            QVERIFY(category.iconUrl());
        }

        const auto channels = finishTask(_api->fetchChannels(std::nullopt));
        QVERIFY(channels->value);
        QVERIFY(channels->value->size() >= 60);
        // A set drops duplicates, so its size equals the list's only when no two channels share an
        // id.
        std::set<qint64> ids;
        int offline = 0;
        int unplayable = 0;
        for (const Channel &channel : *channels->value) {
            ids.insert(channel.id());
            QVERIFY2(channel.id() > 0 && !channel.name().isEmpty() && channel.logoUrl(), qPrintable(channel.name()));
            offline += channel.isLive() ? 0 : 1;
            unplayable += channel.isPlayable() ? 0 : 1;
        }
        QCOMPARE(ids.size(), channels->value->size());
        // The catalogue must hold at least one offline and one unplayable channel; otherwise
        // reading those two flags would only be tested for one outcome.
        QVERIFY(offline > 0 && unplayable > 0);

        const qint64 firstCategory = categories->value->front().id();
        const auto inCategory = finishTask(_api->fetchChannels(firstCategory));
        // The emptiness check matters: over an empty list the loop below would pass without
        // comparing anything.
        QVERIFY(inCategory->value && !inCategory->value->empty());
        for (const Channel &channel : *inCategory->value)
            QCOMPARE(channel.categoryId(), firstCategory);

        const qint64 id = channels->value->front().id();
        QCOMPARE(finishTask(_api->fetchChannel(id))->value->id(), id);
        // An id the catalogue does not have must surface as an ApiException with this text, not as
        // an empty record.
        QCOMPARE(failureMessage(finishTask(_api->fetchChannel(999'999))), QStringLiteral("Channel not found."));
    }

    void playsAndReportsHeartbeats()
    {
        const auto channels = finishTask(_api->fetchChannels(std::nullopt));
        QVERIFY(channels->value);
        // Searches for a live channel instead of taking the first, because the catalogue also
        // contains offline ones.
        const auto playable = std::find_if(channels->value->begin(), channels->value->end(),
                                           [](const Channel &channel) { return channel.isLive(); });
        QVERIFY(playable != channels->value->end());

        const auto playback = finishTask(_api->requestPlaybackUrl(playable->id()));
        QVERIFY(playback->value);
        QVERIFY(QUrl(playback->value->url()).isValid());
        // The session id is optional, and it is dereferenced below for the heartbeats.
        QVERIFY(playback->value->playbackSessionId());
        QVERIFY(!playback->value->headers().empty());

        const QString session = *playback->value->playbackSessionId();
        QVERIFY(finishTask(_api->sendPlaybackHeartbeat(playable->id(), session, QStringLiteral("playing")))->value);
        QVERIFY(finishTask(_api->sendPlaybackHeartbeat(playable->id(), session, QStringLiteral("stopped")))->value);
        // Read back from the backend, in the order sent: entry 0 is the "playing" report and entry
        // 1 the "stopped" one. This shows that the session id and state arrived, not just that the
        // calls succeeded.
        const QJsonArray heartbeats = _backend.heartbeats();
        QCOMPARE(heartbeats.size(), 2);
        QCOMPARE(heartbeats[0].toObject().value(QStringLiteral("playback_session_id")).toString(), session);
        QCOMPARE(heartbeats[1].toObject().value(QStringLiteral("state")).toString(), QStringLiteral("stopped"));
    }

    void showsTheServersFailures()
    {
        // The failure is bound to one path. No count is set here, and the second fetch below
        // succeeds, so it is used up by a single request.
        DemoBackend::Failure outage;
        outage.path = QStringLiteral("/api/v1/categories");
        outage.status = 503;
        outage.contentType = "text/html";
        outage.body = "<html><body>Back soon</body></html>";
        QVERIFY(_backend.fail(outage));
        // An error body that is not JSON is shown to the user as it came, markup included.
        QCOMPARE(failureMessage(finishTask(_api->fetchCategories())), QString::fromLatin1(outage.body));
        QVERIFY(finishTask(_api->fetchCategories())->value);

        DemoBackend::Failure dropped;
        dropped.path = QStringLiteral("/api/v1/categories");
        dropped.drop = true;
        // With a count of 1 the repeated GET would be answered normally and no failure would reach
        // the service.
        dropped.count = 2; // Qt sends a GET again once when a kept-alive connection closes before answering
        QVERIFY(_backend.fail(dropped));
        QCOMPARE(failureMessage(finishTask(_api->fetchCategories())),
                 AppStrings::fromLanguage(AppLanguage::en).noConnectionToApi());
    }

    // A 0 ms timer stands in for the frames: the longest time between two of its ticks is the longest the UI
    // thread was kept busy. Decoding 100 000 channels is most of the fetch (several hundred milliseconds), so a
    // gap that is a small part of the whole fetch shows the work ran elsewhere. The bound is relative because
    // a machine shared with builds stalls threads for a while now and then.
    void keepsTheUiThreadResponsiveWhileALargeListDecodes()
    {
        // A backend of its own keeps the shared one at its usual size. It is declared before the
        // service that talks to it, so it is still there when the service is destroyed.
        DemoBackend large({QStringLiteral("--channels"), QStringLiteral("100000")});
        QVERIFY(large.isRunning());
        HttpClient::Options options;
        options.baseUrl = large.baseUrl();
        const ChannelApiService api(std::make_shared<HttpClient>(options, _clock),
                                    AppStrings::fromLanguage(AppLanguage::en));

        const auto channels = startTask(api.fetchChannels(std::nullopt));
        QEventLoop loop;
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setInterval(0);
        // restart() returns the time since the previous tick and begins the next measurement. The
        // gap is recorded before the finished check, so the stretch that ends with the fetch's
        // completion counts too.
        connect(&ticker, &QTimer::timeout, &loop, [&]() {
            longestGap = std::max(longestGap, sinceTick.restart());
            if (channels->finished)
                loop.quit();
        });
        // A safety limit only, not a measure of speed: a sanitizer build among parallel tests takes minutes
        // where a release build alone takes a second; it stays under Qt Test's 300 s for one function.
        QTimer::singleShot(240'000, &loop, &QEventLoop::quit);
        // Both timers start just before the loop, so the first gap runs from here to the first
        // tick and excludes the setup above.
        QElapsedTimer fetching;
        fetching.start();
        sinceTick.start();
        ticker.start();
        loop.exec();
        const qint64 fetchTime = fetching.elapsed();

        // The loop also ends when the safety limit fires, so this tells a timeout apart from a
        // finished fetch before the value is read.
        QVERIFY2(channels->finished, "the fetch did not finish within the safety limit");
        QVERIFY(channels->value);
        QCOMPARE(channels->value->size(), 100'000u);
        std::set<qint64> ids;
        for (const Channel &channel : *channels->value)
            ids.insert(channel.id());
        // The right size alone could hide a record read twice in place of another; distinct ids
        // rule that out.
        QCOMPARE(ids.size(), 100'000u);
        // The longest gap must stay below a fifth of the fetch: for a fetch of 1000 ms, 199 ms
        // passes (995 < 1000) and 200 ms fails.
        QVERIFY2(
            longestGap * 5 < fetchTime,
            qPrintable(QStringLiteral("the UI thread was blocked for %1 of %2 ms").arg(longestGap).arg(fetchTime)));
    }

private:
    // Members are destroyed in reverse order, so the service goes first, while the clock and the
    // backend it was built on still exist.
    DemoBackend _backend;
    testing::FakeClock _clock;
    std::shared_ptr<ChannelApiService> _api;
};

// Network requests and timers need only a core event loop, so the test runs without a display.
QTEST_GUILESS_MAIN(TestCatalogueAgainstDemoBackend)
#include "tst_catalogue_against_demo_backend.moc"
