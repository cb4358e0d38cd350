#pragma once

#include "desktop_window.h"

namespace kestrel {

// The desktop window over Qt: the focused top-level window, or else the first visible one.
class QtDesktopWindow final : public DesktopWindow
{
public:
    [[nodiscard]] QCoro::Task<bool> isFullScreen() override;
    [[nodiscard]] QCoro::Task<> setFullScreen(bool fullScreen) override;
};

} // namespace kestrel
