#pragma once

#include "catalogue.h"

namespace kestrel::demo {

// The records as the API writes them. Real backends are not consistent, and neither is this one: records
// take turns between snake case, older alias keys, camel case, a nested category object and numbers and
// booleans sent as text, so that clients must read them leniently.
[[nodiscard]] Json channelJson(const Channel &channel, const std::string &categoryName, const std::string &origin);
[[nodiscard]] Json categoryJson(const Category &category, int channelsCount, const std::string &origin);

[[nodiscard]] std::string channelLogoUrl(const std::string &origin, std::int64_t channelId);
[[nodiscard]] std::string categoryIconUrl(const std::string &origin, std::int64_t categoryId);

} // namespace kestrel::demo
