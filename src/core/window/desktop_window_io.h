#pragma once

#include "desktop_window.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace kestrel {

// Prepares the desktop window manager. Qt needs nothing before the first window, so this only gives the
// platform integration its chance to start; no window options are set here.
QCoro::Task<> ensureDesktopWindowInitialized();

// Reads whether window is full screen and sets the opposite. Fails as the window's calls do (for example
// DesktopWindowUnavailable before the first window is shown).
QCoro::Task<> toggleDesktopFullscreen(std::shared_ptr<DesktopWindow> window);

} // namespace kestrel
