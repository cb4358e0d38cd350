#include "app/qml_modules.h"
#include "core/storage/app_view_mode_controller.h"
#include "support/fake_clock.h"
#include "support/quick_test_setup.h"

#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtQuickTest>

using namespace kestrel;

namespace {

testing::FakeClock *s_clock = nullptr;
ProviderContainer *s_container = nullptr;
QString s_preferencesFile;

} // namespace

// QML's Fixture: moves the fake clock, switches the interface form, types keys into any window, and reads or
// clears the preference file behind the application's store.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    Fixture() : QuickTestFixture(*s_clock) {}

    // Switches the interface form at once, as a choice on the view-mode screen does.
    Q_INVOKABLE void selectViewMode(kestrel::view_modes::AppViewMode mode)
    {
        s_container->notifier(appViewModeControllerProvider).select(mode);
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
        return QSettings(s_preferencesFile, QSettings::IniFormat).value(key).toString();
    }
    Q_INVOKABLE void clearPreference(const QString &key)
    {
        QSettings settings(s_preferencesFile, QSettings::IniFormat);
        settings.remove(key);
        settings.sync();
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup()
    {
        s_clock = &clock();
        s_preferencesFile = preferencesFile();
    }

public slots:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<Fixture>("Kestrel.SettingsTest", 1, 0, "Fixture",
                                          [](QQmlEngine *, QJSEngine *) { return new Fixture; });
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QuickTestSetup::qmlEngineAvailable(engine);
        s_container = container();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(view_mode_selection_screen, Setup)
#include "tst_view_mode_selection_screen.moc"
