#include "app/qml_modules.h"
#include "core/errors/api_exception.h"
#include "features/channels/presentation/channels_providers.h"
#include "features/history/presentation/history_providers.h"
#include "support/quick_test_setup.h"

#include <QtQuickTest>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// The stored history, newest first; reads fail while broken is set.
struct Store
{
    std::vector<WatchHistoryEntry> entries;
    bool broken = false;
};

Store s_store;

// A repository over s_store whose every read takes 10 ms of the fake clock. One is made per build of the
// repository provider, so that invalidating it starts the history afresh (loading, no list).
class SlowHistory final : public WatchHistoryRepository
{
public:
    explicit SlowHistory(Clock &clock) : _clock(clock) {}

    QCoro::Task<std::vector<WatchHistoryEntry>> fetchHistory() override
    {
        co_await _clock.delay(10ms);
        if (s_store.broken)
            throw ApiException(QStringLiteral("The history cannot be read."));
        co_return std::vector<WatchHistoryEntry>(s_store.entries);
    }
    QCoro::Task<> recordWatch(Channel) override { co_return; }

private:
    Clock &_clock;
};

std::vector<ProviderOverride> overrides()
{
    return {watchHistoryRepositoryProvider.overrideWith([](const Ref &ref) {
        return std::shared_ptr<WatchHistoryRepository>(std::make_shared<SlowHistory>(ref.clock()));
    })};
}

WatchHistoryEntry entryOf(const QVariantMap &fields)
{
    const qint64 id = fields[QStringLiteral("id")].toLongLong();
    const QDateTime watchedAt = QDateTime::fromString(fields[QStringLiteral("watchedAt")].toString(), Qt::ISODate);
    return WatchHistoryEntry(id, Channel(Channel::Fields{.id = id, .name = fields[QStringLiteral("name")].toString()}),
                             watchedAt, std::nullopt);
}

} // namespace

// QML's Fixture: moves the clock, picks the interface form and steers the stored history.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    // Stores these entries (objects with id, name and an ISO 8601 watchedAt), newest first, and starts the
    // history again from them.
    Q_INVOKABLE void startWith(const QVariantList &entries)
    {
        s_store = {};
        for (const QVariant &fields : entries)
            s_store.entries.push_back(entryOf(fields.toMap()));
        container().invalidate(watchHistoryRepositoryProvider);
    }
    // What the player does once a channel's stream is found: the channel goes first (once), and the history
    // is read again.
    Q_INVOKABLE void record(const QVariantMap &fields)
    {
        const WatchHistoryEntry entry = entryOf(fields);
        std::erase_if(s_store.entries, [&entry](const WatchHistoryEntry &other) {
            return other.channel().id() == entry.channel().id();
        });
        s_store.entries.insert(s_store.entries.begin(), entry);
        container().invalidate(watchHistoryProvider);
    }
    Q_INVOKABLE void breakReads(bool broken) { s_store.broken = broken; }
    // The ids of the recorded list the player zaps through, in order.
    Q_INVOKABLE QVariantList lineupIds() const
    {
        QVariantList ids;
        if (const auto &recorded = container().read(channelLineupProvider)->recorded())
            for (const Channel &channel : *recorded)
                ids.append(channel.id());
        return ids;
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup() : QuickTestSetup(overrides()) {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.HistoryTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(history_screen, Setup)
#include "tst_history_screen.moc"
