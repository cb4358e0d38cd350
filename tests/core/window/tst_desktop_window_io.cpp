#include "core/window/desktop_window_io.h"

#include <QTest>
#include <QWindow>

using namespace kestrel;

class TestDesktopWindowIo : public QObject
{
    Q_OBJECT

private slots:
    void toggleTwiceRestoresTheWindow_data()
    {
        QTest::addColumn<QWindow::Visibility>("initial");
        QTest::newRow("normal") << QWindow::Windowed;
        QTest::newRow("maximised") << QWindow::Maximized;
    }
    void toggleTwiceRestoresTheWindow()
    {
        QFETCH(QWindow::Visibility, initial);
        QWindow window;
        window.resize(320, 200);
        window.setVisibility(initial);
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(toggleDesktopFullscreen().isReady());
        QTRY_COMPARE(window.visibility(), QWindow::FullScreen);
        QVERIFY(toggleDesktopFullscreen().isReady());
        QTRY_COMPARE(window.visibility(), initial);
    }
};

QTEST_MAIN(TestDesktopWindowIo)
#include "tst_desktop_window_io.moc"
