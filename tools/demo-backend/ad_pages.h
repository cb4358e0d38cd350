#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel::demo {

// The banner slots' ad pages, /ads/slots/<slot>.html, one for each slot's wire name.
[[nodiscard]] bool isAdSlotName(std::string_view name);
[[nodiscard]] std::string adSlotPath(std::string_view slot);

// A small self-drawn HTML page that fills a short, wide banner and shows the slot's name and the configuration
// version it was asked for (the `v` query parameter, "-" without one), so a reload shows.
[[nodiscard]] std::string adSlotPage(std::string_view slot, const std::optional<std::string> &version);

} // namespace kestrel::demo
