/*
 * Supplies the desktop implementation wherever the application asks for a system UI mode.
 */
#include "desktop_system_ui_mode.h"

namespace kestrel {

const Provider<std::shared_ptr<SystemUiMode>> systemUiModeProvider([](const Ref &) -> std::shared_ptr<SystemUiMode> {
    return std::make_shared<DesktopSystemUiMode>();
});

} // namespace kestrel
