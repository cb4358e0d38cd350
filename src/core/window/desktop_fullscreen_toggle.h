#pragma once

#include "desktop_window.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace kestrel {

// The window's full-screen switch as the user works it (F11 anywhere, a double click on the video): one
// switch at a time, and a switch asked for while one runs is dropped, not queued. A switch that fails (no
// window shown, no desktop window manager) changes nothing and only writes a debug line.
class DesktopFullscreenToggle final : public std::enable_shared_from_this<DesktopFullscreenToggle>
{
public:
    explicit DesktopFullscreenToggle(std::shared_ptr<DesktopWindow> window) : _window(std::move(window)) {}

    // Switches between full screen and windowed; completes when the switch has ended, or at once when it is
    // dropped. Never fails.
    QCoro::Task<> toggle();

private:
    std::shared_ptr<DesktopWindow> _window;
    bool _toggling = false;
};

// The application window's switch, one for the application.
extern const Provider<std::shared_ptr<DesktopFullscreenToggle>> desktopFullscreenToggleProvider;

} // namespace kestrel
