/*
 * Tests the state behind the channel details page: the text and favorite mark it derives, when it
 * fetches, and how playing and going back move the router. Two static helpers are checked from
 * tables; the other tests run a state on a container whose channel fetch, favorites store, routes
 * and start location are replaced. A test fills the shared record, gives the state a channel id,
 * starts it and advances the fake clock by 10 ms to let the record arrive. Until then the page has
 * no name and playing does nothing.
 */
#include "core/router/app_router.h"
#include "features/channels/presentation/channel_details_state.h"
#include "features/channels/presentation/channels_providers.h"
#include "features/favorites/data/favorites_repository_impl.h"
#include "features/favorites/presentation/favorites_controller.h"
#include "support/fake_clock.h"
#include "support/memory_favorites.h"

#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;

// Lets the test table hold an optional string, so that "no text" stays distinct from an empty one.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Taken from the app's strings, so a rewording does not break the test.
const QString notReady = AppStrings::fromLanguage(AppLanguage::en).unavailableChannelDescription();

// Channel 7 as the server records it; every fetch takes 10 ms of the fake clock. The ids fetched, in order.
Channel::Fields s_record;
// Static, so ids from earlier tests stay in it; a test that compares it clears it first.
QList<qint64> s_fetched;

// The test keeps the same shared store that the repository provider returns, so it can inspect
// what was saved or make writes fail midway.
std::vector<ProviderOverride> overrides(const std::shared_ptr<MemoryFavorites> &favorites)
{
    return {
        channelProvider.overrideWith([](Ref ref, const qint64 &id) -> QCoro::Task<Channel> {
            // Recorded before the delay, so a fetch is visible as soon as it starts, without
            // advancing the clock.
            s_fetched.append(id);
            co_await ref.clock().delay(10ms);
            Channel::Fields fields = s_record;
            // The requested id overwrites the one in the record, so a single record can answer for
            // any channel.
            fields.id = id;
            co_return Channel(fields);
        }),
        favoritesRepositoryProvider.overrideWith(
            [favorites](const Ref &) { return std::shared_ptr<FavoritesRepository>(favorites); }),
        favoritesOfChannels(),
        routeTableProvider.overrideWithValue(RouteTable{{QStringLiteral("/home"), {}},
                                                        {QStringLiteral("/channels/:channelId"), {}},
                                                        {QStringLiteral("/player/:channelId"), {}}}),
        initialLocationProvider.overrideWithValue(QStringLiteral("/home")),
    };
}

// Lists the stack from the bottom page to the top one, the order in which the expected stacks are
// written.
QStringList locations(const AppRouter &router)
{
    QStringList list;
    for (const RouteMatch &page : router.stack())
        list.append(page.location);
    return list;
}

} // namespace

class TestChannelDetailsState : public QObject
{
    Q_OBJECT

private slots:
    void description_data()
    {
        QTest::addColumn<std::optional<QString>>("description");
        QTest::addColumn<bool>("isPlayable");
        QTest::addColumn<QString>("shown");
        // A description of its own wins even when the channel is not playable; the fallback text
        // is for channels that have none.
        QTest::newRow("own text") << std::optional(QStringLiteral("News all day")) << false << "News all day";
        QTest::newRow("not playable, no text") << std::optional<QString>() << false << notReady;
        // A playable channel without a description shows nothing, since the fallback text would be
        // untrue for it.
        QTest::newRow("playable, no text") << std::optional<QString>() << true << QString();
    }
    void description()
    {
        QFETCH(std::optional<QString>, description);
        QFETCH(bool, isPlayable);
        QFETCH(QString, shown);
        const Channel channel(Channel::Fields{.id = 1, .description = description, .isPlayable = isPlayable});
        QCOMPARE(ChannelDetailsState::descriptionOf(channel, AppStrings::fromLanguage(AppLanguage::en)), shown);
    }

    void isFavorite_data()
    {
        // Either source is enough to mark the channel: the server's record or the set kept
        // locally.
        QTest::addColumn<bool>("recordSays");
        QTest::addColumn<bool>("localSetHolds");
        QTest::addColumn<bool>("isFavorite");
        QTest::newRow("neither") << false << false << false;
        QTest::newRow("record only") << true << false << true;
        QTest::newRow("local set only") << false << true << true;
    }
    void isFavorite()
    {
        QFETCH(bool, recordSays);
        QFETCH(bool, localSetHolds);
        QFETCH(bool, isFavorite);
        const Channel channel(Channel::Fields{.id = 7, .isFavorite = recordSays});
        // Id 3 is in both sets, so a check for a non-empty set instead of this channel's id would
        // fail the "neither" row.
        const QSet<qint64> ids = localSetHolds ? QSet<qint64>{3, 7} : QSet<qint64>{3};
        QCOMPARE(ChannelDetailsState::isFavoriteOf(channel, ids), isFavorite);
    }

    // A page started before its channel is known asks for nothing until it is.
    void asksOnlyForTheChannelItIsGiven()
    {
        testing::FakeClock clock;
        ProviderContainer container(overrides(std::make_shared<MemoryFavorites>()), clock);
        s_fetched.clear();

        ChannelDetailsState state;
        state.start(container);
        // Gives a wrongly started fetch the time to show up before the list is checked.
        clock.advance(10ms);
        QVERIFY(s_fetched.isEmpty());
        state.setChannelId(7);
        // Setting the id on a running state starts the fetch at once, and exactly one.
        QCOMPARE(s_fetched, QList<qint64>{7});
    }

    // The page's fields appear with the loaded record, and its favorite mark follows the local favorites.
    void followsTheRecordAndTheFavorites()
    {
        testing::FakeClock clock;
        const auto favorites = std::make_shared<MemoryFavorites>();
        ProviderContainer container(overrides(favorites), clock);
        // Fields left out keep their defaults, which the checks below rely on: the channel is
        // playable and has no logo. Being live is switched off explicitly so that the value must
        // come from the record.
        s_record = {.name = QStringLiteral("Arte"), .categoryName = QStringLiteral("Culture"), .isLive = false};

        ChannelDetailsState state;
        // Here the id is set before the start, the reverse of the test above; both orders have to
        // lead to a fetch.
        state.setChannelId(7);
        state.start(container);
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Loading);
        QCOMPARE(state.name(), QString());
        clock.advance(10ms);
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Data);
        QCOMPARE(state.name(), QStringLiteral("Arte"));
        QCOMPARE(state.categoryName(), QStringLiteral("Culture"));
        QCOMPARE(state.logoUrl(), QString());
        QVERIFY(!state.isLive());
        QVERIFY(state.isPlayable());
        QVERIFY(!state.isFavorite());

        state.toggleFavorite();
        // An advance of zero lets pending work finish without any fake time passing.
        clock.advance(0ms);
        QVERIFY(state.isFavorite());
        QCOMPARE(favorites->stored.size(), size_t(1));
        state.toggleFavorite();
        clock.advance(0ms);
        QVERIFY(!state.isFavorite());

        // A failed write puts the mark back.
        favorites->broken = true;
        // The mark is off before this toggle and has to be off again after the failed write,
        // although the toggle asked for it to be on.
        state.toggleFavorite();
        clock.advance(0ms);
        QVERIFY(!state.isFavorite());
    }

    // Play opens the player over the page, only for a playable channel; a TV back exit pops the page, or goes
    // home when the page is alone, and happens once per page.
    void playAndLeave_data()
    {
        QTest::addColumn<bool>("isPlayable");
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QStringList>("afterPlay");
        QTest::addColumn<QStringList>("afterBack");
        const QString home = QStringLiteral("/home");
        const QString page = QStringLiteral("/channels/7");
        const QString player = QStringLiteral("/player/7");
        const QString before = QStringLiteral("/channels/3");
        QTest::newRow("pushed, playable") << true << QStringList{home, before, page}
                                          << QStringList{home, before, page, player} << QStringList{home, before};
        QTest::newRow("pushed, not playable")
            << false << QStringList{home, before, page} << QStringList{home, before, page} << QStringList{home, before};
        // With no page beneath it there is nothing to pop to, so back replaces the stack with
        // home.
        QTest::newRow("only location") << false << QStringList{page} << QStringList{page} << QStringList{home};
    }
    void playAndLeave()
    {
        QFETCH(bool, isPlayable);
        QFETCH(QStringList, stack);
        QFETCH(QStringList, afterPlay);
        QFETCH(QStringList, afterBack);
        testing::FakeClock clock;
        ProviderContainer container(overrides(std::make_shared<MemoryFavorites>()), clock);
        s_record = {.name = QStringLiteral("Arte"), .isPlayable = isPlayable};
        // The router belongs to the container, so the reference is valid only while the container
        // lives.
        AppRouter &router = *container.read(appRouterProvider);
        // Going to the first location sets the bottom of the stack and each push adds a page above
        // it. A row with one location pushes nothing.
        router.go(stack.first());
        for (const QString &location : stack.mid(1))
            router.push(location);

        ChannelDetailsState state;
        state.setChannelId(7);
        state.start(container);
        state.play(); // before the record is there: nothing
        QCOMPARE(locations(router), stack);
        clock.advance(10ms);
        state.play();
        QCOMPARE(locations(router), afterPlay);

        // The player is gone again when back reaches the page.
        while (locations(router) != stack)
            router.pop();
        // Asked twice to show that the second request is ignored: from home, channel 3, channel 7
        // the result is home, channel 3. A second pop would leave home alone.
        state.requestTvBack();
        state.requestTvBack();
        QCOMPARE(locations(router), afterBack);
    }
};

QTEST_GUILESS_MAIN(TestChannelDetailsState)
#include "tst_channel_details_state.moc"
