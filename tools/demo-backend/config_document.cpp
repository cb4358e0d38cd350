#include "config_document.h"

namespace kestrel::demo {

Json defaultConfigDocument()
{
    const auto slot = [](int zone, int height, const char *name) {
        return Json{{"enabled", false},
                    {"zone_id", zone},
                    {"height", height},
                    {"slot_url", std::string("https://ads.example.com/kestrel/slots/") + name}};
    };
    return Json{{"config_version", 1},
                {"polling_interval_seconds", 300},
                {"app",
                 {{"allowed_version", "1.0.2"},
                  {"update_url", "https://downloads.example.com/kestrel-tv/kestrel-tv-1.0.2.apk"}}},
                {"ads",
                 {{"enabled", false},
                  {"banner_enabled", false},
                  {"preroll_enabled", false},
                  {"revive_base_url", "https://ads.example.com/revive/"},
                  {"slots",
                   {{"home_banner", slot(11, 72, "home_banner")},
                    {"channels_list_banner", slot(12, 72, "channels_list_banner")},
                    {"player_bottom_banner", slot(13, 60, "player_bottom_banner")}}},
                  {"preroll", {{"enabled", false}, {"zone_id", 21}, {"vast_url", nullptr}}}}}};
}

ConfigDocument::ConfigDocument() : _document(defaultConfigDocument()) {}

ConfigDocument::Answer ConfigDocument::answer(const std::optional<std::string> &ifVersion) const
{
    const std::lock_guard lock(_mutex);
    if (ifVersion && *ifVersion == std::to_string(_document.at("config_version").get<std::int64_t>())) {
        return {true, {}};
    }
    return {false, Json{{"data", _document}}.dump()};
}

std::int64_t ConfigDocument::publish(Json document)
{
    const std::lock_guard lock(_mutex);
    if (!document["config_version"].is_number_integer()) {
        document["config_version"] = _document.at("config_version").get<std::int64_t>() + 1;
    }
    _document = std::move(document);
    return _document.at("config_version").get<std::int64_t>();
}

void ConfigDocument::reset()
{
    const std::lock_guard lock(_mutex);
    _document = defaultConfigDocument();
}

} // namespace kestrel::demo
