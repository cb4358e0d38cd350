#pragma once

#include "core/state/providers.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>

namespace kestrel {

// There is no application window to act on (none shown yet, or no desktop window manager at all).
class DesktopWindowUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The application's main window as the desktop window manager sees it. Both calls throw
// DesktopWindowUnavailable where there is no window; callers that only try (double-click to full screen)
// swallow the failure.
class DesktopWindow
{
public:
    virtual ~DesktopWindow() = default;

    [[nodiscard]] virtual QCoro::Task<bool> isFullScreen() = 0;
    // Leaving full screen returns the window to what it was before (maximised or normal).
    [[nodiscard]] virtual QCoro::Task<> setFullScreen(bool fullScreen) = 0;
};

// The application's main window, one for the application.
extern const Provider<std::shared_ptr<DesktopWindow>> desktopWindowProvider;

} // namespace kestrel
