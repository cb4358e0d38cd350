/*
 * Drives ChannelsListState through containers with overridden providers and a fake clock, so
 * loading, refreshing, favorite toggles and ready-made lists are checked one step at a time. A
 * test fills s_answers, starts the state on its container and advances the clock by 10 ms to let
 * the pending fetch end; the model, the load state and s_fetches then show the result. The answers
 * and the counter are globals, so init() has to clear them between tests. Clock, container and
 * state are declared in that order, so the state is destroyed first and the clock it depends on
 * last.
 */
#include "core/errors/api_exception.h"
#include "features/channels/presentation/channels_list_state.h"
#include "features/channels/presentation/channels_providers.h"
#include "features/favorites/data/favorites_repository_impl.h"
#include "features/favorites/presentation/favorites_controller.h"
#include "support/fake_clock.h"
#include "support/memory_favorites.h"

#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// What the server answers per category (absent = all channels); an absent entry is a failure.
std::map<std::optional<qint64>, std::vector<Channel>> s_answers;
// Counts fetches as they start, so a failed one counts too.
int s_fetches = 0;

// Every fetch takes 10 ms of the fake clock.
ProviderOverride steeredChannels()
{
    return channelsProvider.overrideWith(
        [](Ref ref, const std::optional<qint64> &categoryId) -> QCoro::Task<std::vector<Channel>> {
            ++s_fetches;
            co_await ref.clock().delay(10ms);
            // Looked up after the wait: an answer set while a fetch is pending is the one that
            // fetch returns.
            const auto it = s_answers.find(categoryId);
            if (it == s_answers.end())
                throw ApiException(QStringLiteral("The catalogue is offline."));
            // A copy: QCoro 0.8 moves from a non-const lvalue given to co_return.
            co_return std::vector<Channel>(it->second);
        });
}

// Hands the same object to each build of the provider, so a test can change what is stored, break
// it or read its fetch count while the container uses it.
ProviderOverride favoritesIn(const std::shared_ptr<MemoryFavorites> &favorites)
{
    return favoritesRepositoryProvider.overrideWith(
        [favorites](const Ref &) { return std::shared_ptr<FavoritesRepository>(favorites); });
}

// Reads the flags through the model's role, in row order, as a view would.
QList<bool> favoriteFlags(const ChannelListModel &model)
{
    QList<bool> flags;
    for (int row = 0; row < model.rowCount(); ++row)
        flags.append(model.data(model.index(row), ChannelListModel::IsFavoriteRole).toBool());
    return flags;
}

// Ids follow the position, because the size is read before the channel is appended: {"Arte",
// "Euronews"} gets 1 and 2. Two lists that begin with the same names therefore agree on those ids.
std::vector<Channel> channels(std::initializer_list<const char *> names)
{
    std::vector<Channel> list;
    for (const char *name : names)
        list.emplace_back(Channel::Fields{.id = qint64(list.size() + 1), .name = QString::fromUtf8(name)});
    return list;
}

// Names of the rows left after the search, in row order.
QStringList shownNames(const ChannelListModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.data(model.index(row), ChannelListModel::NameRole).toString());
    return names;
}

} // namespace

class TestChannelsListState : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function. Without it, an answer left by an earlier test
    // would turn an expected failure into a success, and the fetch counts would add up.
    void init()
    {
        s_answers.clear();
        s_fetches = 0;
    }

    void loadsTheCategoryIntoTheModel()
    {
        testing::FakeClock clock;
        ProviderContainer container({steeredChannels()}, clock);
        s_answers[7] = channels({"Arte", "Euronews"});
        s_answers[std::nullopt] = channels({"Arte", "Euronews", "France 24"});

        ChannelsListState state;
        state.setCategoryId(7);
        // Set before start(), so the first list to arrive must already be filtered; the match
        // ignores case.
        state.model()->setQuery(QStringLiteral("EURO"));
        state.start(container);
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Loading);
        QCOMPARE(state.model()->count(), 0);
        // A screen that sees the data status finds the list already in the model (no empty panel between).
        int countAtData = -1;
        // Keeps the count of the first data signal only; -1 means that none has come yet.
        connect(state.loadState(), &LoadStateHandle::statusChanged, this, [&]() {
            if (state.loadState()->status() == LoadStateHandle::Status::Data && countAtData < 0)
                countAtData = state.model()->count();
        });
        clock.advance(10ms);
        // 1 is the filtered row; 0 would mean that the status changed before the model was filled.
        QCOMPARE(countAtData, 1);
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Data);
        // The load state's value counts the loaded channels (2), not the rows that pass the search
        // (1).
        QCOMPARE(state.loadState()->value(), QVariant(qsizetype(2)));
        QCOMPARE(shownNames(*state.model()), QStringList{QStringLiteral("Euronews")});

        // Null means every channel; the search stays.
        state.setCategoryId(QVariant::fromValue(nullptr));
        QCOMPARE(state.categoryId(), QVariant());
        // The list of category 7 is dropped at once and not shown under the new category.
        QCOMPARE(state.model()->count(), 0);
        clock.advance(10ms);
        QCOMPARE(shownNames(*state.model()), QStringList{QStringLiteral("Euronews")});

        // A list already loaded shows at once.
        state.setCategoryId(7);
        // No clock step since the switch: the container still holds the result for category 7. The
        // two fetches below are one for 7 and one for all channels.
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Data);
        QCOMPARE(state.model()->count(), 1);
        QCOMPARE(s_fetches, 2);
    }

    void refreshKeepsTheListUntilTheNewOneArrives()
    {
        testing::FakeClock clock;
        ProviderContainer container({steeredChannels()}, clock);
        s_answers[std::nullopt] = channels({"Arte", "Euronews"});
        ChannelsListState state;
        state.start(container);
        clock.advance(10ms);
        const auto firstList = state.model()->channels();

        s_answers[std::nullopt] = channels({"Arte", "Euronews", "France 24"});
        state.refresh();
        QVERIFY(state.loadState()->isRefreshing());
        // The new answer is 10 ms away, so the old list has to stay on screen.
        QCOMPARE(state.model()->channels(), firstList);
        clock.advance(10ms);
        QCOMPARE(state.model()->count(), 3);
        QCOMPARE(s_fetches, 2);

        // A failed refresh shows its error over the list it keeps; Retry brings a new one.
        s_answers.clear();
        // With no answers left, the fetch throws when its wait ends.
        state.refresh();
        clock.advance(60s); // every automatic re-run fails too
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Error);
        QCOMPARE(state.loadState()->errorMessage(), QStringLiteral("The catalogue is offline."));
        // The three channels of the last successful load outlive the error.
        QCOMPARE(state.model()->count(), 3);
        s_answers[std::nullopt] = channels({"Arte"});
        state.refresh();
        clock.advance(10ms);
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Data);
        QCOMPARE(shownNames(*state.model()), QStringList{QStringLiteral("Arte")});
    }

    // Two states share one container but watch different categories. Refreshing one must raise the
    // count from 2 to 3; 4 would mean that the other list was fetched as well.
    void refreshFetchesOnlyItsOwnCategory()
    {
        testing::FakeClock clock;
        ProviderContainer container({steeredChannels()}, clock);
        s_answers[std::nullopt] = channels({"Arte"});
        s_answers[3] = channels({"Euronews"});
        ChannelsListState all;
        ChannelsListState news;
        news.setCategoryId(3);
        all.start(container);
        news.start(container);
        clock.advance(10ms);
        QCOMPARE(s_fetches, 2);
        news.refresh();
        clock.advance(10ms);
        QCOMPARE(s_fetches, 3);
        QVERIFY(!all.loadState()->isRefreshing());
    }

    // The cards follow the favorite ids as toggles change them; a failed toggle is reported and undone.
    void togglesFavoritesAndReportsFailures()
    {
        testing::FakeClock clock;
        auto favorites = std::make_shared<MemoryFavorites>();
        // Index 1 is Euronews with id 2, the id it also has in the server's answer below; that
        // shared id is what marks the second card.
        favorites->stored = {channels({"Arte", "Euronews"})[1].copyWith(true)};
        ProviderContainer container({steeredChannels(), favoritesIn(favorites), favoritesOfChannels()}, clock);
        s_answers[std::nullopt] = channels({"Arte", "Euronews", "France 24"});
        ChannelsListState state;
        QSignalSpy failures(&state, &ChannelsListState::favoriteToggleFailed);
        state.start(container);
        clock.advance(10ms);
        QCOMPARE(favoriteFlags(*state.model()), (QList<bool>{false, true, false}));

        state.toggleFavorite(3);
        // A step of 0 ms is enough: a toggle shows without waiting for the channels to be fetched
        // again.
        clock.advance(0ms);
        QCOMPARE(favoriteFlags(*state.model()), (QList<bool>{false, true, true}));
        // Channel 2 is already a favorite, so the same call now removes it.
        state.toggleFavorite(2);
        clock.advance(0ms);
        QCOMPARE(favoriteFlags(*state.model()), (QList<bool>{false, false, true}));
        QVERIFY(failures.isEmpty());

        favorites->broken = true;
        state.toggleFavorite(1);
        clock.advance(0ms);
        QCOMPARE(failures.size(), 1);
        // The signal's first argument is the id of the channel whose toggle failed.
        QCOMPARE(failures.first().first().toLongLong(), 1);
        QCOMPARE(favoriteFlags(*state.model()), (QList<bool>{false, false, true}));

        // An id that is not in the list changes nothing.
        state.toggleFavorite(99);
        clock.advance(0ms);
        // Still the one failure from before: an unknown id is not reported either. The store holds
        // channel 3 alone, since 2 was removed and adding 1 failed.
        QCOMPARE(failures.size(), 1);
        QCOMPARE(favorites->stored.size(), std::size_t(1));
    }

    // Pull-to-refresh reloads the favorites with the list; Retry, through the load state, the list alone.
    void refreshReloadsTheFavorites()
    {
        testing::FakeClock clock;
        auto favorites = std::make_shared<MemoryFavorites>();
        ProviderContainer container({steeredChannels(), favoritesIn(favorites), favoritesOfChannels()}, clock);
        s_answers[std::nullopt] = channels({"Arte", "Euronews"});
        ChannelsListState state;
        state.start(container);
        clock.advance(10ms);
        QCOMPARE(favorites->fetches, 1);

        // Changes the store without telling the controller, so the new flag can appear only if the
        // favorites are read again.
        favorites->stored = {channels({"Arte"})[0].copyWith(true)};
        state.refresh();
        clock.advance(10ms);
        QCOMPARE(s_fetches, 2);
        QCOMPARE(favorites->fetches, 2);
        QCOMPARE(favoriteFlags(*state.model()), (QList<bool>{true, false}));

        // The channel fetches go from 2 to 3 while the favorites stay at 2 reads.
        state.loadState()->retry();
        clock.advance(10ms);
        QCOMPARE(s_fetches, 3);
        QCOMPARE(favorites->fetches, 2);
    }

    // A ready list shows as it is: no fetch, no load state, no refresh; a new list replaces it, and taking it
    // away goes back to the provider.
    void showsAGivenList()
    {
        testing::FakeClock clock;
        const auto favorites = std::make_shared<MemoryFavorites>();
        ProviderContainer container({steeredChannels(), favoritesIn(favorites), favoritesOfChannels()}, clock);
        s_answers[std::nullopt] = channels({"France 24"});
        // Wraps the list in a QVariant holding the shared pointer type that setChannels() takes.
        const auto given = [](std::initializer_list<const char *> names) {
            return QVariant::fromValue(
                ChannelSearchIndex::Channels(std::make_shared<std::vector<Channel>>(channels(names))));
        };

        ChannelsListState state;
        QSignalSpy changes(&state, &ChannelsListState::channelsChanged);
        // Given before start(), so that starting finds a list and has no reason to fetch.
        state.setChannels(given({"Arte", "Euronews"}));
        state.start(container);
        QVERIFY(!state.refreshable());
        QCOMPARE(state.loadState(), nullptr);
        QCOMPARE(shownNames(*state.model()), (QStringList{QStringLiteral("Arte"), QStringLiteral("Euronews")}));
        // Its channels are the ones a card toggles.
        state.toggleFavorite(2);
        clock.advance(10ms);
        QCOMPARE(favorites->stored.size(), 1U);
        QCOMPARE(favorites->stored.front().name(), QStringLiteral("Euronews"));
        state.refresh();
        // Long enough for a fetch to finish, had the refresh begun one; the count of 0 covers
        // start, toggle and refresh together.
        clock.advance(10ms);
        QCOMPARE(s_fetches, 0);

        state.setChannels(given({"Arte"}));
        QCOMPARE(shownNames(*state.model()), QStringList{QStringLiteral("Arte")});
        // One signal for each of the two lists given so far.
        QCOMPARE(changes.count(), 2);

        // An invalid QVariant takes the list away. The model is empty until the provider's own
        // fetch ends 10 ms later.
        state.setChannels(QVariant());
        QVERIFY(state.refreshable());
        QVERIFY(state.loadState());
        QCOMPARE(state.model()->count(), 0);
        clock.advance(10ms);
        QCOMPARE(shownNames(*state.model()), QStringList{QStringLiteral("France 24")});
    }
};

// Runs without a GUI application, as the model and state are tested with no window.
QTEST_GUILESS_MAIN(TestChannelsListState)
#include "tst_channels_list_state.moc"
