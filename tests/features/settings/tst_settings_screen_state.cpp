/*
 * Tests that the settings screen's update action opens the address in effect at that moment. The
 * test feeds a configuration through a switchable notifier into the container, presses update
 * between changes, and compares what reached a fake URL launcher.
 */
#include "features/settings/presentation/settings_screen/settings_screen_state.h"

#include "core/ads/revive_ads_service.h"
#include "core/app_update/app_update_control.h"
#include "support/fake_url_launcher.h"

#include <QTest>

using namespace kestrel;

namespace {

// The active configuration, switched by the test while the screen is up.
class ActiveConfigSwitch final : public Notifier<std::optional<ReviveAdsConfig>>
{
public:
    // Passing nullopt still sets a configuration, only one without an update address; that is not
    // the same as the nullopt of build, which means no configuration at all.
    void setUpdateUrl(std::optional<QString> url)
    {
        ReviveAdsConfig config;
        config.updateUrl = std::move(url);
        setState(std::move(config));
    }

protected:
    std::optional<ReviveAdsConfig> build(const Ref &) override { return std::nullopt; }
};

const NotifierProvider<ActiveConfigSwitch> activeConfigSwitchProvider;

} // namespace

class TestSettingsScreenState : public QObject
{
    Q_OBJECT

private slots:
    // The address is read at each press, not when the screen was built: a poll may have changed it since.
    void updateOpensTheAddressInEffectAtThePress()
    {
        auto launcher = std::make_shared<testing::FakeUrlLauncher>();
        // The override watches the switch, so a later setUpdateUrl reaches the providers that
        // depend on the active configuration.
        ProviderContainer container({activeReviveConfigProvider.overrideWith(
                                         [](const Ref &ref) { return ref.watch(activeConfigSwitchProvider); }),
                                     urlLauncherProvider.overrideWithValue(launcher)});
        auto &config = container.notifier(activeConfigSwitchProvider);
        config.setUpdateUrl(QStringLiteral("https://first.example/kestrel.apk"));

        SettingsScreenState state;
        state.openUpdate(); // before start: nothing to open with
        QVERIFY(launcher->requests().isEmpty());
        state.start(container);
        QCOMPARE(container.read(resolvedAppUpdateUrlProvider), QStringLiteral("https://first.example/kestrel.apk"));

        // The spaces around the address must be gone when it is opened.
        config.setUpdateUrl(QStringLiteral(" https://second.example/kestrel.apk "));
        state.openUpdate();
        config.setUpdateUrl(std::nullopt);
        state.openUpdate();
        // The first address was never pressed for, so it is missing here; the press without a
        // configured address opens the default one.
        QCOMPARE(
            launcher->requests(),
            (QList<QUrl>{QUrl(QStringLiteral("https://second.example/kestrel.apk")), QUrl(defaultAppUpdateUrl())}));
    }
};

QTEST_GUILESS_MAIN(TestSettingsScreenState)
#include "tst_settings_screen_state.moc"
