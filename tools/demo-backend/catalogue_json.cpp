/*
 * Turns channel and category records into the JSON objects clients receive, with image addresses
 * built on the caller's origin. The record's id alone picks the layout, by its remainder, so one
 * record looks the same in each answer while its neighbours differ. The small helpers derive the
 * slug, status and live flag, which keeps those values equal across layouts even where the keys or
 * types change. Nothing is stored here: the category name and the channel count come from the
 * caller.
 */
#include "catalogue_json.h"

#include <cctype>

namespace kestrel::demo {

namespace {

// Keeps letters and digits in lower case and turns each run of other bytes into one dash. "News 24
// (HD)" becomes "news-24-hd": the space before the bracket adds the dash, the bracket finds it
// already there, and the last dash is trimmed. In the default C locale the bytes of accented or
// Arabic letters count as separators, so "Télé" gives "t-l" and a wholly Arabic name gives an
// empty slug.
std::string slugOf(const std::string &name)
{
    std::string slug;
    // The bytes are read as unsigned because std::isalnum and std::tolower are undefined for
    // negative values, which a plain char can hold for UTF-8 text.
    for (const unsigned char c : name) {
        if (std::isalnum(c)) {
            slug += static_cast<char>(std::tolower(c));
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    while (!slug.empty() && slug.back() == '-') {
        slug.pop_back();
    }
    return slug;
}

std::string statusOf(const Channel &channel)
{
    return channel.offline ? channel.statusText : "active";
}

// Stricter than the status word: a channel that is on the air but not playable is listed as
// "active" and still not live.
bool isLive(const Channel &channel)
{
    return !channel.offline && channel.playable;
}

const char *text(bool value)
{
    return value ? "true" : "false";
}

} // namespace

std::string channelLogoUrl(const std::string &origin, std::int64_t channelId)
{
    return origin + "/media/logos/" + std::to_string(channelId) + ".png";
}

std::string categoryIconUrl(const std::string &origin, std::int64_t categoryId)
{
    return origin + "/media/categories/" + std::to_string(categoryId) + ".png";
}

Json channelJson(const Channel &channel, const std::string &categoryName, const std::string &origin)
{
    const auto logo = channelLogoUrl(origin, channel.id);
    Json json;
    // Channel 6 gives 1 and channel 7 gives 2, while channel 10 gives 0 and takes the default
    // layout. A key added to one case does not appear in the others.
    switch (channel.id % 5) {
    case 1: // older keys
        json = {{"channel_id", channel.id},
                {"title", channel.name},
                {"slug", slugOf(channel.name)},
                {"status", statusOf(channel)},
                {"category_id", channel.categoryId},
                {"category_name", categoryName},
                {"stream_icon", logo}};
        // Without a description the key is left out here; the default layout sends null instead,
        // so clients meet both forms.
        if (!channel.description.empty()) {
            json["summary"] = channel.description;
        }
        json["is_live"] = isLive(channel);
        json["is_featured"] = channel.featured;
        json["is_playable"] = channel.playable;
        return json;
    case 2: // camel case
        json = {{"id", channel.id},
                {"name", channel.name},
                {"slug", slugOf(channel.name)},
                {"status", statusOf(channel)},
                {"categoryId", channel.categoryId},
                {"categoryName", categoryName},
                {"logo", logo}};
        if (!channel.description.empty()) {
            json["description"] = channel.description;
        }
        json["isLive"] = isLive(channel);
        json["isPublic"] = true;
        json["isFeatured"] = channel.featured;
        json["isPlayable"] = channel.playable;
        return json;
    case 3: // nested category
        json = {{"id", channel.id},
                {"name", channel.name},
                {"slug", slugOf(channel.name)},
                {"status", statusOf(channel)},
                {"category", {{"id", channel.categoryId}, {"name", categoryName}}},
                {"logo_url", logo}};
        if (!channel.description.empty()) {
            json["description"] = channel.description;
        }
        json["online"] = isLive(channel);
        json["is_featured"] = channel.featured;
        json["is_playable"] = channel.playable;
        return json;
    case 4: // numbers and booleans as text
        json = {{"id", std::to_string(channel.id)},
                {"name", channel.name},
                {"slug", slugOf(channel.name)},
                {"status", statusOf(channel)},
                {"category_id", std::to_string(channel.categoryId)},
                {"category_name", categoryName},
                {"icon_url", logo}};
        if (!channel.description.empty()) {
            json["description"] = channel.description;
        }
        json["is_live"] = text(isLive(channel));
        // Two text forms of a boolean are mixed within this one record: "1" or "0" here and for
        // the featured flag, "true" or "false" for the other two.
        json["is_public"] = "1";
        json["is_featured"] = channel.featured ? "1" : "0";
        json["is_playable"] = text(channel.playable);
        return json;
    default:
        json = {{"id", channel.id},
                {"name", channel.name},
                {"slug", slugOf(channel.name)},
                {"status", statusOf(channel)},
                {"category_id", channel.categoryId},
                {"category_name", categoryName},
                {"logo_url", logo}};
        // A default-constructed Json is null, so the key stays present when there is no
        // description.
        json["description"] = channel.description.empty() ? Json() : Json(channel.description);
        json["is_live"] = isLive(channel);
        json["is_public"] = true;
        json["is_featured"] = channel.featured;
        json["is_playable"] = channel.playable;
        return json;
    }
}

Json categoryJson(const Category &category, int channelsCount, const std::string &origin)
{
    const auto icon = categoryIconUrl(origin, category.id);
    // Category 4 gives 1 and sends its count as text, category 5 gives 2 and uses camel case, and
    // category 6 gives 0 and is the layout with a slug.
    switch (category.id % 3) {
    case 1:
        return {{"category_id", category.id},
                {"category_name", category.name},
                {"image_url", icon},
                {"count", std::to_string(channelsCount)}};
    case 2:
        return {{"id", category.id}, {"name", category.name}, {"iconUrl", icon}, {"channelsCount", channelsCount}};
    default:
        return {{"id", category.id},
                {"name", category.name},
                {"slug", slugOf(category.name)},
                {"icon_url", icon},
                {"channels_count", channelsCount}};
    }
}

} // namespace kestrel::demo
