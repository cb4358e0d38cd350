/*
 * Tests run from the whole configuration down to the single slot, so each optional is known to be
 * set before its contents are read.
 */
#include "ad_visibility_rules.h"

namespace kestrel {

bool AdVisibilityRules::shouldShowBanner(const std::optional<ReviveAdsConfig> &config, ReviveAdSlot slot)
{
    if (!config || !config->enabled || !config->bannerEnabled)
        return false;
    const std::optional<ReviveSlotConfig> slotConfig = config->slot(slot);
    if (!slotConfig || !slotConfig->enabled || !slotConfig->zoneId || !slotConfig->slotUrl)
        return false;
    return slotConfig->height > 0;
}

} // namespace kestrel
