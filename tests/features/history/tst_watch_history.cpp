/*
 * Checks the watch history repository and the provider that shows its list, over an in-memory
 * preference store and a fake clock. A test seeds JSON texts under one key, reads the history or
 * records a channel, and compares the resulting entries or stored texts. The clock matters twice:
 * it gives a recorded entry its time and id, and it drives the delayed store used to make
 * recordings overlap. Store and clock are declared before the container that works on them, so
 * they outlive it.
 */
#include "features/history/data/watch_history_repository_impl.h"
#include "features/history/presentation/history_providers.h"
#include "support/fake_clock.h"
#include "support/preferences_override.h"
#include "support/task_outcome.h"

#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;
using testing::MemoryPreferenceStore;

namespace {

const QString key = LocalWatchHistoryRepository::preferenceKey;
// The fake clock's start, 2026-01-01T12:00:00Z, in microseconds since the epoch.
constexpr qint64 startMicros = 1'767'268'800'000'000;

// An empty name becomes one built from the id, such as "Channel 4". Passing another name makes a
// new snapshot distinguishable from the stored one.
Channel channel(qint64 id, const QString &name = {})
{
    return Channel(Channel::Fields{.id = id, .name = name.isEmpty() ? QStringLiteral("Channel %1").arg(id) : name});
}

// The canonical stored text of an entry.
QString entryText(qint64 id, const Channel &channel, const char *watchedAt, const Json &progress = nullptr)
{
    // The progress key is written even when there is no progress, with null as its value, so
    // expected texts have the same keys throughout.
    return jsonTextForm(Json::object(
        {{"id", id}, {"channel", channel.toJson()}, {"watched_at", watchedAt}, {"progress_seconds", progress}}));
}

// Comparing whole texts checks id, channel, time and progress of an entry at once.
QStringList textsOf(const std::vector<WatchHistoryEntry> &entries)
{
    QStringList texts;
    for (const WatchHistoryEntry &entry : entries)
        texts.append(jsonTextForm(entry.toJson()));
    return texts;
}

// Returns the ids of the channels, not of the entries: a recorded entry's own id comes from the
// clock. A missing key gives an empty list, and an unreadable element is not skipped.
QList<qint64> storedChannelIds(const MemoryPreferenceStore &store)
{
    QList<qint64> ids;
    for (const QString &text : store.getStringList(key).value_or(QStringList()))
        ids.append(WatchHistoryEntry::fromJson(decodeJsonText(text.toStdString())).channel().id());
    return ids;
}

// All the entries share one time, so the order a test sees can come only from their position in
// the list. Entry and channel have the same id here.
std::shared_ptr<MemoryPreferenceStore> storeWith(const QList<qint64> &channelIds)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    QStringList texts;
    for (const qint64 id : channelIds)
        texts.append(entryText(id, channel(id), "2025-01-01T00:00:00.000Z"));
    store->values[key] = texts;
    return store;
}

// Both ends are included, so range(1, 49) holds 49 ids. The result is empty when first is greater
// than last.
QList<qint64> range(qint64 first, qint64 last)
{
    QList<qint64> ids;
    for (qint64 id = first; id <= last; ++id)
        ids.append(id);
    return ids;
}

// A store that takes 10 ms on the fake clock to reach, each time: operations overlap as they would over a
// slow store.
struct SlowStore
{
    explicit SlowStore(std::shared_ptr<MemoryPreferenceStore> store) : store(std::move(store)) {}

    // Tests also hand this clock to the container, so the opening delay and the time of a
    // recording run on the same clock.
    testing::FakeClock clock;
    std::shared_ptr<MemoryPreferenceStore> store;

    QCoro::Task<std::shared_ptr<PreferenceStore>> open()
    {
        co_await clock.delay(10ms);
        co_return std::shared_ptr<PreferenceStore>(store); // a copy: the member must stay
    }
    [[nodiscard]] ProviderOverride repository()
    {
        // The lambdas keep a pointer to this SlowStore, so it must outlive the container and any
        // recording still running.
        return watchHistoryRepositoryProvider.overrideWith([this](const Ref &ref) {
            return std::shared_ptr<WatchHistoryRepository>(
                std::make_shared<LocalWatchHistoryRepository>([this]() { return open(); }, ref.clock()));
        });
    }
};

} // namespace

// Qt Test runs the private slots as tests and feeds those with a matching _data slot once per row.
// Each run has its own store and container.
class TestWatchHistory : public QObject
{
    Q_OBJECT

private slots:
    // Each stored element alone: what the history reads from it (nothing when it is unusable), and what a
    // later recording writes back for it, which is the same canonical text.
    void readsLenientlyAndRewritesCanonically_data()
    {
        // One stored text in, and a list of no or one text out: an empty list means that the
        // element is unusable.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("expected");
        const Channel three = channel(3, "Three");
        const QString canonical = entryText(5, three, "2025-03-01T08:00:00.250Z", 40);
        QTest::newRow("canonical") << canonical << QStringList{canonical};
        // Without a channel object the entry itself is read as the channel, so 7 serves as both
        // ids. The time gains its three decimals when written.
        QTest::newRow("flat: the entry is its channel")
            << R"({"id": 7, "name": "Seven", "watched_at": "2025-03-01T08:00:00Z"})"
            << QStringList{entryText(7, channel(7, "Seven"), "2025-03-01T08:00:00.000Z")};
        // The text "12" is read as 12 and "30" as 30. Half past zero seconds at 10:00 with an
        // offset of two hours becomes 08:00:00.500 in UTC.
        QTest::newRow("created_at, an offset, numbers as text")
            << R"({"id": "12", "channel": {"id": 3, "name": "Three"}, "created_at": "2025-03-01T10:00:00.5+02:00",
                   "progress_seconds": "30"})"
            << QStringList{entryText(12, three, "2025-03-01T08:00:00.500Z", 30)};
        // The seventh decimal is cut off: .1239996 becomes .123999, where rounding would give
        // .124000. Six decimals are written here because three could not hold the value.
        QTest::newRow("microseconds kept, not rounded")
            << R"({"id": 1, "channel": {"id": 3, "name": "Three"}, "watched_at": "2025-03-01T08:00:00.1239996Z"})"
            << QStringList{entryText(1, three, "2025-03-01T08:00:00.123999Z")};
        QTest::newRow("no time") << R"({"id": 1, "channel": {"id": 3, "name": "Three"}})"
                                 << QStringList{entryText(1, three, "1970-01-01T00:00:00.000Z")};
        // The fallback to created_at depends on the watched_at key being absent, not on its value.
        // With null present the time is the epoch, as if none were given.
        QTest::newRow("null watched_at hides created_at")
            << R"({"id": 1, "channel": {"id": 3, "name": "Three"}, "watched_at": null, "created_at": "2025-03-01"})"
            << QStringList{entryText(1, three, "1970-01-01T00:00:00.000Z")};
        // Neither a bad time nor a missing id makes the entry unusable: the time falls back to the
        // epoch and the id to 0.
        QTest::newRow("unreadable time") << R"({"channel": {"id": 3, "name": "Three"}, "watched_at": "yesterday"})"
                                         << QStringList{entryText(0, three, "1970-01-01T00:00:00.000Z")};
        // The channel is the part an entry cannot do without. One that is present but unreadable
        // drops the whole entry, although its id is fine.
        QTest::newRow("channel as text") << R"({"id": 1, "channel": "Three"})" << QStringList{};
        QTest::newRow("channel with an odd category")
            << R"({"channel": {"id": 3, "category": "news"}})" << QStringList{};
        QTest::newRow("bad JSON") << R"({"id": 5,)" << QStringList{};
        QTest::newRow("a list") << "[1, 2]" << QStringList{};
        QTest::newRow("text") << R"("x")" << QStringList{};
        QTest::newRow("null") << "null" << QStringList{};
    }
    void readsLenientlyAndRewritesCanonically()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, expected);
        auto store = std::make_shared<MemoryPreferenceStore>();
        store->values[key] = QStringList{stored};
        testing::FakeClock clock;
        ProviderContainer container({testing::preferencesFrom(store)}, clock);

        // The memory store opens without a delay, so the history has its value on the first read.
        QVERIFY(container.read(watchHistoryProvider).hasValue());
        QCOMPARE(textsOf(container.read(watchHistoryProvider).value()), expected);

        // Recording an unrelated channel makes the repository write the whole list, which shows
        // the stored form of the element read above.
        const auto recorded
            = testing::startTask(container.read(watchHistoryRepositoryProvider)->recordWatch(channel(99)));
        QVERIFY(recorded->finished && !recorded->error);
        // The new entry leads, with the clock's start in microseconds as its id. For an unusable
        // element expected is empty, so the new entry is then the only one left.
        QCOMPARE(
            store->getStringList(key),
            std::optional(QStringList{entryText(startMicros, channel(99), "2026-01-01T12:00:00.000Z")} + expected));
    }

    // An absent key must give a loaded, empty list and not an error.
    void noStoredKeyIsAnEmptyHistory()
    {
        ProviderContainer container({testing::preferencesFrom(std::make_shared<MemoryPreferenceStore>())});
        QVERIFY(container.read(watchHistoryProvider).hasValue());
        QVERIFY(container.read(watchHistoryProvider).value().empty());
    }

    // The recorded channel comes first, in its new snapshot; its earlier entry goes; 50 entries at most.
    void recordingPutsTheChannelFirst_data()
    {
        QTest::addColumn<QList<qint64>>("stored");
        QTest::addColumn<qint64>("opened");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("empty") << QList<qint64>{} << qint64(1) << QList<qint64>{1};
        // Channel 1 moves from the middle to the front, and 2 and 3 keep their order.
        QTest::newRow("opened again") << QList<qint64>{2, 1, 3} << qint64(1) << QList<qint64>{1, 2, 3};
        // Fifty stored and one new would make 51, so the last one, channel 50, drops out.
        QTest::newRow("51st channel") << range(1, 50) << qint64(51) << QList<qint64>{51} + range(1, 49);
        // Channel 50 is already stored, so its old entry leaves before the limit matters and no
        // other channel is lost.
        QTest::newRow("full, opened again") << range(1, 50) << qint64(50) << QList<qint64>{50} + range(1, 49);
        // A stored list that is already too long is cut as well: 99 and the first 49 stay, and
        // channels 50 to 60 go.
        QTest::newRow("over full") << range(1, 60) << qint64(99) << QList<qint64>{99} + range(1, 49);
    }
    void recordingPutsTheChannelFirst()
    {
        QFETCH(QList<qint64>, stored);
        QFETCH(qint64, opened);
        QFETCH(QList<qint64>, expected);
        auto store = storeWith(stored);
        // 14:00 at two hours ahead of UTC: the entry holds and writes 12:00 UTC.
        testing::FakeClock clock(QDateTime(QDate(2026, 1, 1), QTime(14, 0), Qt::OffsetFromUTC, 7200));
        ProviderContainer container({testing::preferencesFrom(store)}, clock);

        const auto recorded = testing::startTask(
            container.read(watchHistoryRepositoryProvider)->recordWatch(channel(opened, "Renamed")));
        QVERIFY(recorded->finished && !recorded->error);
        QCOMPARE(storedChannelIds(*store), expected);
        // The first text must carry the new name even where the channel was stored before, and an
        // id counted from the UTC instant, not from the local 14:00.
        QCOMPARE(store->getStringList(key)->first(),
                 entryText(startMicros, channel(opened, "Renamed"), "2026-01-01T12:00:00.000Z"));
    }

    // Opening a channel twice leaves one entry for it, with the later time and a new id.
    void recordingTwiceKeepsTheLaterOne()
    {
        auto store = storeWith({4});
        testing::FakeClock clock;
        ProviderContainer container({testing::preferencesFrom(store)}, clock);
        const auto repository = container.read(watchHistoryRepositoryProvider);

        QVERIFY(testing::startTask(repository->recordWatch(channel(1)))->finished);
        // Moves the clock between the recordings so that the two would differ in time and id: 1500
        // ms adds 1,500,000 to an id in microseconds.
        clock.advance(1500ms);
        QVERIFY(testing::startTask(repository->recordWatch(channel(1)))->finished);
        const auto read = testing::startTask(repository->fetchHistory());
        QVERIFY(read->finished && !read->error);
        // Two entries, not three: channel 4 from the seed and channel 1 once.
        QCOMPARE(read->value->size(), 2u);
        const WatchHistoryEntry &latest = read->value->front();
        QCOMPARE(latest.channel().id(), 1);
        QCOMPARE(latest.id(), startMicros + 1'500'000);
        // The clock has not moved since the second recording, so its present time is the one that
        // entry must hold.
        QCOMPARE(latest.watchedAt(), clock.now());
        QCOMPARE(read->value->back().channel().id(), 4);
    }

    // Two recordings started at once over a slow store: the second waits for the first, and both are kept.
    void twoRecordingsAtOnceAreBothKept()
    {
        SlowStore slow(storeWith({5}));
        ProviderContainer container({slow.repository()}, slow.clock);
        const auto repository = container.read(watchHistoryRepositoryProvider);

        // Neither recording can get past the opening of the store until the clock moves, so both
        // are under way together.
        const auto first = testing::startTask(repository->recordWatch(channel(1)));
        const auto second = testing::startTask(repository->recordWatch(channel(2)));
        slow.clock.advance(100ms);
        QVERIFY(first->finished && !first->error);
        QVERIFY(second->finished && !second->error);
        // The first leaves 1, 5 and the second 2, 1, 5. If both had read the list holding just 5,
        // the later write would have erased the other's channel.
        QCOMPARE(storedChannelIds(*slow.store), (QList<qint64>{2, 1, 5}));

        container.invalidate(watchHistoryProvider);
        slow.clock.advance(100ms);
        QList<qint64> shown;
        for (const WatchHistoryEntry &entry : container.read(watchHistoryProvider).value())
            shown.append(entry.channel().id());
        QCOMPARE(shown, (QList<qint64>{2, 1, 5}));
    }

    // A store that fails to write fails the recording and keeps the stored list; one that never opens fails
    // the history as well, once its own re-runs are spent.
    void failingStoreIsReported()
    {
        auto store = storeWith({3, 1});
        // Only writes of this key fail, so the seeded list can still be read back below to show
        // that it is intact.
        store->failingKeys.insert(key);
        ProviderContainer writes({testing::preferencesFrom(store)});
        const auto written = testing::startTask(writes.read(watchHistoryRepositoryProvider)->recordWatch(channel(2)));
        QVERIFY(written->finished);
        QVERIFY(written->errorAs<PreferenceWriteError>());
        QCOMPARE(storedChannelIds(*store), (QList<qint64>{3, 1}));

        testing::FakeClock clock;
        ProviderContainer opens({testing::preferencesThatNeverOpen()}, clock);
        // Started before the clock moves, so the recording has to wait through the attempts to
        // open the store and then end with their error, not hang.
        const auto recorded = testing::startTask(opens.read(watchHistoryRepositoryProvider)->recordWatch(channel(2)));
        clock.advance(60s); // every re-run of the store failed
        QVERIFY(opens.read(watchHistoryProvider).hasError());
        QVERIFY(recorded->finished);
        QVERIFY(recorded->errorAs<std::runtime_error>());
    }
};

// Builds a main function with no GUI application. The moc file below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWatchHistory)
#include "tst_watch_history.moc"
