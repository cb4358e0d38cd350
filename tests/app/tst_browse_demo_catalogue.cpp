#include "app/qml_modules.h"
#include "core/ads/revive_banner_state.h"
#include "core/config/app_config.h"
#include "features/favorites/data/favorites_repository_impl.h"
#include "support/demo_backend/demo_backend.h"
#include "support/preferences_override.h"
#include "support/quick_test_setup.h"
#include "support/task_outcome.h"

#include <QVariantList>
#include <QtQuickTest>

#include <memory>

using namespace kestrel;

namespace {

// One backend for the whole run, started before the first engine needs its address.
testing::DemoBackend &backend()
{
    static testing::DemoBackend instance;
    return instance;
}

std::vector<ProviderOverride> overrides()
{
    return {
        appConfigProvider.overrideWithValue(AppConfig::fromBaseUrl(backend().baseUrl().toString())),
        // A plain item in place of the ads' web pages: this walk needs no web engine.
        reviveBannerViewBuilderProvider.overrideWithValue(
            QUrl::fromLocalFile(QStringLiteral(KESTREL_TEST_SUPPORT_DIR "/SlotViewStub.qml"))),
    };
}

} // namespace

// QML's Fixture: picks the interface form, and reads the favorites stored in the preference file through a
// container of its own, as the next start of the app would.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    Q_INVOKABLE bool backendIsRunning() const { return backend().isRunning(); }
    // How many requests of a path the backend has received.
    Q_INVOKABLE int requestCount(const QString &path) const { return int(backend().requests(path).size()); }
    Q_INVOKABLE QVariantList storedFavoriteIds() const
    {
        testing::FakeClock clock;
        ProviderContainer nextStart({testing::preferencesAt(setup().preferencesFile())}, clock);
        const auto repository = nextStart.read(favoritesRepositoryProvider);
        const auto favorites = testing::finishTask(repository->fetchFavorites());
        QVariantList ids;
        if (favorites->value) {
            for (const Channel &channel : *favorites->value)
                ids.append(channel.id());
        }
        return ids;
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup() : QuickTestSetup(overrides()) {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.BrowseTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(browse_demo_catalogue, Setup)
#include "tst_browse_demo_catalogue.moc"
