#include "app/qml_modules.h"
#include "core/storage/app_view_mode_controller.h"
#include "support/fake_clock.h"
#include "support/quick_test_setup.h"

#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest>

using namespace kestrel;

namespace {

testing::FakeClock *s_clock = nullptr;
ProviderContainer *s_container = nullptr;

} // namespace

// QML's Fixture: besides moving the clock and sending keys, it sends the desktop's platform back and picks
// the interface form.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    Fixture() : QuickTestFixture(*s_clock) {}

    // The desktop's platform back, through the window system as a user would send it.
    Q_INVOKABLE void pressAltLeft(QWindow *window) { QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier); }
    Q_INVOKABLE void clickBackButton(QWindow *window)
    {
        QTest::mouseClick(window, Qt::BackButton, {}, QPoint(window->width() / 2, window->height() / 2));
    }

    // Selects the tv form (true) or the phone form; the theme follows at once.
    Q_INVOKABLE void selectTv(bool tv)
    {
        s_container->notifier(appViewModeControllerProvider).select(tv ? AppViewMode::tv : AppViewMode::phone);
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup() { s_clock = &clock(); }

public slots:
    void applicationAvailable()
    {
        qmlRegisterSingletonType<Fixture>("Kestrel.ScaffoldTest", 1, 0, "Fixture",
                                          [](QQmlEngine *, QJSEngine *) { return new Fixture; });
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QuickTestSetup::qmlEngineAvailable(engine);
        s_container = container();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(app_scaffold, Setup)
#include "tst_app_scaffold.moc"
