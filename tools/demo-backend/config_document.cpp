/*
 * Serves one configuration document and its version number to clients and lets a new document
 * replace it. As long as nothing is published, the default is built afresh for each answer,
 * because its slot addresses depend on the origin of the request. Public calls take the mutex, so
 * an answer never mixes the version of one document with the content of another.
 */
#include "config_document.h"

#include "ad_pages.h"

namespace kestrel::demo {

namespace {

constexpr std::int64_t kDefaultVersion = 1;

} // namespace

Json defaultConfigDocument(const std::string &origin)
{
    const auto slot = [&origin](bool enabled, int zone, int height, const char *name) {
        return Json{
            {"enabled", enabled}, {"zone_id", zone}, {"height", height}, {"slot_url", origin + adSlotPath(name)}};
    };
    return Json{{"config_version", kDefaultVersion},
                {"polling_interval_seconds", 300},
                {"app",
                 {{"allowed_version", "1.0.2"},
                  {"update_url", "https://downloads.example.com/kestrel-tv/kestrel-tv-1.0.2.apk"}}},
                {"ads",
                 {{"enabled", true},
                  {"banner_enabled", true},
                  {"preroll_enabled", false},
                  {"revive_base_url", "https://ads.example.com/revive/"},
                  {"slots",
                   {{"home_banner", slot(true, 11, 72, "home_banner")},
                    {"channels_list_banner", slot(true, 12, 72, "channels_list_banner")},
                    {"player_bottom_banner", slot(false, 13, 60, "player_bottom_banner")}}},
                  {"preroll", {{"enabled", false}, {"zone_id", 21}, {"vast_url", nullptr}}}}}};
}

ConfigDocument::Answer ConfigDocument::answer(const std::optional<std::string> &ifVersion,
                                              const std::string &origin) const
{
    const std::lock_guard lock(_mutex);
    // The versions are compared as text, so "1" matches version 1 but "01" does not and gets the
    // full document.
    if (ifVersion && *ifVersion == std::to_string(currentVersion())) {
        return {true, {}};
    }
    return {false, Json{{"data", _published ? *_published : defaultConfigDocument(origin)}}.dump()};
}

std::int64_t ConfigDocument::publish(Json document)
{
    const std::lock_guard lock(_mutex);
    // Indexing adds a null entry when the key is missing, so a missing version and one of the
    // wrong type are treated alike. The document must be an object here. With the default in
    // force, the first such document gets 1 + 1 = 2.
    if (!document["config_version"].is_number_integer()) {
        document["config_version"] = currentVersion() + 1;
    }
    _published = std::move(document);
    return currentVersion();
}

void ConfigDocument::reset()
{
    const std::lock_guard lock(_mutex);
    _published.reset();
}

// Call it with the mutex held: it does not lock, and its callers already own the non-recursive
// mutex. The integer read relies on publish() having set the key.
std::int64_t ConfigDocument::currentVersion() const
{
    return _published ? _published->at("config_version").get<std::int64_t>() : kDefaultVersion;
}

} // namespace kestrel::demo
