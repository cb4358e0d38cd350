#include "desktop_fullscreen_toggle.h"

#include "desktop_window_io.h"
#include "window_logging.h"

namespace kestrel {

const Provider<std::shared_ptr<DesktopFullscreenToggle>> desktopFullscreenToggleProvider([](const Ref &ref) {
    return std::make_shared<DesktopFullscreenToggle>(ref.watch(desktopWindowProvider));
});

QCoro::Task<> DesktopFullscreenToggle::toggle()
{
    if (_toggling)
        co_return;
    // Whoever let go of the switch meanwhile, it lives until its switch has ended.
    const std::shared_ptr<DesktopFullscreenToggle> self = shared_from_this();
    _toggling = true;
    try {
        co_await toggleDesktopFullscreen(_window);
    } catch (const std::exception &e) {
        qCDebug(lcWindow) << "Desktop fullscreen toggle skipped:" << e.what();
    }
    _toggling = false;
}

} // namespace kestrel
