#pragma once

#include "core/network/json_parsing.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The application configuration document the backend publishes at "app/config": the ads set-up (which
// banner slots show a remote ad page) and the application section (the one allowed app version and where
// to download an update). Read leniently with defaults, written back in full for the local cache; reading
// the written form gives an equal configuration.
namespace kestrel {

// The banner slots, in this order.
enum class ReviveAdSlot { homeBanner, channelsListBanner, playerBottomBanner };

inline constexpr std::array allReviveAdSlots{ReviveAdSlot::homeBanner, ReviveAdSlot::channelsListBanner,
                                             ReviveAdSlot::playerBottomBanner};

// The slot's wire name: "home_banner", "channels_list_banner", "player_bottom_banner".
[[nodiscard]] QString reviveAdSlotKey(ReviveAdSlot slot);

// Absent or null gives none; any other value as trimmed text (at most TextCap::address characters), none
// when that is empty.
[[nodiscard]] std::optional<QString> nullableString(const Json &value);

struct ReviveSlotConfig
{
    ReviveAdSlot slot = ReviveAdSlot::homeBanner;
    bool enabled = false;
    std::optional<qint64> zoneId{};
    double height = 72; // logical pixels, always whole
    std::optional<QString> slotUrl{};

    [[nodiscard]] static ReviveSlotConfig fromJson(ReviveAdSlot slot, const Json &json);
    // "key", "enabled", "zone_id", "height", "slot_url".
    [[nodiscard]] Json toJson() const;
    [[nodiscard]] bool operator==(const ReviveSlotConfig &) const = default;
};

struct RevivePrerollConfig
{
    bool enabled = false;
    std::optional<qint64> zoneId{};
    std::optional<QString> vastUrl{};

    [[nodiscard]] static RevivePrerollConfig fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
    [[nodiscard]] bool operator==(const RevivePrerollConfig &) const = default;
};

struct ReviveAdsConfig
{
    qint64 configVersion = 0;
    qint64 pollingIntervalSeconds = 300;
    std::optional<QString> allowedVersion{};
    std::optional<QString> updateUrl{};
    bool enabled = false;
    bool bannerEnabled = false;
    bool prerollEnabled = false;
    std::optional<QString> reviveBaseUrl{};
    // Only the slots the document names, in the document's order, each once. (Not named "slots": that is a
    // keyword macro of Qt.)
    std::vector<ReviveSlotConfig> slotConfigs{};
    RevivePrerollConfig preroll{};

    // Throws JsonFormatError "Expected a JSON object response." when a section ("app", "ads", "ads"."slots",
    // "ads"."preroll") or a known slot's value is neither an object nor null; other unusable values take
    // their defaults.
    [[nodiscard]] static ReviveAdsConfig fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
    // The slot's configuration, or none when the document did not name it.
    [[nodiscard]] std::optional<ReviveSlotConfig> slot(ReviveAdSlot slot) const;
    [[nodiscard]] bool operator==(const ReviveAdsConfig &) const = default;
};

} // namespace kestrel
