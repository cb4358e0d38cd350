/*
 * Derives the application's lifecycle state from Qt's application state and the visibility of its
 * windows, and checks it at three levels. A table covers the pure function lifecycleStateFor, real
 * QWindows drive QtAppLifecycle through the event loop, and the fake is held to the same rule of
 * signalling only changes. Window changes are judged after the event loop has run, so the tests
 * wait or process events before they compare.
 */
#include "core/platform/qt_app_lifecycle.h"
#include "support/fake_app_lifecycle.h"

#include <QSignalSpy>
#include <QTest>

#include <vector>

using namespace kestrel;

// Lets the two enums serve as test columns and be read back from a recorded signal's arguments.
Q_DECLARE_METATYPE(kestrel::AppLifecycleState)
Q_DECLARE_METATYPE(kestrel::LifecyclePlatform)

class TestAppLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void stateFor_data()
    {
        QTest::addColumn<LifecyclePlatform>("platform");
        QTest::addColumn<Qt::ApplicationState>("applicationState");
        QTest::addColumn<std::vector<QWindow::Visibility>>("windows");
        QTest::addColumn<AppLifecycleState>("expected");

        constexpr auto mobile = LifecyclePlatform::Mobile;
        constexpr auto desktop = LifecyclePlatform::Desktop;
        const std::vector<QWindow::Visibility> shown{QWindow::FullScreen};
        const std::vector<QWindow::Visibility> hidden{QWindow::Hidden};

        // Mobile: the application state alone, whatever the windows say.
        QTest::newRow("mobile active") << mobile << Qt::ApplicationActive << hidden << AppLifecycleState::Resumed;
        QTest::newRow("mobile inactive") << mobile << Qt::ApplicationInactive << shown << AppLifecycleState::Inactive;
        QTest::newRow("mobile hidden") << mobile << Qt::ApplicationHidden << shown << AppLifecycleState::Hidden;
        QTest::newRow("mobile suspended") << mobile << Qt::ApplicationSuspended << shown << AppLifecycleState::Paused;

        // Desktop: the windows alone; a window that merely lost the focus is still in the foreground.
        QTest::newRow("desktop, focus elsewhere")
            << desktop << Qt::ApplicationInactive << shown << AppLifecycleState::Resumed;
        // No windows at all is not the same as all windows hidden: it counts as foreground, so an
        // application that is starting up is Resumed.
        QTest::newRow("desktop, no window yet")
            << desktop << Qt::ApplicationInactive << std::vector<QWindow::Visibility>{} << AppLifecycleState::Resumed;
        QTest::newRow("desktop, window hidden")
            << desktop << Qt::ApplicationActive << hidden << AppLifecycleState::Hidden;
        // A minimised window is as much out of sight as a hidden one.
        QTest::newRow("desktop, hidden and minimised")
            << desktop << Qt::ApplicationActive << std::vector<QWindow::Visibility>{QWindow::Hidden, QWindow::Minimized}
            << AppLifecycleState::Hidden;
        // One visible window is enough for the foreground, even beside a minimised one.
        QTest::newRow("desktop, one of two windows shown")
            << desktop << Qt::ApplicationInactive
            << std::vector<QWindow::Visibility>{QWindow::Minimized, QWindow::Windowed} << AppLifecycleState::Resumed;
        QTest::newRow("desktop, maximised")
            << desktop << Qt::ApplicationHidden << std::vector<QWindow::Visibility>{QWindow::Maximized}
            << AppLifecycleState::Resumed;
    }

    void stateFor()
    {
        QFETCH(LifecyclePlatform, platform);
        QFETCH(Qt::ApplicationState, applicationState);
        QFETCH(std::vector<QWindow::Visibility>, windows);
        QFETCH(AppLifecycleState, expected);
        QCOMPARE(lifecycleStateFor(platform, applicationState, windows), expected);
    }

    // A real window's trips out of sight, reported once each; windows that appear or go away after the
    // lifecycle was made count too.
    void followsTheWindows()
    {
        QtAppLifecycle lifecycle;
        QCOMPARE(lifecycle.state(), AppLifecycleState::Resumed);
        // Created after the first state is known, so it counts later changes alone.
        QSignalSpy changes(&lifecycle, &AppLifecycle::stateChanged);

        QWindow window;
        window.show();
        window.hide();
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::Hidden);
        window.show();
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::Resumed);
        window.showMinimized();
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::Hidden);

        auto other = std::make_unique<QWindow>();
        other->show();
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::Resumed);
        // Destroying the visible window leaves just the minimised one, so the state falls back to
        // Hidden without any hide() call.
        other.reset();
        QTRY_COMPARE(lifecycle.state(), AppLifecycleState::Hidden);

        // The five are Hidden, Resumed, Hidden, Resumed, Hidden. The very first show() adds none,
        // because the state was Resumed already.
        QCOMPARE(changes.size(), 5);
    }

    // One window hidden as another is shown, in the same event-loop turn: no trip out of the foreground.
    void windowSwapIsNoTrip()
    {
        QWindow first;
        QWindow second;
        // Shown before the lifecycle exists, so it has to take in windows that are already there.
        first.show();
        QtAppLifecycle lifecycle;
        QSignalSpy changes(&lifecycle, &AppLifecycle::stateChanged);

        // Hiding comes first on purpose: between the two calls no window is visible, and a state
        // worked out at once would go to Hidden and back, giving two signals.
        first.hide();
        second.show();
        // Gives a deferred evaluation its turn; without it the checks below could pass before
        // anything was evaluated.
        QCoreApplication::processEvents();
        QCOMPARE(lifecycle.state(), AppLifecycleState::Resumed);
        QVERIFY(changes.isEmpty());
    }

    void fakeReportsOnlyChanges()
    {
        testing::FakeAppLifecycle lifecycle;
        QSignalSpy changes(&lifecycle, &AppLifecycle::stateChanged);
        // The fake starts as Resumed, so this call is no change, and neither is the second Paused:
        // three calls make one signal.
        lifecycle.setState(AppLifecycleState::Resumed);
        lifecycle.setState(AppLifecycleState::Paused);
        lifecycle.setState(AppLifecycleState::Paused);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first().value<AppLifecycleState>(), AppLifecycleState::Paused);
    }
};

// Real windows need a GUI application, so the guiless main would not do here.
QTEST_MAIN(TestAppLifecycle)
#include "tst_app_lifecycle.moc"
