/*
 * Tests the splash's start-up decision on a fake clock, so its five seconds pass without real
 * waiting. A test prepares the stored preferences, builds a container, starts a SplashScreenState,
 * advances the clock and reads the router. One helper stores preferences in an INI file; the other
 * uses a memory store and a FakeHistory whose content, delay and failure the test sets before the
 * clock moves. The clock is shared and runs on from test to test, so times count from each
 * splash's own start.
 */
#include "core/router/app_router.h"
#include "core/storage/app_view_mode_controller.h"
#include "core/storage/resume_on_start_controller.h"
#include "features/history/presentation/history_providers.h"
#include "features/splash/presentation/splash_screen_state.h"
#include "support/fake_clock.h"
#include "support/preferences_override.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// The watch history as the splash reads it: these channels, newest first, or a failure while broken. Each
// read takes readTime on the clock.
struct FakeHistory final : WatchHistoryRepository
{
    // Keeps a reference, so the clock has to outlive the history and any read still waiting on it.
    explicit FakeHistory(Clock &clock) : clock(clock) {}

    // The read is counted before the delay and the failure, so one that fails or never finishes
    // counts too.
    QCoro::Task<std::vector<WatchHistoryEntry>> fetchHistory() override
    {
        ++reads;
        // Without a read time nothing suspends here, and the result is ready within the same
        // advance() that ended the splash's wait.
        if (readTime > 0ms)
            co_await clock.delay(readTime);
        // Thrown inside a coroutine, so it reaches whoever awaits the task.
        if (broken)
            throw std::runtime_error("history unreadable");
        // The entries keep the order of channelIds and share one time, so position alone tells
        // which is newest: {7, 3} resumes channel 7.
        std::vector<WatchHistoryEntry> entries;
        for (const qint64 id : channelIds)
            entries.push_back(WatchHistoryEntry::recorded(Channel(Channel::Fields{.id = id}), clock.now()));
        co_return entries;
    }
    // There is no co_await or co_return here, so this is an ordinary function and throws straight
    // at its caller.
    QCoro::Task<> recordWatch(Channel) override { throw std::logic_error("the splash records nothing"); }

    Clock &clock;
    QList<qint64> channelIds;
    bool broken = false;
    Milliseconds readTime{0};
    int reads = 0;
};

// Lists the pages from the bottom of the stack to the top, so home comes before the player opened
// over it.
QStringList locationsOf(const AppRouter &router)
{
    QStringList locations;
    for (const RouteMatch &page : router.stack())
        locations.append(page.location);
    return locations;
}

} // namespace

class TestSplashScreenState : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProviderContainer> containerWithSavedMode(const QString &saved)
    {
        // Every row uses the same path, so the file of the row before is removed first; a null
        // saved then really means that nothing is stored.
        const QString path = _dir.filePath(QStringLiteral("preferences.ini"));
        QFile::remove(path);
        // The temporary QSettings writes the file when it is destroyed, before the container below
        // is built.
        if (!saved.isNull())
            QSettings(path, QSettings::IniFormat).setValue(AppViewModeController::preferenceKey, saved);
        return std::make_unique<ProviderContainer>(std::vector{testing::preferencesAt(path)}, _clock);
    }

    // A store with the given view mode and resume choice (null: nothing saved), and the history in _history.
    std::unique_ptr<ProviderContainer> containerForResume(const QString &viewMode, const QString &resume)
    {
        auto store = std::make_shared<testing::MemoryPreferenceStore>();
        if (!viewMode.isNull())
            store->values[AppViewModeController::preferenceKey] = viewMode;
        if (!resume.isNull())
            store->values[ResumeOnStartController::preferenceKey] = resume;
        // A new history for each call, so reads starts at 0; the test fills it through _history
        // afterwards.
        _history = std::make_shared<FakeHistory>(_clock);
        return std::make_unique<ProviderContainer>(std::vector{testing::preferencesFrom(store),
                                                               watchHistoryRepositoryProvider.overrideWithValue(
                                                                   std::shared_ptr<WatchHistoryRepository>(_history))},
                                                   _clock);
    }

    // The clock is declared before the history that refers to it and is therefore destroyed after
    // it.
    QTemporaryDir _dir;
    testing::FakeClock _clock;
    std::shared_ptr<FakeHistory> _history;

private slots:
    void decidesAfterFiveSeconds_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("destination");
        // A null text stands for nothing saved and makes the helper write no file.
        QTest::newRow("fresh install") << QString() << "/view-mode";
        QTest::newRow("saved tv") << "tv"
                                  << "/home";
        QTest::newRow("saved phone") << "phone"
                                     << "/home";
        // A mode the application does not know leads to the choice screen, just as a missing one
        // does.
        QTest::newRow("unknown saved value") << "tablet"
                                             << "/view-mode";
    }
    void decidesAfterFiveSeconds()
    {
        QFETCH(QString, saved);
        QFETCH(QString, destination);
        auto container = containerWithSavedMode(saved);
        const auto router = container->read(appRouterProvider);
        SplashScreenState splash;
        splash.start(*container);
        // 4999 ms and then 1 ms more make exactly 5000, so deciding too early and deciding too
        // late both fail.
        _clock.advance(4999ms);
        QCOMPARE(router->location(), QStringLiteral("/splash"));
        _clock.advance(1ms);
        QCOMPARE(router->location(), destination);
        // The destination took the splash's place, so Back cannot return to it.
        QVERIFY(!router->canPop());
    }

    // With resuming on, a returning user lands in the newest watched channel with home below it; anything
    // else is the normal start, and the history is read only when it can matter.
    void resumesTheLastChannel_data()
    {
        QTest::addColumn<QString>("viewMode");
        QTest::addColumn<QString>("resume");
        QTest::addColumn<QList<qint64>>("history");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<QStringList>("stack");
        // Tells apart rows that all end at /home: 0 when the resume choice rules the history out,
        // 1 when it was read but gave no channel.
        QTest::addColumn<int>("reads");
        const QList<qint64> watched{7, 3};
        const QStringList home{QStringLiteral("/home")};
        QTest::newRow("never chosen") << "tv" << QString() << watched << false << home << 0;
        QTest::newRow("off") << "tv"
                             << "false" << watched << false << home << 0;
        QTest::newRow("corrupt value") << "tv"
                                       << "yes" << watched << false << home << 0;
        QTest::newRow("on with history") << "tv"
                                         << "true" << watched << false
                                         << QStringList{QStringLiteral("/home"), QStringLiteral("/player/7")} << 1;
        QTest::newRow("on with history, phone")
            << "phone"
            << "true" << QList<qint64>{12} << false
            << QStringList{QStringLiteral("/home"), QStringLiteral("/player/12")} << 1;
        QTest::newRow("on without history") << "tv"
                                            << "true" << QList<qint64>() << false << home << 1;
        QTest::newRow("on with a failing history") << "tv"
                                                   << "true" << watched << true << home << 1;
        // The missing view mode outweighs the resume choice: the user is sent to choose one, and
        // the history stays unread although it has channels.
        QTest::newRow("on at first start")
            << QString() << "true" << watched << false << QStringList{QStringLiteral("/view-mode")} << 0;
    }
    void resumesTheLastChannel()
    {
        QFETCH(QString, viewMode);
        QFETCH(QString, resume);
        QFETCH(QList<qint64>, history);
        QFETCH(bool, broken);
        QFETCH(QStringList, stack);
        QFETCH(int, reads);
        auto container = containerForResume(viewMode, resume);
        // Set before start(), although the splash reads the history only when its wait is over.
        _history->channelIds = history;
        _history->broken = broken;
        const auto router = container->read(appRouterProvider);
        SplashScreenState splash;
        splash.start(*container);
        // Registered before the clock reaches five seconds, when the read fails and the warning is
        // logged.
        if (broken)
            QTest::ignoreMessage(QtWarningMsg, "could not resume the last channel: history unreadable");
        _clock.advance(4999ms);
        QCOMPARE(router->location(), QStringLiteral("/splash"));
        _clock.advance(1ms);
        QCOMPARE(locationsOf(*router), stack);
        QCOMPARE(_history->reads, reads);
        if (stack.size() > 1) {
            router->pop(); // Back from the player
            QCOMPARE(locationsOf(*router), QStringList{QStringLiteral("/home")});
        }
    }

    // A slow history read holds the start for its own length only; a splash gone meanwhile navigates nowhere.
    void slowHistoryRead()
    {
        auto container = containerForResume(QStringLiteral("tv"), QStringLiteral("true"));
        _history->channelIds = {5};
        _history->readTime = 300ms;
        const auto router = container->read(appRouterProvider);
        {
            SplashScreenState splash;
            splash.start(*container);
            // The wait of 5000 ms and the read of 300 ms end at 5300, so at 5299 the splash is
            // still up and one millisecond later the player is open.
            _clock.advance(5299ms);
            QCOMPARE(router->location(), QStringLiteral("/splash"));
            _clock.advance(1ms);
            QCOMPARE(locationsOf(*router), (QStringList{QStringLiteral("/home"), QStringLiteral("/player/5")}));
        }

        router->go(QStringLiteral("/splash"));
        auto splash = std::make_unique<SplashScreenState>();
        splash->start(*container);
        // At 5100 ms the read begun at 5000 is still waiting for 5300, so the splash is destroyed
        // in the middle of it. The further second lets the read finish, and a splash that still
        // acted would show up in the stack.
        _clock.advance(5100ms);
        splash.reset();
        _clock.advance(1s);
        QCOMPARE(locationsOf(*router), QStringList{QStringLiteral("/splash")});
    }

    // Without a preference store there is no decision: the splash stays, and says why in the log.
    void storeThatNeverOpensKeepsTheSplash()
    {
        ProviderContainer container({testing::preferencesThatNeverOpen()}, _clock);
        const auto router = container.read(appRouterProvider);
        SplashScreenState splash;
        splash.start(container);
        // Registered before the clock moves; the minute that follows is far beyond the five
        // seconds, so a late fallback would be caught too.
        QTest::ignoreMessage(QtWarningMsg, "start-up decision failed: disk gone");
        _clock.advance(60s);
        QCOMPARE(router->location(), QStringLiteral("/splash"));
    }

    void leftSplashNavigatesNowhere()
    {
        auto container = containerWithSavedMode(QStringLiteral("tv"));
        const auto router = container->read(appRouterProvider);
        auto splash = std::make_unique<SplashScreenState>();
        splash->start(*container);
        // Two seconds in, the wait is still pending when the splash is destroyed. The ten seconds
        // after that pass its end, where the saved tv would have led to /home.
        _clock.advance(2s);
        router->go(QStringLiteral("/settings")); // something else replaced the splash
        splash.reset();
        _clock.advance(10s);
        QCOMPARE(router->location(), QStringLiteral("/settings"));
    }
};

QTEST_GUILESS_MAIN(TestSplashScreenState)
#include "tst_splash_screen_state.moc"
