#include "app/qml_modules.h"
#include "support/quick_test_setup.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest>

using namespace kestrel;

// QML's Fixture: besides moving the clock and sending keys, it sends the desktop's platform back and picks
// the interface form.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    // The desktop's platform back, through the window system as a user would send it.
    Q_INVOKABLE void pressAltLeft(QWindow *window) { QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier); }
    Q_INVOKABLE void clickBackButton(QWindow *window)
    {
        QTest::mouseClick(window, Qt::BackButton, {}, QPoint(window->width() / 2, window->height() / 2));
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.ScaffoldTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(app_scaffold, Setup)
#include "tst_app_scaffold.moc"
