/*
 * Converts the configuration document between JSON and value types. Reading goes from the outer
 * sections inwards, and a missing section acts as an empty object, so that each field falls back
 * to its default without checks for null. Writing uses the same names and nesting, which lets the
 * cached copy be read by the same fromJson. The slot names from reviveAdSlotKey tie both
 * directions together.
 */
#include "revive_config_model.h"

#include <cmath>

namespace kestrel {

namespace {

// A section of the document: an object, or nothing when absent or null; any other value makes the whole
// document unreadable.
const Json &section(const Json &json, std::string_view key)
{
    static const Json empty = Json::object();
    const Json &value = asNullableStringKeyedMap(readAny(json, {key}));
    return value.is_null() ? empty : value;
}

Json nullableJson(const std::optional<QString> &text)
{
    // None is written as an explicit null, which nullableString reads back as none.
    return text ? Json(text->toStdString()) : Json();
}

Json nullableJson(std::optional<qint64> number)
{
    return number ? Json(*number) : Json();
}

} // namespace

QString reviveAdSlotKey(ReviveAdSlot slot)
{
    // These names are also the keys of the cached document. If one changes, a copy cached earlier
    // no longer matches that slot and it is skipped on reading.
    switch (slot) {
    case ReviveAdSlot::homeBanner:
        return QStringLiteral("home_banner");
    case ReviveAdSlot::channelsListBanner:
        return QStringLiteral("channels_list_banner");
    case ReviveAdSlot::playerBottomBanner:
        return QStringLiteral("player_bottom_banner");
    }
    return {};
}

std::optional<QString> nullableString(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    // The cap comes before the trimming, so leading blanks count towards the limit. Text of blanks
    // alone ends up as none, while " 1.2 " gives "1.2".
    QString text = cappedTextForm(value, TextCap::address).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

ReviveSlotConfig ReviveSlotConfig::fromJson(ReviveAdSlot slot, const Json &json)
{
    return {.slot = slot,
            .enabled = readBool(json, {"enabled"}),
            .zoneId = readNullableInt(json, {"zone_id"}),
            .height = double(readInt(json, {"height"}, 72)),
            .slotUrl = nullableString(readAny(json, {"slot_url"}))};
}

Json ReviveSlotConfig::toJson() const
{
    // The "key" entry is for information only: fromJson gets the slot from its caller, which takes
    // it from the name of the enclosing entry.
    return Json{{"key", reviveAdSlotKey(slot).toStdString()},
                {"enabled", enabled},
                {"zone_id", nullableJson(zoneId)},
                {"height", static_cast<qint64>(std::llround(height))},
                {"slot_url", nullableJson(slotUrl)}};
}

RevivePrerollConfig RevivePrerollConfig::fromJson(const Json &json)
{
    return {.enabled = readBool(json, {"enabled"}),
            .zoneId = readNullableInt(json, {"zone_id"}),
            .vastUrl = nullableString(readAny(json, {"vast_url"}))};
}

Json RevivePrerollConfig::toJson() const
{
    return Json{{"enabled", enabled}, {"zone_id", nullableJson(zoneId)}, {"vast_url", nullableJson(vastUrl)}};
}

ReviveAdsConfig ReviveAdsConfig::fromJson(const Json &json)
{
    const Json &app = section(json, "app");
    const Json &ads = section(json, "ads");
    // Looked up within ads, not at the top level of the document.
    const Json &slotEntries = section(ads, "slots");

    std::vector<ReviveSlotConfig> configs;
    for (const auto &[key, value] : slotEntries.items()) {
        for (const ReviveAdSlot slot : allReviveAdSlots) {
            // Names that match no slot are passed over before their value is looked at, so an
            // unknown slot cannot make the document unreadable, whatever it contains.
            if (reviveAdSlotKey(slot).toStdString() != key)
                continue;
            const Json &object = asNullableStringKeyedMap(value);
            // A known slot with a null value still counts as named: it is read from an empty
            // object and gets the default height of 72.
            ReviveSlotConfig config = ReviveSlotConfig::fromJson(slot, object.is_null() ? Json::object() : object);
            // A slot named twice keeps its first place and its last value, as a map would.
            const auto named
                = std::find_if(configs.begin(), configs.end(), [&](const auto &s) { return s.slot == slot; });
            if (named == configs.end())
                configs.push_back(std::move(config));
            else
                *named = std::move(config);
            break;
        }
    }

    return {.configVersion = readInt(json, {"config_version"}, 0),
            .pollingIntervalSeconds = readInt(json, {"polling_interval_seconds"}, 300),
            .allowedVersion = nullableString(readAny(app, {"allowed_version"})),
            .updateUrl = nullableString(readAny(app, {"update_url"})),
            .enabled = readBool(ads, {"enabled"}),
            .bannerEnabled = readBool(ads, {"banner_enabled"}),
            .prerollEnabled = readBool(ads, {"preroll_enabled"}),
            .reviveBaseUrl = nullableString(readAny(ads, {"revive_base_url"})),
            .slotConfigs = std::move(configs),
            .preroll = RevivePrerollConfig::fromJson(section(ads, "preroll"))};
}

Json ReviveAdsConfig::toJson() const
{
    // Starts as an object, so a configuration without slots writes an empty object and not null.
    Json slotObjects = Json::object();
    for (const ReviveSlotConfig &slot : slotConfigs)
        slotObjects[reviveAdSlotKey(slot.slot).toStdString()] = slot.toJson();
    // In these nested lists each pair begins with a string, which is what makes the JSON library
    // build objects from them. An entry of another shape would turn its list into an array.
    return Json{{"config_version", configVersion},
                {"polling_interval_seconds", pollingIntervalSeconds},
                {"app", {{"allowed_version", nullableJson(allowedVersion)}, {"update_url", nullableJson(updateUrl)}}},
                {"ads",
                 {{"enabled", enabled},
                  {"banner_enabled", bannerEnabled},
                  {"preroll_enabled", prerollEnabled},
                  {"revive_base_url", nullableJson(reviveBaseUrl)},
                  {"slots", std::move(slotObjects)},
                  {"preroll", preroll.toJson()}}}};
}

std::optional<ReviveSlotConfig> ReviveAdsConfig::slot(ReviveAdSlot wanted) const
{
    // Compares one by one, as the list is in document order and may lack slots; the enum value is
    // no index into it. The result is a copy, independent of this configuration.
    for (const ReviveSlotConfig &config : slotConfigs) {
        if (config.slot == wanted)
            return config;
    }
    return std::nullopt;
}

} // namespace kestrel
