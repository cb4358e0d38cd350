#pragma once

#include "url_launcher.h"

namespace kestrel {

// Opens addresses through QDesktopServices. Only absolute http and https addresses with a host are
// passed on: the addresses come from the backend, and other schemes (file, javascript, data, intent, ...)
// would open local files or run code.
class DesktopServicesUrlLauncher final : public UrlLauncher
{
public:
    [[nodiscard]] bool openExternally(const QUrl &url) override;
};

} // namespace kestrel
