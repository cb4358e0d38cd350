/*
 * Drives full-screen switching through real windows with QtDesktopWindow, and through
 * FakeDesktopWindow where failures, delays and the recorded requests matter. QtDesktopWindow is
 * handed no window, so each test's local QWindow is the one it acts on, and its destruction leaves
 * none for the test that needs none. Tasks run with finishTask() are judged by their result; those
 * begun with startTask() are also observed while the fake clock holds them back.
 */
#include "core/window/desktop_fullscreen_toggle.h"
#include "core/window/desktop_window_io.h"
#include "core/window/qt_desktop_window.h"
#include "support/fake_clock.h"
#include "support/fake_desktop_window.h"
#include "support/task_outcome.h"

#include <QTest>
#include <QWindow>

using namespace kestrel;
using namespace kestrel::testing;

class TestDesktopWindowIo : public QObject
{
    Q_OBJECT

private slots:
    // The maximised row is the telling one: a switch back that merely showed the window normally
    // would pass the first row and fail this one.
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
        const auto desktop = std::make_shared<QtDesktopWindow>();

        QVERIFY(!finishTask(toggleDesktopFullscreen(desktop))->error);
        // Polled, because the window system may apply the change after the task has already
        // finished.
        QTRY_COMPARE(window.visibility(), QWindow::FullScreen);
        QCOMPARE(finishTask(desktop->isFullScreen())->value, true);

        QVERIFY(!finishTask(toggleDesktopFullscreen(desktop))->error);
        QTRY_COMPARE(window.visibility(), initial);
        QCOMPARE(finishTask(desktop->isFullScreen())->value, false);
    }

    // Leaving full screen when the window is not in it must not un-maximise it.
    void settingTheCurrentStateKeepsTheWindow()
    {
        QWindow window;
        window.resize(320, 200);
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(!finishTask(QtDesktopWindow().setFullScreen(false))->error);
        // A fixed wait, since the window is maximised already: a polling check would pass at once,
        // before a late change could arrive.
        QTest::qWait(50);
        QCOMPARE(window.visibility(), QWindow::Maximized);
    }

    void withoutAWindowEveryCallFails()
    {
        // Precondition of the test: a window left over from elsewhere would give the calls
        // something to act on.
        QVERIFY(QGuiApplication::topLevelWindows().isEmpty());
        const auto desktop = std::make_shared<QtDesktopWindow>();
        QVERIFY(finishTask(desktop->isFullScreen())->errorAs<DesktopWindowUnavailable>());
        QVERIFY(finishTask(desktop->setFullScreen(true))->errorAs<DesktopWindowUnavailable>());
        QVERIFY(finishTask(toggleDesktopFullscreen(desktop))->errorAs<DesktopWindowUnavailable>());
    }

    // A toggle has to know the current state to choose the opposite one, so a failed read must end
    // it with the error and without a recorded request.
    void toggleSetsNothingWhenTheStateCannotBeRead()
    {
        const auto fake = std::make_shared<FakeDesktopWindow>();
        fake->failWith(std::make_exception_ptr(DesktopWindowUnavailable("gone")));
        QVERIFY(finishTask(toggleDesktopFullscreen(fake))->errorAs<DesktopWindowUnavailable>());
        QVERIFY(fake->requestedStates().isEmpty());
    }

    // F11 and the player's double click share one switch: a toggle asked for while one runs is dropped, not
    // queued, and a failing one ends quietly with nothing set.
    void theUsersSwitchRunsOneToggleAtATime()
    {
        FakeClock clock;
        const auto window = std::make_shared<FakeDesktopWindow>();
        // The fake now answers by this clock, so a toggle stays unfinished until the test advances
        // it. The clock is declared first and so outlives the window that points to it.
        window->delayClock = &clock;
        window->delay = Milliseconds(100);
        const auto toggle = std::make_shared<DesktopFullscreenToggle>(window);

        const auto running = startTask(toggle->toggle());
        const auto dropped = startTask(toggle->toggle());
        // Checked before the clock moves: the dropped toggle ends at once and without an error,
        // while the first is still waiting.
        QVERIFY(dropped->finished && !dropped->error);
        clock.advance(Milliseconds(100));
        QTRY_VERIFY(running->finished);
        QCOMPARE(window->requestedStates(), QList<bool>{true});

        // With the first toggle finished the switch is free again, and as the window is now full
        // screen this one requests false.
        const auto back = startTask(toggle->toggle());
        clock.advance(Milliseconds(100));
        QTRY_VERIFY(back->finished);
        QCOMPARE(window->requestedStates(), (QList<bool>{true, false}));

        window->failWith(std::make_exception_ptr(DesktopWindowUnavailable("gone")));
        const auto failing = startTask(toggle->toggle());
        clock.advance(Milliseconds(100));
        QTRY_VERIFY(failing->finished);
        // Unlike toggleDesktopFullscreen(), which passes the error on, the user's switch swallows
        // it.
        QVERIFY(!failing->error);
        QCOMPARE(window->requestedStates(), (QList<bool>{true, false}));
        // The failure has ended the switch: the next one runs.
        window->failWith(nullptr);
        const auto again = startTask(toggle->toggle());
        clock.advance(Milliseconds(100));
        QTRY_VERIFY(again->finished);
        // The failed toggle left the window out of full screen, so the next request is true, not a
        // repeat of false.
        QCOMPARE(window->requestedStates(), (QList<bool>{true, false, true}));
    }
};

// Real windows need a GUI application, so the guiless main would not do here.
QTEST_MAIN(TestDesktopWindowIo)
#include "tst_desktop_window_io.moc"
