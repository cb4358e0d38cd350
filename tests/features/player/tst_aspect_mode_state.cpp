/*
 * Checks how AspectModeState picks, draws and remembers a picture mode per channel, using a fake
 * player that records the mode it is given. A test builds a container over a preference store,
 * starts a state on a channel and then steps through modes or switches channel or player. A
 * restart is imitated by a new container over the same file. Two kinds of time are involved: the
 * fake clock drives the note and the slow store, while QTest::qWait and the QTRY macros turn the
 * real event loop so that reads and saves can finish.
 */
#include "features/player/data/channel_aspect_modes.h"
#include "features/player/presentation/aspect_mode_state.h"
#include "support/fake_clock.h"
#include "support/fake_video_player.h"
#include "support/preferences_override.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kestrel;
using kestrel::testing::FakeVideoPlayer;

namespace {

// The address merely satisfies the constructor; the tests look at the player's aspectMode alone.
std::unique_ptr<FakeVideoPlayer> makePlayer()
{
    return std::make_unique<FakeVideoPlayer>(QUrl(u"https://cdn.example/live.ts"_qs), VideoFormatHint::None,
                                             VideoHttpHeaders{});
}

} // namespace

class TestAspectModeState : public QObject
{
    Q_OBJECT

    testing::FakeClock _clock;
    // Removed from disk together with the test object.
    QTemporaryDir _folder;

    // A player screen's state over the store, on channel, drawing player; started as QML starts it.
    std::unique_ptr<AspectModeState> stateOn(ProviderContainer &container, qint64 channel, VideoPlayer *player)
    {
        // Channel and player are in place before start(), so the state begins with both known.
        auto state = std::make_unique<AspectModeState>();
        state->setChannelId(channel);
        state->setPlayer(player);
        state->start(container);
        return state;
    }

    // A fresh container shares nothing with an earlier one except the store behind the override.
    // The clock is the test object's and is not reset between tests.
    std::unique_ptr<ProviderContainer> containerOver(ProviderOverride preferences)
    {
        return std::make_unique<ProviderContainer>(std::vector{std::move(preferences)}, _clock);
    }

private slots:
    void theChoiceIsDrawnAndKeptPerChannelAcrossARestart()
    {
        const QString file = _folder.filePath(u"preferences.ini"_qs);
        {
            const auto container = containerOver(testing::preferencesAt(file));
            const auto player = makePlayer();
            const auto state = stateOn(*container, 3, player.get());
            QCOMPARE(player->aspectMode, VideoAspectMode::fit);
            QCOMPARE(state->modeName(), u"Fit"_qs);

            // The modes go round from fit to fill to zoom and back to fit, so two steps from fit
            // give zoom.
            state->selectNextMode();
            state->selectNextMode();
            QCOMPARE(state->mode(), VideoAspectMode::zoom);
            QCOMPARE(player->aspectMode, VideoAspectMode::zoom);
            QCOMPARE(state->note(), u"Picture: Zoom"_qs);

            // Another channel has its own mode; the picture drawn follows at once.
            state->setChannelId(4);
            QTRY_COMPARE(player->aspectMode, VideoAspectMode::fit);
            state->selectNextMode();
            QCOMPARE(player->aspectMode, VideoAspectMode::fill);
            // A new player of the same channel is drawn in its mode.
            const auto next = makePlayer();
            // Setting the player is enough to draw the mode; no new choice is made.
            state->setPlayer(next.get());
            QCOMPARE(next->aspectMode, VideoAspectMode::fill);
            QTest::qWait(0); // the saves go out
        }

        const auto container = containerOver(testing::preferencesAt(file));
        const auto player = makePlayer();
        const auto state = stateOn(*container, 3, player.get());
        // The stored mode arrives after start(), hence the retrying compare.
        QTRY_COMPARE(state->mode(), VideoAspectMode::zoom);
        QCOMPARE(player->aspectMode, VideoAspectMode::zoom);
        QCOMPARE(state->note(), QString()); // read back, not chosen: nothing to announce
        state->setChannelId(4);
        QTRY_COMPARE(player->aspectMode, VideoAspectMode::fill);
        // Channel 5 has no stored choice, so it must fall back to fit and not keep the fill of
        // channel 4.
        state->setChannelId(5);
        QTRY_COMPARE(player->aspectMode, VideoAspectMode::fit);

        // Back to fit on channel 4 stands after another restart too.
        state->setChannelId(4);
        QTRY_COMPARE(state->mode(), VideoAspectMode::fill);
        // Two steps from fill: zoom, then fit.
        state->selectNextMode();
        state->selectNextMode();
        QCOMPARE(state->mode(), VideoAspectMode::fit);
        // Lets the save reach the file before the next container reads it.
        QTest::qWait(0);
        const auto again = containerOver(testing::preferencesAt(file));
        const auto reread = stateOn(*again, 4, nullptr);
        // A plain wait, because fit is also the mode a state starts with: a retrying compare would
        // pass before the file was read. Had the return to fit not been saved, the older fill
        // would show up here.
        QTest::qWait(0);
        QCOMPARE(reread->mode(), VideoAspectMode::fit);
    }

    // One run of the test per row. Names match exactly, case included, and a number is not taken
    // as a position in the enum.
    void anUnknownStoredModeReadsAsFit_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<VideoAspectMode>("mode");
        QTest::newRow("zoom") << u"zoom"_qs << VideoAspectMode::zoom;
        QTest::newRow("fill") << u"fill"_qs << VideoAspectMode::fill;
        QTest::newRow("empty") << QString() << VideoAspectMode::fit;
        QTest::newRow("another case") << u"ZOOM"_qs << VideoAspectMode::fit;
        QTest::newRow("garbage") << u"\u0000{stretch"_qs << VideoAspectMode::fit;
        QTest::newRow("a number") << u"2"_qs << VideoAspectMode::fit;
    }

    void anUnknownStoredModeReadsAsFit()
    {
        QFETCH(QString, stored);
        QFETCH(VideoAspectMode, mode);
        const auto store = std::make_shared<testing::MemoryPreferenceStore>();
        // The mode left in the state by an earlier channel is not kept either.
        store->setString(channel_aspect_modes::preferenceKey(8), u"zoom"_qs);
        store->setString(channel_aspect_modes::preferenceKey(9), stored);
        const auto container = containerOver(testing::preferencesFrom(store));
        const auto player = makePlayer();
        const auto state = stateOn(*container, 8, player.get());
        // Zoom must be drawn before the switch, or a later fit could simply be the starting mode.
        QTRY_COMPARE(player->aspectMode, VideoAspectMode::zoom);
        state->setChannelId(9);
        // In the zoom row the expected mode is already drawn, so the event loop is turned once to
        // let channel 9 be read before comparing.
        QTest::qWait(0);
        QCOMPARE(player->aspectMode, mode);
        QCOMPARE(state->mode(), mode);
    }

    void aFailedSaveIsLoggedAndTheChoiceHoldsForTheRun()
    {
        const auto store = std::make_shared<testing::MemoryPreferenceStore>();
        // Makes writing this one key fail.
        store->failingKeys.insert(channel_aspect_modes::preferenceKey(7));
        const auto container = containerOver(testing::preferencesFrom(store));
        const auto player = makePlayer();
        const auto state = stateOn(*container, 7, player.get());
        QTest::qWait(0);

        // Announced before the choice that triggers it; Qt Test fails the test if the warning
        // never comes.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"aspect mode \"fill\" of channel 7 could not be saved"_qs));
        state->selectNextMode();
        QTest::qWait(0);
        QCOMPARE(state->mode(), VideoAspectMode::fill);
        QCOMPARE(player->aspectMode, VideoAspectMode::fill);
        QCOMPARE(state->note(), u"Picture: Fill"_qs);
        // The note lasts for noteDuration of the fake clock and then clears itself, while the mode
        // stays.
        _clock.advance(AspectModeState::noteDuration);
        QCOMPARE(state->note(), QString());
        QVERIFY(store->values.empty());
    }

    // The store holds zoom but opens only after 500 ms. The choice before that steps from the
    // default fit to fill; if the late read won, the player would show zoom.
    void aChoiceMadeWhileTheStoreOpensIsNotUndone()
    {
        const auto store = std::make_shared<testing::MemoryPreferenceStore>();
        store->setString(channel_aspect_modes::preferenceKey(6), u"zoom"_qs);
        testing::FakeClock &clock = _clock;
        const auto container = containerOver(sharedPreferencesProvider.overrideWith(
            [store, &clock](Ref) -> QCoro::Task<std::shared_ptr<PreferenceStore>> {
                co_await clock.delay(Milliseconds(500));
                co_return store;
            }));
        const auto player = makePlayer();
        const auto state = stateOn(*container, 6, player.get());
        state->selectNextMode();
        _clock.advance(Milliseconds(500));
        // Gives the save, held up until the store is open, a turn of the event loop to go out.
        QTest::qWait(0);
        QCOMPARE(player->aspectMode, VideoAspectMode::fill);
        // The early choice also replaces the stored zoom, so it would survive a restart.
        QCOMPARE(store->getString(channel_aspect_modes::preferenceKey(6)).value_or(QString()), u"fill"_qs);
    }
};

QTEST_MAIN(TestAspectModeState)
#include "tst_aspect_mode_state.moc"
