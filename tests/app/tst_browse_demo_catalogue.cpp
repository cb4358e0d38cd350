#include "app/qml_modules.h"
#include "features/favorites/data/favorites_repository_impl.h"
#include "support/demo_backend_walk.h"
#include "support/preferences_override.h"
#include "support/quick_test_setup.h"
#include "support/task_outcome.h"

#include <QVariantList>
#include <QtQuickTest>

#include <memory>

using namespace kestrel;

using testing::walkBackend;

// QML's Fixture: picks the interface form, and reads the favorites stored in the preference file through a
// container of its own, as the next start of the app would.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    Q_INVOKABLE bool backendIsRunning() const { return walkBackend().isRunning(); }
    // How many requests of a path the backend has received.
    Q_INVOKABLE int requestCount(const QString &path) const { return int(walkBackend().requests(path).size()); }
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
    Setup() : QuickTestSetup(testing::walkOverrides()) {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.BrowseTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(browse_demo_catalogue, Setup)
#include "tst_browse_demo_catalogue.moc"
