#include "desktop_window_io.h"

#include <QGuiApplication>
#include <QWindow>

namespace kestrel {

namespace {

QWindow *applicationWindow()
{
    if (QWindow *focused = QGuiApplication::focusWindow())
        return focused;
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

QCoro::Task<> ensureDesktopWindowInitialized()
{
    QGuiApplication::platformName(); // loads the platform plugin if it is not loaded yet
    co_return;
}

QCoro::Task<> toggleDesktopFullscreen()
{
    QWindow *window = applicationWindow();
    if (!window)
        co_return;
    // Leaving full screen restores what the window was before (maximised or normal).
    static const char *const previousVisibility = "_kestrelVisibilityBeforeFullScreen";
    if (window->visibility() == QWindow::FullScreen) {
        const auto previous = window->property(previousVisibility).value<int>();
        if (previous == QWindow::Maximized)
            window->showMaximized();
        else
            window->showNormal();
    } else {
        window->setProperty(previousVisibility, int(window->visibility()));
        window->showFullScreen();
    }
    co_return;
}

} // namespace kestrel
