/*
 * Each call looks up the application's window afresh and reads or changes its full-screen state
 * through QWindow. The visibility from before full screen is kept on the window as a dynamic
 * property, so restoring it does not depend on the object that saved it.
 */
#include "qt_desktop_window.h"

#include <QGuiApplication>
#include <QWindow>

namespace kestrel {

namespace {

// Where a window keeps its visibility from before full screen, so that leaving restores it.
constexpr const char *previousVisibilityProperty = "_kestrelVisibilityBeforeFullScreen";

QWindow &applicationWindow()
{
    if (QWindow *focused = QGuiApplication::focusWindow())
        return *focused;
    const auto windows = QGuiApplication::topLevelWindows();
    // Without a focused window the first visible top-level window stands in; hidden ones are
    // passed over.
    for (QWindow *window : windows) {
        if (window->isVisible())
            return *window;
    }
    throw DesktopWindowUnavailable("no application window is shown");
}

} // namespace

const Provider<std::shared_ptr<DesktopWindow>> desktopWindowProvider([](const Ref &) -> std::shared_ptr<DesktopWindow> {
    return std::make_shared<QtDesktopWindow>();
});

QCoro::Task<bool> QtDesktopWindow::isFullScreen()
{
    co_return applicationWindow().visibility() == QWindow::FullScreen;
}

QCoro::Task<> QtDesktopWindow::setFullScreen(bool fullScreen)
{
    QWindow &window = applicationWindow();
    // A request for the state the window already has stops here, so asking twice for full screen
    // cannot overwrite the saved visibility with FullScreen.
    if ((window.visibility() == QWindow::FullScreen) == fullScreen)
        co_return;
    if (fullScreen) {
        // Has to come before showFullScreen(), which changes the visibility.
        window.setProperty(previousVisibilityProperty, int(window.visibility()));
        window.showFullScreen();
    } else if (window.property(previousVisibilityProperty).toInt() == QWindow::Maximized) {
        window.showMaximized();
    } else {
        // Also taken when nothing was saved: an unset property reads as 0, which is not Maximized.
        window.showNormal();
    }
}

} // namespace kestrel
