/*
 * Checks the favorites repository, the controller above it and the derived id set by running them
 * in a ProviderContainer over an in-memory preference store. A test seeds the store under one key,
 * builds the container with an override, reads or toggles, and then compares both what the
 * providers show and what the store holds. Tests of overlap, failure and reloading use a store
 * that opens after a delay on a fake clock, so pending work moves on when the test advances that
 * clock. Store and clock are declared before the container, because the providers use them until
 * it is destroyed.
 */
#include "features/favorites/data/favorites_repository_impl.h"
#include "features/favorites/presentation/favorites_controller.h"
#include "support/fake_clock.h"
#include "support/preferences_override.h"
#include "support/task_outcome.h"

#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;
using testing::MemoryPreferenceStore;

namespace {

const QString key = LocalFavoritesRepository::preferenceKey;

// The favorite flag is left unset here, so a test that needs a marked channel adds copyWith(true).
// An empty name becomes one built from the id, for example "Channel 7" for 7.
Channel channel(qint64 id, const QString &name = {})
{
    return Channel(Channel::Fields{.id = id, .name = name.isEmpty() ? QStringLiteral("Channel %1").arg(id) : name});
}

// Goes through the channel's own toJson, so seeded and expected texts can be compared string for
// string with what the repository writes.
QString textOf(const Channel &channel)
{
    return jsonTextForm(channel.toJson());
}

QList<qint64> idsOf(const std::vector<Channel> &channels)
{
    QList<qint64> ids;
    for (const Channel &channel : channels)
        ids.append(channel.id());
    return ids;
}

// A missing key gives an empty list. Elements are decoded without any skipping, so use this where
// the stored texts are known to be readable channels.
QList<qint64> storedIds(const MemoryPreferenceStore &store)
{
    QList<qint64> ids;
    for (const QString &text : store.getStringList(key).value_or(QStringList()))
        ids.append(Channel::fromJson(decodeJsonText(text.toStdString())).id());
    return ids;
}

// Puts the texts straight into the store's values, so seeding is not a write through the
// repository. The order of ids is the stored order, newest first.
std::shared_ptr<MemoryPreferenceStore> storeWith(const QList<qint64> &ids)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    QStringList texts;
    for (const qint64 id : ids)
        texts.append(textOf(channel(id).copyWith(true)));
    store->values[key] = texts;
    return store;
}

QList<qint64> controllerIds(ProviderContainer &container)
{
    const auto &state = container.read(favoritesControllerProvider);
    // The id -1 stands for "no value", so a loading or failed controller cannot be mistaken for
    // one that holds an empty list.
    return state.hasValue() ? idsOf(state.value()) : QList<qint64>{-1};
}

QSet<qint64> favoriteIds(ProviderContainer &container)
{
    return container.read(favoriteChannelIdsProvider);
}

// Starts the toggle without waiting for it. Over the plain memory store the outcome is finished on
// return; over SlowStore the caller must advance the clock first.
std::shared_ptr<testing::TaskOutcome<void>> toggle(ProviderContainer &container, const Channel &channel)
{
    return testing::startTask(container.notifier(favoritesControllerProvider).toggle(channel));
}

// A store that takes 10 ms on the fake clock to reach, each time, and fails to open while broken is set:
// operations overlap as they would over a slow store.
struct SlowStore
{
    explicit SlowStore(std::shared_ptr<MemoryPreferenceStore> store) : store(std::move(store)) {}

    testing::FakeClock clock;
    std::shared_ptr<MemoryPreferenceStore> store;
    // Read after the delay, so what counts is its value when the wait ends, not when open() was
    // called. A test can therefore break an opening that is already under way.
    bool broken = false;

    QCoro::Task<std::shared_ptr<PreferenceStore>> open()
    {
        co_await clock.delay(10ms);
        if (broken)
            throw std::runtime_error("disk gone");
        co_return std::shared_ptr<PreferenceStore>(store); // a copy: the member must stay
    }
    [[nodiscard]] ProviderOverride repository()
    {
        // The lambdas keep a pointer to this SlowStore, so it must outlive the container and any
        // task still running. The repository gets a function rather than a store, which lets it
        // pay the delay again on a later operation.
        return favoritesRepositoryProvider.overrideWith([this](const Ref &) {
            return std::shared_ptr<FavoritesRepository>(
                std::make_shared<LocalFavoritesRepository>([this]() { return open(); }));
        });
    }
};

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Every test builds its own store and container, so nothing carries over between
// rows.
class TestFavorites : public QObject
{
    Q_OBJECT

private slots:
    // Unreadable elements are skipped silently; every channel read back is marked favorite.
    void readsTheStoredList_data()
    {
        // A QVariant, because an invalid one can say that the key is absent, which a QStringList
        // could not tell from an empty list.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QList<qint64>>("expected");
        const QString first = textOf(channel(1));
        const QString notFavorite = textOf(channel(2).copyWith(false));
        QTest::newRow("no key") << QVariant() << QList<qint64>{};
        // The two bad elements follow a good one, which must survive them: only id 1 is left.
        QTest::newRow("bad JSON, then an array")
            << QVariant(QStringList{first, "{\"id\": 5,", "[7, 8]"}) << QList<qint64>{1};
        // The object with id 4 is valid JSON but is dropped for its text category. Channel 2, last
        // in the list, is still reached, so one bad element does not end the reading.
        QTest::newRow("text, number, null, odd category")
            << QVariant(QStringList{"\"x\"", "3", "null", R"({"id": 4, "category": "news"})", notFavorite})
            << QList<qint64>{2};
        // Stored order is kept, 2 before 1, and the flag stored as false does not filter channel 2
        // out.
        QTest::newRow("stored not favorite") << QVariant(QStringList{notFavorite, first}) << QList<qint64>{2, 1};
    }
    void readsTheStoredList()
    {
        QFETCH(QVariant, stored);
        QFETCH(QList<qint64>, expected);
        auto store = std::make_shared<MemoryPreferenceStore>();
        if (stored.isValid())
            store->values[key] = stored;
        ProviderContainer container({testing::preferencesFrom(store)});

        const auto read = testing::startTask(container.read(favoritesRepositoryProvider)->fetchFavorites());
        QVERIFY(read->finished && !read->error);
        QCOMPARE(idsOf(*read->value), expected);
        // This also holds for an empty result, so the "no key" row passes here and relies on the
        // id comparison above.
        QVERIFY(std::all_of(read->value->begin(), read->value->end(), [](const Channel &c) { return c.isFavorite(); }));
        // The same ids must come through the controller, in order, and through the id set, where
        // order does not count.
        QCOMPARE(controllerIds(container), expected);
        QCOMPARE(favoriteIds(container), QSet<qint64>(expected.begin(), expected.end()));
    }

    // Each change writes the list back whole: unreadable elements are gone, the added channel comes first
    // (in its new snapshot when its id was stored), and a removal of an unknown id still writes.
    void writesTheWholeListBack_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("adds");
        QTest::addColumn<QStringList>("expected");
        const QString one = textOf(channel(1).copyWith(true));
        const QString two = textOf(channel(2).copyWith(true));
        const QString three = textOf(channel(3).copyWith(true));
        const QString renamedThree = textOf(channel(3, "Renamed").copyWith(true));
        // Channel 3 goes in front and the two unreadable texts vanish, leaving 3 and 1.
        QTest::newRow("add over unreadable elements")
            << QStringList{one, "{oops", "[1]"} << true << QStringList{renamedThree, one};
        // The stored "Channel 3" text must be replaced, not joined by a second one: 1, 2, 3
        // becomes renamed 3, 1, 2.
        QTest::newRow("add a stored id") << QStringList{one, two, three} << true << QStringList{renamedThree, one, two};
        QTest::newRow("remove a stored id") << QStringList{one, three, two} << false << QStringList{one, two};
        // Id 3 is not stored, yet the result differs from the seed because the unreadable text is
        // gone. That difference is what proves a write took place.
        QTest::newRow("remove an unknown id") << QStringList{two, "{oops", one} << false << QStringList{two, one};
    }
    void writesTheWholeListBack()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, adds);
        QFETCH(QStringList, expected);
        auto store = std::make_shared<MemoryPreferenceStore>();
        store->values[key] = stored;
        ProviderContainer container({testing::preferencesFrom(store)});
        const auto repository = container.read(favoritesRepositoryProvider);

        // Both branches work on id 3. The added channel is not marked as favorite, while the
        // expected text is, so the repository has to set the flag itself.
        const auto written
            = testing::startTask(adds ? repository->addFavorite(channel(3, "Renamed")) : repository->removeFavorite(3));
        QVERIFY(written->finished && !written->error);
        QCOMPARE(store->getStringList(key), std::optional(expected));
    }

    // The toggle shows at once; the stored order (newest first) shows after a refresh.
    void toggleOffAndOnEndsLastUntilARefresh()
    {
        auto store = storeWith({1, 2, 3});
        ProviderContainer container({testing::preferencesFrom(store)});
        QCOMPARE(controllerIds(container), (QList<qint64>{1, 2, 3}));

        QVERIFY(toggle(container, channel(1))->finished);
        QCOMPARE(controllerIds(container), (QList<qint64>{2, 3}));
        QCOMPARE(favoriteIds(container), (QSet<qint64>{2, 3}));
        QCOMPARE(storedIds(*store), (QList<qint64>{2, 3}));

        // The controller appends the channel at the end while the repository stores it in front,
        // so the two orders differ here: 2, 3, 1 on screen and 1, 2, 3 in the store.
        QVERIFY(toggle(container, channel(1))->finished);
        QCOMPARE(controllerIds(container), (QList<qint64>{2, 3, 1}));
        QCOMPARE(storedIds(*store), (QList<qint64>{1, 2, 3}));
        QVERIFY(container.read(favoritesControllerProvider).value().back().isFavorite());

        // Drops the controller's own order; the next read builds the list again from the store.
        container.invalidate(favoritesControllerProvider);
        QCOMPARE(controllerIds(container), (QList<qint64>{1, 2, 3}));
    }

    // The list on screen goes back to exactly what it was, and the caller gets the store's own error.
    void failedWriteRestoresThePreviousList_data()
    {
        QTest::addColumn<qint64>("toggled");
        QTest::addColumn<QList<qint64>>("optimistic");
        // Channel 7 is not in the list 3, 1, 2, so toggling adds it at the end; channel 1 in the
        // next row is there, so toggling removes it.
        QTest::newRow("adding") << qint64(7) << QList<qint64>{3, 1, 2, 7};
        QTest::newRow("removing") << qint64(1) << QList<qint64>{3, 2};
    }
    void failedWriteRestoresThePreviousList()
    {
        QFETCH(qint64, toggled);
        QFETCH(QList<qint64>, optimistic);
        auto store = storeWith({3, 1, 2});
        // Makes writes of this key fail while reads still work, so the list loads normally before
        // the toggle.
        store->failingKeys.insert(key);
        ProviderContainer container({testing::preferencesFrom(store)});
        QList<QList<qint64>> heard;
        auto subscription = container.listen(favoritesControllerProvider,
                                             [&heard](const auto &state) { heard.append(idsOf(state.value())); });

        const auto outcome = toggle(container, channel(toggled));
        QVERIFY(outcome->finished);
        const auto error = outcome->errorAs<PreferenceWriteError>();
        QVERIFY(error);
        QCOMPARE(QString::fromUtf8(error->what()), "disk full: " + key);
        // Exactly two states are heard, the optimistic list and then the old one. Restoring must
        // bring back the old order too: when removing, channel 1 returns to the middle and not to
        // the end.
        QCOMPARE(heard, (QList<QList<qint64>>{optimistic, {3, 1, 2}}));
        QCOMPARE(favoriteIds(container), (QSet<qint64>{1, 2, 3}));
        QCOMPARE(storedIds(*store), (QList<qint64>{3, 1, 2}));
    }

    // Toggles made before the list has loaded treat the list as empty and add; each is stored even though
    // the second starts while the first is still reading and writing.
    void quickTogglesWhileLoadingAreAllStored()
    {
        SlowStore slow(storeWith({5}));
        ProviderContainer container({slow.repository()}, slow.clock);
        QVERIFY(container.read(favoritesControllerProvider).isLoading());
        QCOMPARE(favoriteIds(container), QSet<qint64>{});

        const auto first = toggle(container, channel(1));
        const auto second = toggle(container, channel(2));
        // The stored channel 5 is not known yet, so the screen shows just the two toggled
        // channels.
        QCOMPARE(controllerIds(container), (QList<qint64>{1, 2}));
        QCOMPARE(favoriteIds(container), (QSet<qint64>{1, 2}));

        slow.clock.advance(100ms);
        QVERIFY(first->finished && !first->error);
        QVERIFY(second->finished && !second->error);
        // The first toggle turns 5 into 1, 5 and the second makes it 2, 1, 5. Had both read the
        // list before either wrote, one addition would be lost.
        QCOMPARE(storedIds(*slow.store), (QList<qint64>{2, 1, 5}));
        // The load that was pending when the toggles came does not replace the list on screen, so
        // 5 is still missing here although it is stored.
        QCOMPARE(controllerIds(container), (QList<qint64>{1, 2}));
    }

    // A toggle still writing when the application's state goes away ends with its own failure and touches
    // nothing that is gone.
    void toggleOutlivingTheContainerFailsQuietly()
    {
        SlowStore slow(storeWith({1}));
        slow.store->failingKeys.insert(key);
        // Declared outside the inner block so that the result can be read after the container is
        // destroyed.
        std::shared_ptr<testing::TaskOutcome<void>> outcome;
        {
            ProviderContainer container({slow.repository()}, slow.clock);
            slow.clock.advance(10ms);
            outcome = toggle(container, channel(2));
        }
        // The container is gone, but the store and its clock are not, so the waiting toggle
        // resumes here and meets the failing write.
        slow.clock.advance(100ms);
        QVERIFY(outcome->finished);
        QVERIFY(outcome->errorAs<PreferenceWriteError>());
        QCOMPARE(storedIds(*slow.store), QList<qint64>{1});
    }

    // The id set keeps the last loaded list while the controller reloads and when the reload fails; it is
    // empty while the first load has not succeeded.
    void idSetKeepsTheLastLoadedList()
    {
        SlowStore slow(storeWith({1, 2}));
        slow.broken = true;
        ProviderContainer container({slow.repository()}, slow.clock);
        // This read starts the first load, which is still waiting on the clock.
        QCOMPARE(favoriteIds(container), QSet<qint64>{});
        slow.clock.advance(10ms);
        QVERIFY(container.read(favoritesControllerProvider).hasError());
        QCOMPARE(favoriteIds(container), QSet<qint64>{});

        slow.broken = false;
        container.invalidate(favoritesControllerProvider);
        slow.clock.advance(10ms);
        QCOMPARE(favoriteIds(container), (QSet<qint64>{1, 2}));

        // The stored list changes behind the controller's back, so an answer of 9 can come only
        // from a completed reload and 1, 2 only from the kept list.
        slow.store->values[key] = QStringList{textOf(channel(9))};
        container.invalidate(favoritesControllerProvider);
        QVERIFY(container.read(favoritesControllerProvider).isRefreshing());
        QCOMPARE(favoriteIds(container), (QSet<qint64>{1, 2}));
        // The reload has begun but its 10 ms are not over, so it sees this flag and fails.
        slow.broken = true;
        slow.clock.advance(10ms);
        QVERIFY(container.read(favoritesControllerProvider).hasError());
        QCOMPARE(favoriteIds(container), (QSet<qint64>{1, 2}));

        slow.broken = false;
        slow.clock.advance(1s); // the re-run after the failure
        QCOMPARE(favoriteIds(container), QSet<qint64>{9});
    }
};

// Builds a main function with no GUI application. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFavorites)
#include "tst_favorites.moc"
