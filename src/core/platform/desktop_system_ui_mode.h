#pragma once

#include "system_ui_mode.h"

namespace kestrel {

// The desktop has no system bars: both requests complete at once and change nothing.
class DesktopSystemUiMode final : public SystemUiMode
{
public:
    [[nodiscard]] QCoro::Task<> enterImmersiveSticky() override { co_return; }
    [[nodiscard]] QCoro::Task<> restoreEdgeToEdge() override { co_return; }
};

} // namespace kestrel
