#include "app/qml_modules.h"
#include "core/storage/app_view_mode_controller.h"
#include "support/quick_test_setup.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtQuickTest>

using namespace kestrel;

// QML's Fixture: moves the fake clock, switches the interface form, types keys into any window, and reads or
// clears the preference file behind the application's store.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    // Switches the interface form at once, as a choice on the view-mode screen does.
    Q_INVOKABLE void selectViewMode(kestrel::view_modes::AppViewMode mode)
    {
        container().notifier(appViewModeControllerProvider).select(mode);
    }

    // Presses and releases key in the window that shows item (QML tests type into their own window only).
    Q_INVOKABLE void typeKey(QQuickItem *item, int key)
    {
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier);
            QCoreApplication::sendEvent(item->window(), &event);
        }
    }

    // The value saved under key, or an empty text when nothing is saved.
    Q_INVOKABLE QString preference(const QString &key) const
    {
        return QSettings(setup().preferencesFile(), QSettings::IniFormat).value(key).toString();
    }
    Q_INVOKABLE void clearPreference(const QString &key)
    {
        QSettings settings(setup().preferencesFile(), QSettings::IniFormat);
        settings.remove(key);
        settings.sync();
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.SettingsTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(view_mode_selection_screen, Setup)
#include "tst_view_mode_selection_screen.moc"
