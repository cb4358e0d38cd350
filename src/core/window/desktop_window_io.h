#pragma once

#include <QCoro/QCoroTask>

namespace kestrel {

// Prepares the desktop window manager. Qt needs nothing before the first window, so this only gives the
// platform integration its chance to start; no window options are set here.
QCoro::Task<> ensureDesktopWindowInitialized();

// Switches the application window between full screen and its previous state. Does nothing where there
// is no window (for example before the first one is shown).
QCoro::Task<> toggleDesktopFullscreen();

} // namespace kestrel
