#include "app/qml_modules.h"
#include "core/ads/revive_ads_service.h"
#include "core/ads/revive_banner_state.h"
#include "core/platform/url_launcher.h"
#include "support/fake_url_launcher.h"
#include "support/quick_test_setup.h"

#include <QtQuickTest>

#include <memory>
#include <optional>

using namespace kestrel;

namespace {

std::shared_ptr<testing::FakeUrlLauncher> s_launcher;
// The active ads configuration the tests set.
std::optional<ReviveAdsConfig> s_config;

} // namespace

// QML's Fixture: besides moving the clock, it sets the active ads configuration, picks the interface form
// and tells what the URL launcher was asked to open.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    // The configuration document as the server sends it; an empty text means no configuration.
    Q_INVOKABLE void setConfig(const QString &document)
    {
        s_config = document.isEmpty() ? std::nullopt
                                      : std::optional(ReviveAdsConfig::fromJson(Json::parse(document.toStdString())));
        container().invalidate(activeReviveConfigProvider);
    }

    Q_INVOKABLE QStringList launched() const
    {
        QStringList addresses;
        for (const QUrl &url : s_launcher->requests())
            addresses.append(url.toString());
        return addresses;
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup()
        : QuickTestSetup({
            urlLauncherProvider.overrideWithValue(
                std::shared_ptr<UrlLauncher>(s_launcher = std::make_shared<testing::FakeUrlLauncher>())),
            activeReviveConfigProvider.overrideWith([](const Ref &) { return s_config; }),
            // A plain item in place of the web view: these tests need no web engine.
            reviveBannerViewBuilderProvider.overrideWithValue(
                QUrl::fromLocalFile(QStringLiteral(KESTREL_TEST_SUPPORT_DIR "/SlotViewStub.qml"))),
        })
    {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.AdsTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(ad_placements, Setup)
#include "tst_ad_placements.moc"
