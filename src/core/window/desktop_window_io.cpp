#include "desktop_window_io.h"

#include <QGuiApplication>

namespace kestrel {

QCoro::Task<> ensureDesktopWindowInitialized()
{
    QGuiApplication::platformName(); // loads the platform plugin if it is not loaded yet
    co_return;
}

QCoro::Task<> toggleDesktopFullscreen(std::shared_ptr<DesktopWindow> window)
{
    const bool fullScreen = co_await window->isFullScreen();
    co_await window->setFullScreen(!fullScreen);
}

} // namespace kestrel
