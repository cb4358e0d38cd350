#include "app/qml_modules.h"
#include "core/ads/revive_ads_service.h"
#include "core/config/app_config.h"
#include "support/demo_backend/demo_backend.h"
#include "support/fake_package_info.h"
#include "support/quick_test_setup.h"

#include <QJsonObject>
#include <QtQuickTest>

using namespace kestrel;

namespace {

std::unique_ptr<testing::DemoBackend> s_backend;

} // namespace

// QML's Fixture: moves the fake clock, publishes configuration documents on the demo backend and tells which
// version the application has taken into use.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    Q_INVOKABLE bool backendRunning() const { return s_backend->isRunning(); }

    // Publishes a document allowing `allowedVersion`, polled every `pollingSeconds`; its version is the next.
    Q_INVOKABLE bool publishAllowedVersion(const QString &allowedVersion, int pollingSeconds) const
    {
        return s_backend->publishConfig(
            {{QStringLiteral("polling_interval_seconds"), pollingSeconds},
             {QStringLiteral("app"), QJsonObject{{QStringLiteral("allowed_version"), allowedVersion}}}});
    }

    // The version of the active configuration, or -1 before there is one.
    Q_INVOKABLE qint64 activeConfigVersion() const
    {
        const auto &active = container().read(activeReviveConfigProvider);
        return active ? active->configVersion : -1;
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup()
        : QuickTestSetup({appConfigProvider.overrideWith(
                              [](const Ref &) { return AppConfig::fromBaseUrl(s_backend->baseUrl().toString()); }),
                          packageInfoProvider.overrideWithValue(
                              std::make_shared<testing::FakePackageInfo>(QStringLiteral("1.0.2")))})
    {}

public slots:
    void cleanupTestCase()
    {
        QuickTestSetup::cleanupTestCase();
        s_backend.reset();
    }

protected:
    void prepareApplication() override
    {
        s_backend = std::make_unique<testing::DemoBackend>();
        registerFixture<Fixture>("Kestrel.AppUpdateTest");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(version_gate_end_to_end, Setup)
#include "tst_version_gate_end_to_end.moc"
