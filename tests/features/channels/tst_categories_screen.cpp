#include "app/qml_modules.h"
#include "core/errors/api_exception.h"
#include "features/channels/presentation/channels_providers.h"
#include "support/quick_test_setup.h"

#include <QVariantList>
#include <QtQuickTest>

#include <map>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// What the server answers: the categories (none is a failure) and the channels per category (an absent
// entry is a failure). Every fetch takes 10 ms of the fake clock.
std::optional<std::vector<ChannelCategory>> s_categories;
std::map<std::optional<qint64>, std::vector<Channel>> s_channels;

std::vector<ProviderOverride> overrides()
{
    return {
        categoriesProvider.overrideWith([](Ref ref) -> QCoro::Task<std::vector<ChannelCategory>> {
            co_await ref.clock().delay(10ms);
            if (!s_categories)
                throw ApiException(QStringLiteral("The catalogue is offline."));
            co_return std::vector<ChannelCategory>(*s_categories);
        }),
        channelsProvider.overrideWith(
            [](Ref ref, const std::optional<qint64> &categoryId) -> QCoro::Task<std::vector<Channel>> {
                co_await ref.clock().delay(10ms);
                const auto it = s_channels.find(categoryId);
                if (it == s_channels.end())
                    throw ApiException(QStringLiteral("The catalogue is offline."));
                co_return std::vector<Channel>(it->second);
            }),
    };
}

} // namespace

// QML's Fixture: moves the clock, sets what the server answers (the cached categories are fetched again) and
// picks the interface form.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    // categories: objects with id, name, channelsCount and optionally iconUrl; null fails.
    Q_INVOKABLE void answerCategories(const QVariant &categories)
    {
        if (categories.isNull()) {
            s_categories.reset();
        } else {
            s_categories.emplace();
            for (const QVariant &item : categories.toList()) {
                const QVariantMap fields = item.toMap();
                const QVariant iconUrl = fields.value(QStringLiteral("iconUrl"));
                s_categories->emplace_back(fields[QStringLiteral("id")].toLongLong(),
                                           fields[QStringLiteral("name")].toString(),
                                           iconUrl.isValid() ? std::optional(iconUrl.toString()) : std::nullopt,
                                           fields[QStringLiteral("channelsCount")].toLongLong());
            }
        }
        container().invalidate(categoriesProvider);
    }
    // The channel names of a category; their ids count from 1.
    Q_INVOKABLE void answerChannels(qint64 categoryId, const QStringList &names)
    {
        std::vector<Channel> list;
        for (const QString &name : names)
            list.emplace_back(Channel::Fields{.id = qint64(list.size() + 1), .name = name});
        s_channels[categoryId] = std::move(list);
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup() : QuickTestSetup(overrides()) {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.CategoriesTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(categories_screen, Setup)
#include "tst_categories_screen.moc"
