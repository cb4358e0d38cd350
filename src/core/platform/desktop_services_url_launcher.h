#pragma once

#include "url_launcher.h"

namespace kestrel {

// Opens addresses through QDesktopServices; only web addresses (isWebAddress) are passed on.
class DesktopServicesUrlLauncher final : public UrlLauncher
{
public:
    [[nodiscard]] bool openExternally(const QUrl &url) override;
};

} // namespace kestrel
