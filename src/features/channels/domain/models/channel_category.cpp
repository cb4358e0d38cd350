/*
 * Builds a category from the API's JSON, accepting several key spellings for each field and
 * falling back to the name "Category".
 */
#include "channel_category.h"

namespace kestrel {

ChannelCategory::ChannelCategory(qint64 id, QString name, std::optional<QString> iconUrl, qint64 channelsCount)
    : _id(id), _name(std::move(name)), _iconUrl(std::move(iconUrl)), _channelsCount(channelsCount)
{}

ChannelCategory ChannelCategory::fromJson(const Json &json)
{
    // An empty address becomes no icon, so a category read here has either a non-empty iconUrl or
    // none; the constructor does not check this itself.
    QString iconUrl = readString(json, {"icon_url", "image_url", "iconUrl", "imageUrl", "icon"}, TextCap::address);
    return ChannelCategory(readInt(json, {"id", "category_id"}),
                           readString(json, {"name", "category_name"}, TextCap::name, QStringLiteral("Category")),
                           iconUrl.isEmpty() ? std::nullopt : std::optional(std::move(iconUrl)),
                           readInt(json, {"channels_count", "channelsCount", "count"}));
}

} // namespace kestrel
