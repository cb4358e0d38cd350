/*
 * Drives PlayerZapState as a viewer would, with keys, typed digits and switches from outside, and
 * checks the playing channel, the router's location and what is shown. Each test builds a Player,
 * whose open() records an optional channel list, pushes the routes and starts the state in a
 * container that runs on a fake clock; press() then hands over one key and returns whether the
 * state took it. Timeouts are checked by moving that clock, often to one millisecond before the
 * limit and then onto it. The last test reaches the same state over D-Bus, through the media
 * session link and the MPRIS service.
 */
#include "core/platform/mpris/mpris_service.h"
#include "core/router/app_router.h"
#include "core/storage/app_language_controller.h"
#include "features/channels/presentation/channels_providers.h"
#include "features/player/presentation/player_media_session_link.h"
#include "features/player/presentation/player_zap_state.h"
#include "support/fake_clock.h"
#include "support/private_session_bus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace kestrel;
using namespace kestrel::testing;
using namespace std::chrono_literals;

namespace {

using Ids = QList<qint64>;

// The catalogue: channels 101 to 106 at numbers 1 to 6; 103 cannot be played.
std::vector<Channel> catalogue()
{
    // No number is set among the fields: the tests expect a channel's place in this list. The
    // unplayable 103 still uses up number 3, so 104 is number 4 and an expected number is the id
    // less 100.
    std::vector<Channel> channels;
    for (qint64 id = 101; id <= 106; ++id)
        channels.emplace_back(Channel::Fields{.id = id,
                                              .name = QStringLiteral("Channel %1").arg(id),
                                              .logoUrl = QStringLiteral("https://logos.example/%1.png").arg(id),
                                              .isPlayable = id != 103});
    return channels;
}

// The catalogue's channels with these ids, in this order: a recorded list.
ChannelLineup::Channels listOf(const Ids &ids)
{
    // Every id must be one of the catalogue's, since the result of the search is dereferenced
    // unchecked. The order of ids is kept, because zapping and the panel follow the recorded order
    // and not the numbers.
    const auto all = catalogue();
    std::vector<Channel> list;
    for (const qint64 id : ids)
        list.push_back(*std::ranges::find(all, id, &Channel::id));
    return std::make_shared<const std::vector<Channel>>(std::move(list));
}

// The player of one channel, pushed over home and that channel's page, with the catalogue loaded.
class Player
{
public:
    explicit Player(AppLanguage language = AppLanguage::en)
    {
        // Built here and not as a plain member because the overrides depend on the language
        // argument. The channels override ignores its optional argument, so any request for
        // channels yields the whole catalogue. The container gets the fake clock, so time passes
        // for the state only when a test advances it.
        container.emplace(
            std::vector<ProviderOverride>{
                channelsProvider.overrideWith([](Ref, const std::optional<qint64> &)
                                                  -> QCoro::Task<std::vector<Channel>> { co_return catalogue(); }),
                resolvedAppLanguageProvider.overrideWithValue(language),
                routeTableProvider.overrideWithValue(RouteTable{{QStringLiteral("/home"), {}},
                                                                {QStringLiteral("/channels/:channelId"), {}},
                                                                {QStringLiteral("/player/:channelId"), {}}}),
                initialLocationProvider.overrideWithValue(QStringLiteral("/home")),
            },
            clock);
        router = container->read(appRouterProvider);
        lineup = container->read(channelLineupProvider);
    }

    // Opens the player of channelId, with the recorded list given (none: nothing recorded).
    void open(qint64 channelId, std::optional<Ids> recorded = std::nullopt)
    {
        // The list is recorded before the state starts, and the channel's own page goes under the
        // player so that Back has somewhere to return to. The id is set before start(), which
        // makes it the first channel and not a switch: no banner shows after open(). Events are
        // processed last, so that work queued while starting can finish before the first key.
        if (recorded)
            lineup->record(listOf(*recorded));
        router->push(QStringLiteral("/channels/%1").arg(channelId));
        router->push(QStringLiteral("/player/%1").arg(channelId));
        state.emplace();
        state->setChannelId(channelId);
        state->start(*container);
        QCoreApplication::processEvents();
    }

    // True means the state used the key, even if nothing changed; false leaves it to the player
    // page. Many tests check this result because the two cases can look alike from the outside.
    bool press(int key) { return state->handleKey(key); }
    void pressAll(const QList<int> &keys)
    {
        for (const int key : keys)
            press(key);
    }
    [[nodiscard]] QString location() const { return router->location(); }
    // Read from the state and not from the router, so a test can check that both agree. An id that
    // is not a number would become 0, which matches no channel.
    [[nodiscard]] qint64 playing() const { return state->channelId().toLongLong(); }

    // Members are destroyed in reverse order, so the order here matters: the state goes first,
    // then the lineup and the router, then the container they were read from, and last the clock
    // that the container was given.
    FakeClock clock;
    std::optional<ProviderContainer> container;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<ChannelLineup> lineup;
    std::optional<PlayerZapState> state;
};

QString playerOf(qint64 id)
{
    return QStringLiteral("/player/%1").arg(id);
}

} // namespace

class TestPlayerZapState : public QObject
{
    Q_OBJECT

private slots:
    void zapKeys_data()
    {
        // QTest checks the type of each streamed value against its column. That is why the ids are
        // written with LL, the keys are cast to int, and the missing list is a typed optional and
        // not a bare nullopt.
        QTest::addColumn<qint64>("start");
        QTest::addColumn<std::optional<Ids>>("recorded");
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("expected");

        const std::optional<Ids> none;
        QTest::newRow("channel down") << 101LL << none << int(Qt::Key_ChannelDown) << 102LL;
        QTest::newRow("page down wraps to the first") << 106LL << none << int(Qt::Key_PageDown) << 101LL;
        QTest::newRow("down") << 104LL << none << int(Qt::Key_Down) << 105LL;
        QTest::newRow("channel up") << 105LL << none << int(Qt::Key_ChannelUp) << 104LL;
        QTest::newRow("page up wraps to the last") << 101LL << none << int(Qt::Key_PageUp) << 106LL;
        // From 104 the channel above is 103; it cannot be played, so the search goes on to 102.
        QTest::newRow("up skips the unplayable") << 104LL << none << int(Qt::Key_Up) << 102LL;
        QTest::newRow("down skips the unplayable") << 102LL << none << int(Qt::Key_Down) << 104LL;
        // A favorites or search list zaps in its own order.
        QTest::newRow("recorded order") << 106LL << std::optional(Ids{104, 106, 101}) << int(Qt::Key_Down) << 101LL;
        QTest::newRow("recorded order wraps back")
            << 104LL << std::optional(Ids{104, 106, 101}) << int(Qt::Key_Up) << 101LL;
        // 102 is not in the list of 105 and 101, so that list gives no place to move from. The
        // catalogue takes over: the next one, 103, is passed over and 104 plays.
        QTest::newRow("recorded list without the playing channel: the catalogue")
            << 102LL << std::optional(Ids{105, 101}) << int(Qt::Key_Down) << 104LL;
        // Down from 102 wraps to 103, which cannot be played, and then comes round to 102 itself.
        // The search has to end there and not run on in circles.
        QTest::newRow("nothing else playable stays")
            << 102LL << std::optional(Ids{103, 102}) << int(Qt::Key_ChannelDown) << 102LL;
        QTest::newRow("alone in its list stays") << 105LL << std::optional(Ids{105}) << int(Qt::Key_Up) << 105LL;
    }
    void zapKeys()
    {
        QFETCH(qint64, start);
        QFETCH(std::optional<Ids>, recorded);
        QFETCH(int, key);
        QFETCH(qint64, expected);

        Player player;
        player.open(start, recorded);
        // The key counts as taken even in the rows where the channel stays the same. Nothing here
        // passes the new route back to the state, so the state must update its own channel along
        // with the location.
        QVERIFY(player.press(key));
        QCOMPARE(player.playing(), expected);
        QCOMPARE(player.location(), playerOf(expected));
        // The banner announces a switch, so it stays hidden when the search ends on the channel it
        // began with.
        QCOMPARE(player.state->bannerVisible(), expected != start);
    }

    // Zapping replaces the player's location: the stack keeps its depth, and Back still leaves to the page
    // the player was opened from.
    void zapsKeepTheStackDepth()
    {
        Player player;
        player.open(101);
        const std::size_t depth = player.router->stack().size();
        // Step by step: 102, then 104 past the unplayable 103, then 105, 106, and back up to 105.
        // Had each step pushed a route, the stack would be five deeper and one pop would show an
        // earlier channel instead of the page.
        player.pressAll({Qt::Key_ChannelDown, Qt::Key_ChannelDown, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up});
        QCOMPARE(player.location(), playerOf(105));
        QCOMPARE(player.router->stack().size(), depth);
        player.router->pop();
        QCOMPARE(player.location(), QStringLiteral("/channels/101"));
    }

    // While another overlay holds the focus, Up, Down and Enter are its own; the channel keys still zap.
    void overlayKeepsTheArrows()
    {
        Player player;
        player.open(101);
        player.state->setOverlayActive(true);
        // False for these three keys lets them travel on to the overlay. Return must not open the
        // channel panel either, and the location must stay as it was.
        QVERIFY(!player.press(Qt::Key_Down));
        QVERIFY(!player.press(Qt::Key_Up));
        QVERIFY(!player.press(Qt::Key_Return));
        QVERIFY(!player.state->panelOpen());
        QCOMPARE(player.location(), playerOf(101));
        QVERIFY(player.press(Qt::Key_ChannelDown));
        QCOMPARE(player.location(), playerOf(102));
        QVERIFY(!player.press(Qt::Key_A));
    }

    void numbers_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter"); // Enter after the digits, else the 1.5 s pause
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QString>("note");

        QTest::newRow("pause") << QList<int>{Qt::Key_4} << "4" << false << 104LL << "";
        QTest::newRow("enter") << QList<int>{Qt::Key_5} << "5" << true << 105LL << "";
        QTest::newRow("leading zero") << QList<int>{Qt::Key_0, Qt::Key_6} << "06" << true << 106LL << "";
        QTest::newRow("the playing channel") << QList<int>{Qt::Key_1} << "1" << true << 101LL << "";
        // A number that matches nothing keeps the playing channel and leaves a note. This row ends
        // by the pause and the next two by Enter, so both ways of finishing a number are shown to
        // give the note.
        QTest::newRow("past the catalogue")
            << QList<int>{Qt::Key_9, Qt::Key_9} << "99" << false << 101LL << "No channel 99";
        QTest::newRow("zero") << QList<int>{Qt::Key_0} << "0" << true << 101LL << "No channel 0";
        // Number 3 does belong to a channel, 103, but as it cannot be played the note is the same
        // as for a number not in the catalogue.
        QTest::newRow("not playable") << QList<int>{Qt::Key_3} << "3" << true << 101LL << "No channel 3";
        // The fifth digit is taken but not added. It still renews the wait: the fourth is typed at
        // 3 s and would run out at 4.5 s, yet 1234 still stands at 5 s, one second after the
        // fifth.
        QTest::newRow("at most four digits") << QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5}
                                             << "1234" << false << 101LL << "No channel 1234";
    }
    void numbers()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(qint64, expected);
        QFETCH(QString, note);

        Player player;
        player.open(101);
        // Each digit waits 1.5 s anew.
        for (const int key : keys) {
            QVERIFY(player.press(key));
            player.clock.advance(1000ms);
        }
        QCOMPARE(player.state->typedNumber(), typed);
        QCOMPARE(player.location(), playerOf(101));
        if (enter) {
            QVERIFY(player.press(Qt::Key_Enter));
        } else {
            // One second has already passed since the last digit, so 499 ms more makes 1499 and
            // the number must still stand. The final millisecond completes 1.5 s and commits it.
            player.clock.advance(499ms);
            QCOMPARE(player.state->typedNumber(), typed);
            player.clock.advance(1ms);
        }
        QCOMPARE(player.state->typedNumber(), QString());
        QCOMPARE(player.location(), playerOf(expected));
        QCOMPARE(player.state->note(), note);
        // Typing the number of the playing channel brings neither a banner nor a note, as the row
        // for number 1 shows.
        QCOMPARE(player.state->bannerVisible(), expected != 101);
        // The note stays 3 s.
        player.clock.advance(2999ms);
        QCOMPARE(player.state->note(), note);
        player.clock.advance(1ms);
        QCOMPARE(player.state->note(), QString());
    }

    void noteInTheInterfaceLanguage()
    {
        Player player(AppLanguage::fr);
        player.open(101);
        player.pressAll({Qt::Key_8, Qt::Key_Select});
        QCOMPARE(player.state->note(), QStringLiteral("Aucune chaîne 8"));
    }

    // Back drops a number being typed; with nothing typed the player gets it.
    void backDropsTheTypedNumber()
    {
        Player player;
        player.open(101);
        player.press(Qt::Key_2);
        QVERIFY(player.press(Qt::Key_Back));
        QCOMPARE(player.state->typedNumber(), QString());
        // Well past the 1.5 s pause: had Back only cleared the text and left the wait running, a
        // late commit could still switch the channel.
        player.clock.advance(5s);
        QCOMPARE(player.location(), playerOf(101));
        QVERIFY(!player.press(Qt::Key_Escape));
    }

    // L toggles between the playing channel and the one before, also from a player page built anew.
    void lastChannel()
    {
        Player player;
        player.open(102);
        // No channel has played before 102, so L has nothing to go back to and is not taken.
        QVERIFY(!player.press(Qt::Key_L));
        QCOMPARE(player.location(), playerOf(102));

        player.pressAll({Qt::Key_5, Qt::Key_Return});
        QCOMPARE(player.location(), playerOf(105));
        QVERIFY(player.press(Qt::Key_L));
        QCOMPARE(player.location(), playerOf(102));
        QVERIFY(player.press(Qt::Key_L));
        QCOMPARE(player.location(), playerOf(105));

        // Leaving and opening another channel: the one before is the one left.
        player.router->pop();
        player.router->pop();
        player.open(101);
        QVERIFY(player.press(Qt::Key_L));
        QCOMPARE(player.location(), playerOf(105));
    }

    // A switch made elsewhere (the route changing under the page) counts as one too.
    void switchFromOutside()
    {
        Player player;
        player.open(101);
        QVERIFY(!player.state->bannerVisible());
        QSignalSpy playing(&*player.state, &PlayerZapState::playingChanged);
        // The same call as in open(), but on a state already started. Now it is a switch: the
        // banner appears, the number follows to 4 and 101 becomes the channel that L returns to.
        player.state->setChannelId(104);
        QVERIFY(player.state->bannerVisible());
        QCOMPARE(player.state->channelNumber(), 4);
        QVERIFY(!playing.isEmpty());
        QVERIFY(player.press(Qt::Key_L));
        QCOMPARE(player.location(), playerOf(101));
    }

    // After each switch the banner shows the playing channel for 3 s; another switch starts it again.
    void banner()
    {
        Player player;
        player.open(101);
        QCOMPARE(player.state->channelNumber(), 1);
        QVERIFY(!player.state->bannerVisible());

        player.press(Qt::Key_ChannelDown);
        QVERIFY(player.state->bannerVisible());
        QCOMPARE(player.state->channelNumber(), 2);
        QCOMPARE(player.state->channelName(), QStringLiteral("Channel 102"));
        QCOMPARE(player.state->channelLogoUrl(), QStringLiteral("https://logos.example/102.png"));
        player.clock.advance(2s);
        player.press(Qt::Key_ChannelDown);
        QCOMPARE(player.state->channelNumber(), 4);
        // This is 4999 ms after the first switch and 2999 ms after the second. The banner would be
        // gone by now if the second switch had not restarted its 3 s.
        player.clock.advance(2999ms);
        QVERIFY(player.state->bannerVisible());
        player.clock.advance(1ms);
        QVERIFY(!player.state->bannerVisible());
    }

    // The list: Enter opens it on the playing channel; Up and Down move in it (no zap), Enter switches to
    // the current row and closes it.
    void panelSwitches()
    {
        Player player;
        player.open(104, Ids{106, 104, 103, 101});
        QVERIFY(player.press(Qt::Key_Return));
        QVERIFY(player.state->panelOpen());
        QCOMPARE(player.state->panelIndex(), 1);

        // The reference is used again after the panel has closed and reopened, so the model must
        // be one lasting object that is refilled and not a new one for each opening.
        const ZapChannelListModel &model = *player.state->panelModel();
        QCOMPARE(model.rowCount(), 4);
        const auto row = [&](int r, ZapChannelListModel::Role role) { return model.data(model.index(r), role); };
        // The number comes from the catalogue and not from the row: 106 stands first in this list
        // but is still number 6.
        QCOMPARE(row(0, ZapChannelListModel::NumberRole), QVariant(6));
        QCOMPARE(row(0, ZapChannelListModel::NameRole), QVariant(QStringLiteral("Channel 106")));
        QCOMPARE(row(0, ZapChannelListModel::LogoUrlRole), QVariant(QStringLiteral("https://logos.example/106.png")));
        QCOMPARE(row(1, ZapChannelListModel::PlayingRole), QVariant(true));
        QCOMPARE(row(0, ZapChannelListModel::PlayingRole), QVariant(false));
        QCOMPARE(row(2, ZapChannelListModel::PlayableRole), QVariant(false));

        // Up and Down move, and stop at the ends.
        player.pressAll({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
        // The list has four rows, so from row 1 three steps down give 2, 3 and 3 again. Unlike
        // zapping, the panel does not wrap. Unplayable rows are not skipped either: going up twice
        // passes row 2, which holds 103.
        QCOMPARE(player.state->panelIndex(), 3);
        player.pressAll({Qt::Key_Up, Qt::Key_Up});
        QCOMPARE(player.state->panelIndex(), 1);
        QCOMPARE(player.location(), playerOf(104));

        // An unplayable row takes no Enter.
        player.press(Qt::Key_Down);
        // Enter is taken, so it does not reach the player page, but on row 2 with channel 103 it
        // neither switches nor closes the panel.
        QVERIFY(player.press(Qt::Key_Enter));
        QVERIFY(player.state->panelOpen());
        QCOMPARE(player.location(), playerOf(104));

        player.pressAll({Qt::Key_Up, Qt::Key_Up, Qt::Key_Enter});
        QVERIFY(!player.state->panelOpen());
        QCOMPARE(player.location(), playerOf(106));
        QVERIFY(player.state->bannerVisible());

        // Opened again, it stands on the new channel, marked as playing.
        player.press(Qt::Key_Enter);
        QCOMPARE(player.state->panelIndex(), 0);
        QCOMPARE(row(0, ZapChannelListModel::PlayingRole), QVariant(true));
        QCOMPARE(row(1, ZapChannelListModel::PlayingRole), QVariant(false));

        // A tap on a row switches too.
        player.state->activateRow(3);
        QVERIFY(!player.state->panelOpen());
        QCOMPARE(player.location(), playerOf(101));
    }

    void panelCloses_data()
    {
        QTest::addColumn<int>("key"); // 0: no key
        QTest::addColumn<int>("after"); // ms

        QTest::newRow("back") << int(Qt::Key_Back) << 0;
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0;
        QTest::newRow("5 s without a key") << 0 << 5000;
    }
    void panelCloses()
    {
        QFETCH(int, key);
        QFETCH(int, after);

        Player player;
        player.open(102);
        player.press(Qt::Key_Select);
        // Each key keeps it open another 5 s.
        player.clock.advance(4s);
        player.press(Qt::Key_Down);
        // By now 8999 ms have passed since the panel opened, but only 4999 since Down. It is still
        // open only because that key restarted the 5 s.
        player.clock.advance(4999ms);
        QVERIFY(player.state->panelOpen());
        if (key)
            QVERIFY(player.press(key));
        // With a key the panel must be closed at once, so no time is added. Without one, the 5000
        // ms go past the single millisecond that was left.
        player.clock.advance(Milliseconds(after));
        QVERIFY(!player.state->panelOpen());
        QCOMPARE(player.location(), playerOf(102));
        // Closed, Back is the player's again.
        QVERIFY(!player.press(Qt::Key_Back));
    }

    // The desktop's media controls, over D-Bus on a bus of the test's own: Next and Previous switch like
    // Channel Down and Up, and the metadata follows the playing channel.
    void mediaControlsSwitchChannels()
    {
        // Declared first so that it is destroyed last: the service, the link and the player are
        // gone before the bus they talk over is taken down.
        PrivateSessionBus bus;
        const QString failure = bus.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        Player player;
        player.open(102, Ids{105, 102, 103, 101});
        PlayerMediaSessionLink link;
        link.setZap(&*player.state);
        link.start(*player.container);
        const MprisService service(player.container->read(mediaSessionProvider),
                                   bus.connect(QStringLiteral("application")),
                                   MprisIdentity{QStringLiteral("Kestrel TV"), QStringLiteral("kestrel")});
        QDBusConnection desktop = bus.connect(QStringLiteral("desktop"));
        const auto call = [&](const QString &interface, const QString &method, const QVariantList &arguments) {
            QDBusMessage message
                = QDBusMessage::createMethodCall(QString::fromLatin1(MprisService::busName),
                                                 QString::fromLatin1(MprisService::objectPath), interface, method);
            message.setArguments(arguments);
            // The caller and the service live in the same thread. BlockWithGui runs an event loop
            // while it waits for the reply; a plain blocking call would keep the service from
            // answering at all.
            return desktop.call(message, QDBus::BlockWithGui);
        };
        const auto playerCall = [&](const QString &method) {
            return call(QStringLiteral("org.mpris.MediaPlayer2.Player"), method, {}).type();
        };
        const auto title = [&]() {
            const QDBusMessage reply
                = call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                       {QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Metadata")});
            // Get returns the property wrapped in a D-Bus variant, and a map inside it arrives
            // still marshalled as a QDBusArgument. The cast unpacks it before the title can be
            // looked up.
            const auto metadata = qdbus_cast<QVariantMap>(
                reply.arguments().value(0).value<QDBusVariant>().variant().value<QDBusArgument>());
            return metadata.value(QStringLiteral("xesam:title")).toString();
        };

        QCOMPARE(title(), QStringLiteral("Channel 102"));
        QCOMPARE(playerCall(QStringLiteral("Next")), QDBusMessage::ReplyMessage);
        QCOMPARE(player.location(), playerOf(101)); // past 103, which cannot be played
        QCOMPARE(title(), QStringLiteral("Channel 101"));
        QCOMPARE(playerCall(QStringLiteral("Next")), QDBusMessage::ReplyMessage);
        QCOMPARE(player.location(), playerOf(105)); // wrapped
        // Previous from 105, the first in the recorded list, wraps back to 101, the last.
        QCOMPARE(playerCall(QStringLiteral("Previous")), QDBusMessage::ReplyMessage);
        QCOMPARE(player.location(), playerOf(101));
        // Home, the channel's page and one player: switching from the desktop replaces the
        // location just as the keys do.
        QCOMPARE(player.router->stack().size(), 3u);

        // With the zapping state gone, Next switches nothing.
        player.state.reset();
        // The link was given only the address of the state, so it must notice that the object is
        // gone. The call is still answered with a normal reply and not an error.
        QCOMPARE(playerCall(QStringLiteral("Next")), QDBusMessage::ReplyMessage);
        QCOMPARE(player.location(), playerOf(101));
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPlayerZapState)
#include "tst_player_zap_state.moc"
