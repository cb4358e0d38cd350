#include "app/qml_modules.h"
#include "core/errors/api_exception.h"
#include "features/channels/presentation/channels_providers.h"
#include "features/favorites/data/favorites_repository_impl.h"
#include "features/favorites/presentation/favorites_controller.h"
#include "support/memory_favorites.h"
#include "support/quick_test_setup.h"

#include <QtQuickTest>

#include <map>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// What the server answers per channel id; an absent entry is a failure. Every fetch takes 10 ms of the fake
// clock.
std::map<qint64, Channel> s_answers;

const auto s_favorites = std::make_shared<MemoryFavorites>();

std::vector<ProviderOverride> overrides()
{
    return {
        channelProvider.overrideWith([](Ref ref, const qint64 &id) -> QCoro::Task<Channel> {
            co_await ref.clock().delay(10ms);
            const auto it = s_answers.find(id);
            if (it == s_answers.end())
                throw ApiException(QStringLiteral("Channel not found."));
            co_return Channel(it->second);
        }),
        favoritesRepositoryProvider.overrideWith(
            [](const Ref &) { return std::shared_ptr<FavoritesRepository>(s_favorites); }),
    };
}

} // namespace

// QML's Fixture: moves the clock, sets what the server answers for a channel, picks the interface form,
// tells whether a channel is among the local favorites and makes saving them fail.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    // fields: name, and optionally description, logoUrl, categoryName, isPlayable, isFavorite.
    Q_INVOKABLE void answer(qint64 id, const QVariantMap &fields)
    {
        const auto optional = [&fields](const char *key) {
            const QString name = QString::fromLatin1(key);
            return fields.contains(name) ? std::optional(fields[name].toString()) : std::nullopt;
        };
        s_answers.insert_or_assign(id,
                                   Channel(Channel::Fields{
                                       .id = id,
                                       .name = fields[QStringLiteral("name")].toString(),
                                       .categoryName = optional("categoryName"),
                                       .logoUrl = optional("logoUrl"),
                                       .description = optional("description"),
                                       .isPlayable = fields.value(QStringLiteral("isPlayable"), true).toBool(),
                                       .isFavorite = fields.value(QStringLiteral("isFavorite"), false).toBool(),
                                   }));
    }
    Q_INVOKABLE void breakFavorites(bool broken) { s_favorites->broken = broken; }
    Q_INVOKABLE bool isLocalFavorite(qint64 id) const
    {
        return container().read(favoriteChannelIdsProvider).contains(id);
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup() : QuickTestSetup(overrides()) {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.ChannelDetailsTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(channel_details_screen, Setup)
#include "tst_channel_details_screen.moc"
