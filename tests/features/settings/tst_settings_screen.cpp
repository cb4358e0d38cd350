#include "app/qml_modules.h"
#include "core/ads/revive_ads_service.h"
#include "core/storage/app_language_controller.h"
#include "core/storage/resume_on_start_controller.h"
#include "support/fake_url_launcher.h"
#include "support/preferences_override.h"
#include "support/quick_test_setup.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest>

using namespace kestrel;

namespace {

std::shared_ptr<testing::FakeUrlLauncher> s_launcher;
std::shared_ptr<testing::MemoryPreferenceStore> s_preferences = std::make_shared<testing::MemoryPreferenceStore>();

// A configuration that names its own update address.
ReviveAdsConfig configuration()
{
    ReviveAdsConfig config;
    config.updateUrl = QStringLiteral("https://updates.example/kestrel.apk");
    return config;
}

} // namespace

// QML's Fixture: moves the clock, picks the interface form, types keys into any window, lists the addresses
// handed to the URL launcher and makes saving the settings fail.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    // Presses and releases key in the window that shows item (QML tests type into their own window only).
    Q_INVOKABLE void typeKey(QQuickItem *item, int key)
    {
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier);
            QCoreApplication::sendEvent(item->window(), &event);
        }
    }

    // The language and the resume choice cannot be written (a full disk), or can again.
    Q_INVOKABLE void breakSaving(bool broken)
    {
        s_preferences->failingKeys.clear();
        if (broken)
            s_preferences->failingKeys = {AppLanguageController::preferenceKey, ResumeOnStartController::preferenceKey};
    }

    // Every address opened so far, in order.
    Q_INVOKABLE QStringList openedAddresses() const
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
        : QuickTestSetup({activeReviveConfigProvider.overrideWithValue(std::optional(configuration())),
                          urlLauncherProvider.overrideWithValue(launcher()), testing::preferencesFrom(s_preferences)})
    {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.SettingsScreenTest"); }

private:
    static std::shared_ptr<UrlLauncher> launcher()
    {
        s_launcher = std::make_shared<testing::FakeUrlLauncher>();
        return s_launcher;
    }
};

QUICK_TEST_MAIN_WITH_SETUP(settings_screen, Setup)
#include "tst_settings_screen.moc"
