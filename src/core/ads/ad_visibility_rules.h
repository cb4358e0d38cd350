#pragma once

#include "revive_config_model.h"

#include <optional>

namespace kestrel {

// Whether a banner place shows the remote ad page of its slot. The rule is the same in both interface forms.
class AdVisibilityRules
{
public:
    AdVisibilityRules() = delete;

    // True only when there is a configuration with ads and banners on, it names the slot, and that slot is
    // enabled with a zone, a page address and a height above 0 (a height that is not a number is not).
    [[nodiscard]] static bool shouldShowBanner(const std::optional<ReviveAdsConfig> &config, ReviveAdSlot slot);
};

} // namespace kestrel
