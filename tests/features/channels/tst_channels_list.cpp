#include "app/qml_modules.h"
#include "core/errors/api_exception.h"
#include "features/channels/presentation/channels_providers.h"
#include "features/favorites/data/favorites_repository_impl.h"
#include "support/memory_favorites.h"
#include "support/quick_test_setup.h"

#include <QVariantList>
#include <QtQuickTest>

#include <map>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// What the server answers per category (absent = all channels); an absent entry is a failure. Every fetch
// takes 10 ms of the fake clock.
std::map<std::optional<qint64>, std::vector<Channel>> s_answers;

const auto s_favorites = std::make_shared<MemoryFavorites>();

std::optional<qint64> categoryKey(const QVariant &categoryId)
{
    return categoryId.isNull() ? std::nullopt : std::optional(categoryId.toLongLong());
}

std::vector<ProviderOverride> overrides()
{
    return {
        channelsProvider.overrideWith(
            [](Ref ref, const std::optional<qint64> &categoryId) -> QCoro::Task<std::vector<Channel>> {
                co_await ref.clock().delay(10ms);
                const auto it = s_answers.find(categoryId);
                if (it == s_answers.end())
                    throw ApiException(QStringLiteral("The catalogue is offline."));
                co_return std::vector<Channel>(it->second);
            }),
        favoritesRepositoryProvider.overrideWith(
            [](const Ref &) { return std::shared_ptr<FavoritesRepository>(s_favorites); }),
    };
}

} // namespace

// QML's Fixture: moves the clock, sets what the server answers for a category and breaks the favorites store.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    // channels: objects with id and name, and optionally isLive, isFavorite, categoryName, logoUrl.
    Q_INVOKABLE void answer(const QVariant &categoryId, const QVariantList &channels)
    {
        std::vector<Channel> list;
        for (const QVariant &item : channels) {
            const QVariantMap fields = item.toMap();
            const auto optional = [&fields](const char *key) {
                const QString name = QString::fromLatin1(key);
                return fields.contains(name) ? std::optional(fields[name].toString()) : std::nullopt;
            };
            list.emplace_back(Channel::Fields{
                .id = fields[QStringLiteral("id")].toLongLong(),
                .name = fields[QStringLiteral("name")].toString(),
                .categoryName = optional("categoryName"),
                .logoUrl = optional("logoUrl"),
                .isLive = fields.value(QStringLiteral("isLive"), true).toBool(),
                .isFavorite = fields.value(QStringLiteral("isFavorite"), false).toBool(),
            });
        }
        s_answers[categoryKey(categoryId)] = std::move(list);
    }
    Q_INVOKABLE void fail(const QVariant &categoryId) { s_answers.erase(categoryKey(categoryId)); }
    Q_INVOKABLE void breakFavorites(bool broken) { s_favorites->broken = broken; }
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
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.ChannelsTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(channels_list, Setup)
#include "tst_channels_list.moc"
