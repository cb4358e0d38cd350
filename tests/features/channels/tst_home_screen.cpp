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

// What the server answers: the categories and the channels per category (absent = all channels); an absent
// entry is a failure. Every fetch takes 10 ms of the fake clock and is counted.
std::optional<std::vector<ChannelCategory>> s_categories;
std::map<std::optional<qint64>, std::vector<Channel>> s_channels;
int s_categoryFetches = 0;
std::map<std::optional<qint64>, int> s_channelFetches;

std::vector<ProviderOverride> overrides()
{
    return {
        categoriesProvider.overrideWith([](Ref ref) -> QCoro::Task<std::vector<ChannelCategory>> {
            ++s_categoryFetches;
            co_await ref.clock().delay(10ms);
            if (!s_categories)
                throw ApiException(QStringLiteral("The catalogue is offline."));
            co_return std::vector<ChannelCategory>(*s_categories);
        }),
        channelsProvider.overrideWith(
            [](Ref ref, const std::optional<qint64> &categoryId) -> QCoro::Task<std::vector<Channel>> {
                ++s_channelFetches[categoryId];
                co_await ref.clock().delay(10ms);
                const auto it = s_channels.find(categoryId);
                if (it == s_channels.end())
                    throw ApiException(QStringLiteral("The catalogue is offline."));
                co_return std::vector<Channel>(it->second);
            }),
        favoritesRepositoryProvider.overrideWith(
            [](const Ref &) { return std::shared_ptr<FavoritesRepository>(std::make_shared<MemoryFavorites>()); }),
    };
}

} // namespace

// QML's Fixture: moves the clock, picks the interface form, steers the catalogue and reads its fetch counts.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    // categories: objects with id, name and channelsCount; null makes the fetch fail. Fetched again at once.
    Q_INVOKABLE void answerCategories(const QVariant &categories)
    {
        s_categories.reset();
        if (!categories.isNull()) {
            std::vector<ChannelCategory> list;
            for (const QVariant &item : categories.toList()) {
                const QVariantMap fields = item.toMap();
                list.emplace_back(fields[QStringLiteral("id")].toLongLong(), fields[QStringLiteral("name")].toString(),
                                  std::nullopt, fields[QStringLiteral("channelsCount")].toLongLong());
            }
            s_categories = std::move(list);
        }
        container().invalidate(categoriesProvider);
    }
    // names: the channels of the category, numbered from firstId.
    Q_INVOKABLE void answerChannels(const QVariant &categoryId, const QStringList &names, int firstId)
    {
        std::vector<Channel> list;
        for (const QString &name : names)
            list.emplace_back(Channel::Fields{.id = firstId + qint64(list.size()), .name = name});
        s_channels[categoryKeyFromQml(categoryId)] = std::move(list);
    }
    Q_INVOKABLE [[nodiscard]] int categoryFetches() const { return s_categoryFetches; }
    Q_INVOKABLE [[nodiscard]] int channelFetches(const QVariant &categoryId) const
    {
        const auto it = s_channelFetches.find(categoryKeyFromQml(categoryId));
        return it == s_channelFetches.end() ? 0 : it->second;
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup() : QuickTestSetup(overrides()) {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.HomeTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(home_screen, Setup)
#include "tst_home_screen.moc"
