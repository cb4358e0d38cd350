/*
 * Checks when opening a channel calls for an interstitial and how the two stored values behind
 * that decision, the last channel and the switch count, change. open() runs one decision through
 * the service of a given container and turns the result into a text the tests compare. The
 * containers differ in their preference store: in memory, in a file, failing on one key, or not
 * opening at all. The tests with a memory store also read it directly, to see what was really
 * written.
 */
#include "core/ads/playback_startup_ad_service.h"
#include "support/fake_clock.h"
#include "support/preferences_override.h"
#include "support/task_outcome.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;
using testing::MemoryPreferenceStore;

Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

using Store = MemoryPreferenceStore;

// Opens the channel through the application's service; the decision, or the failure's text.
QString open(ProviderContainer &container, qint64 channelId)
{
    // The outcome is looked at right after the start, without waiting. A task that has not ended
    // by then gives "unfinished", so the code below does not reach for a value that is not there.
    const auto service = container.read(playbackStartupAdServiceProvider);
    const auto outcome = testing::startTask(service->registerChannelOpen(channelId));
    if (!outcome->finished)
        return QStringLiteral("unfinished");
    if (outcome->error) {
        // An exception_ptr gives access to its exception by being rethrown.
        try {
            std::rethrow_exception(outcome->error);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
    return outcome->value->showInterstitial ? QStringLiteral("interstitial") : QStringLiteral("none");
}

// Reads the store itself and not the service, so the checks see what was written.
std::optional<qint64> stored(const Store &store, const QString &key)
{
    return store.getInt(key);
}

} // namespace

class TestPlaybackStartupAdService : public QObject
{
    Q_OBJECT

private slots:
    // Every third switch to another channel shows the interstitial; reopening the same channel never counts.
    void countsSwitchesFromAFreshStore()
    {
        struct Step
        {
            qint64 channel;
            const char *decision;
            // The count expected in the store after the step, not before it.
            qint64 count;
        };
        // Channel 5 has no predecessor, so it is no switch and the count is 0. Channels 8 and 9
        // bring it to 1 and 2; channel 4 would make it 3, so it shows the interstitial and puts
        // the count back to 0. Channel 7 starts again at 1.
        const std::vector<Step> steps{{5, "none", 0},         {5, "none", 0}, {8, "none", 1}, {9, "none", 2},
                                      {4, "interstitial", 0}, {4, "none", 0}, {7, "none", 1}};
        auto store = std::make_shared<Store>();
        ProviderContainer container({testing::preferencesFrom(store)});
        for (const Step &step : steps) {
            QCOMPARE(open(container, step.channel), QString::fromLatin1(step.decision));
            QCOMPARE(stored(*store, PlaybackStartupAdService::lastChannelIdKey), std::optional(step.channel));
            QCOMPARE(stored(*store, PlaybackStartupAdService::switchCountKey), std::optional(step.count));
        }
    }

    void countOutOfRangeStillReachesTheInterstitial()
    {
        auto store = std::make_shared<Store>();
        store->values
            = {{PlaybackStartupAdService::lastChannelIdKey, 1}, {PlaybackStartupAdService::switchCountKey, 7}};
        ProviderContainer container({testing::preferencesFrom(store)});
        // One more switch after 7 is past 3, so a test for exactly 3 would miss it. The count is
        // then reset to 0 as usual.
        QCOMPARE(open(container, 2), QStringLiteral("interstitial"));
        QCOMPARE(stored(*store, PlaybackStartupAdService::switchCountKey), std::optional<qint64>(0));
    }

    // Two switches before a restart and one after it make three.
    void countSurvivesARestart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.ini"));
        {
            // The inner scope ends this container before the next one opens the same file, which
            // stands for the restart.
            ProviderContainer container({testing::preferencesAt(path)});
            QCOMPARE(open(container, 1), QStringLiteral("none"));
            QCOMPARE(open(container, 2), QStringLiteral("none"));
            QCOMPARE(open(container, 3), QStringLiteral("none"));
        }
        ProviderContainer container({testing::preferencesAt(path)});
        QCOMPARE(open(container, 4), QStringLiteral("interstitial"));
    }

    // A failed write fails the decision and nothing after it is written.
    void failingStoreFailsAndWritesNothingFurther_data()
    {
        QTest::addColumn<QString>("failingKey");
        QTest::addColumn<std::optional<qint64>>("lastChannelId");

        // The last channel is written first: if that write fails, 8 stays. If the count's write
        // fails, the new channel 9 is already stored.
        QTest::newRow("last channel") << PlaybackStartupAdService::lastChannelIdKey << std::optional<qint64>(8);
        QTest::newRow("switch count") << PlaybackStartupAdService::switchCountKey << std::optional<qint64>(9);
    }
    void failingStoreFailsAndWritesNothingFurther()
    {
        QFETCH(QString, failingKey);
        QFETCH(std::optional<qint64>, lastChannelId);

        auto store = std::make_shared<Store>();
        store->values
            = {{PlaybackStartupAdService::lastChannelIdKey, 8}, {PlaybackStartupAdService::switchCountKey, 1}};
        store->failingKeys = {failingKey};
        ProviderContainer container({testing::preferencesFrom(store)});
        // The error text ends with the key, so it shows which of the two writes failed.
        QCOMPARE(open(container, 9), QStringLiteral("disk full: ") + failingKey);
        QCOMPARE(stored(*store, PlaybackStartupAdService::lastChannelIdKey), lastChannelId);
        // The switch from 8 to 9 would have made the count 2. It stays 1 in both rows, either
        // because its write was not reached or because it failed.
        QCOMPARE(stored(*store, PlaybackStartupAdService::switchCountKey), std::optional<qint64>(1));
    }

    void storeThatNeverOpensFailsTheDecision()
    {
        testing::FakeClock clock;
        // The container gets the fake clock, so the waits between attempts to open the store pass
        // within advance().
        ProviderContainer container({testing::preferencesThatNeverOpen()}, clock);
        const auto service = container.read(playbackStartupAdServiceProvider);
        const auto outcome = testing::startTask(service->registerChannelOpen(3));
        clock.advance(60s); // the store's own re-runs give up first
        QVERIFY(outcome->finished);
        QVERIFY(outcome->errorAs<std::runtime_error>());
    }
};

QTEST_GUILESS_MAIN(TestPlaybackStartupAdService)
#include "tst_playback_startup_ad_service.moc"
