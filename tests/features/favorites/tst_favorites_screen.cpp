#include "app/qml_modules.h"
#include "core/errors/api_exception.h"
#include "features/favorites/data/favorites_repository_impl.h"
#include "support/quick_test_setup.h"

#include <QtQuickTest>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// The stored favorites, newest first; reads fail while broken is set.
struct Store
{
    std::vector<Channel> stored;
    bool broken = false;
    int fetches = 0;
};

Store s_store;

// A repository over s_store whose every read takes 10 ms of the fake clock. One is made per build of the
// repository provider, so that invalidating it starts the controller afresh (loading, no list).
class SlowFavorites final : public FavoritesRepository
{
public:
    explicit SlowFavorites(Clock &clock) : _clock(clock) {}

    QCoro::Task<std::vector<Channel>> fetchFavorites() override
    {
        ++s_store.fetches;
        co_await _clock.delay(10ms);
        if (s_store.broken)
            throw ApiException(QStringLiteral("The favorites cannot be read."));
        co_return std::vector<Channel>(s_store.stored);
    }
    QCoro::Task<> addFavorite(Channel channel) override
    {
        s_store.stored.insert(s_store.stored.begin(), channel.copyWith(true));
        co_return;
    }
    QCoro::Task<> removeFavorite(qint64 channelId) override
    {
        std::erase_if(s_store.stored, [channelId](const Channel &channel) { return channel.id() == channelId; });
        co_return;
    }

private:
    Clock &_clock;
};

std::vector<ProviderOverride> overrides()
{
    return {favoritesRepositoryProvider.overrideWith([](const Ref &ref) {
        return std::shared_ptr<FavoritesRepository>(std::make_shared<SlowFavorites>(ref.clock()));
    })};
}

} // namespace

// QML's Fixture: moves the clock, picks the interface form and steers the stored favorites.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    // Stores these channel names as the favorites, newest first, with ids counting from 1, and starts the
    // controller again from them (each test starts from a fresh read, shown as loading).
    Q_INVOKABLE void startWith(const QStringList &names)
    {
        store(names);
        s_store.broken = false;
        container().invalidate(favoritesRepositoryProvider);
    }
    // Replaces the stored list without telling the controller.
    Q_INVOKABLE void store(const QStringList &names)
    {
        s_store.stored.clear();
        for (const QString &name : names)
            s_store.stored.emplace_back(
                Channel::Fields{.id = qint64(s_store.stored.size() + 1), .name = name, .isFavorite = true});
    }
    Q_INVOKABLE void breakReads(bool broken) { s_store.broken = broken; }
    [[nodiscard]] Q_INVOKABLE int fetches() const { return s_store.fetches; }
    [[nodiscard]] Q_INVOKABLE int storedCount() const { return int(s_store.stored.size()); }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup() : QuickTestSetup(overrides()) {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.FavoritesTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(favorites_screen, Setup)
#include "tst_favorites_screen.moc"
