/*
 * Builds a channel from JSON that may use several spellings for a key, and writes it back under
 * one fixed set of keys. fromJson fills a Fields value step by step and moves it into the
 * constructor. The order of reads matters: the fallback name needs the id, and the live flag needs
 * the status and the playable flag. Empty optional texts are held as absent and written as null.
 */
#include "channel.h"

namespace kestrel {

namespace {

// Because empty becomes absent, an empty flat category name still lets the nested category supply
// one.
[[nodiscard]] std::optional<QString> nonEmpty(QString text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

[[nodiscard]] Json jsonOf(const std::optional<QString> &text)
{
    return text ? Json(text->toStdString()) : Json();
}

} // namespace

Channel::Channel(Fields fields)
    : _id(fields.id),
      _name(std::move(fields.name)),
      _slug(std::move(fields.slug)),
      _status(std::move(fields.status)),
      _categoryId(fields.categoryId),
      _categoryName(std::move(fields.categoryName)),
      _logoUrl(std::move(fields.logoUrl)),
      _description(std::move(fields.description)),
      _isLive(fields.isLive),
      _isPublic(fields.isPublic),
      _isFeatured(fields.isFeatured),
      _isPlayable(fields.isPlayable),
      _isFavorite(fields.isFavorite)
{}

Channel Channel::fromJson(const Json &json)
{
    Fields fields;
    fields.id = readInt(json, {"id", "channel_id", "stream_id"});
    // Lower case lets "OFFLINE" match the comparison further down; the stored status, and so
    // toJson, keeps the lowered form.
    fields.status = nonEmpty(readString(json, {"status", "state"}, TextCap::label).toLower());
    const Json &category = asNullableStringKeyedMap(readAny(json, {"category"}));
    fields.isPlayable = readBool(json, {"is_playable", "isPlayable"}, true);

    const Json &name = readAny(json, {"name", "title", "channel_name"});
    // A channel with id 42 and a null name becomes "Channel #42".
    fields.name = name.is_null() ? QStringLiteral("Channel #%1").arg(fields.id) : cappedTextForm(name, TextCap::name);
    fields.slug = nonEmpty(readString(json, {"slug"}, TextCap::name));

    fields.categoryId = readNullableInt(json, {"category_id", "categoryId"});
    fields.categoryName = nonEmpty(readString(json, {"category_name", "categoryName"}, TextCap::name));
    // The nested object only fills gaps. With category_id 5, no category_name and a category of id
    // 9 named "News", the result is id 5 and name "News". The test is for presence, so a flat id
    // of 0 is kept.
    if (category.is_object()) {
        if (!fields.categoryId)
            fields.categoryId = readNullableInt(category, {"id"});
        if (!fields.categoryName)
            fields.categoryName = nonEmpty(readString(category, {"name", "title"}, TextCap::name));
    }

    fields.logoUrl = nonEmpty(
        readString(json, {"logo_url", "logoUrl", "icon_url", "icon", "stream_icon", "logo"}, TextCap::address));
    fields.description = nonEmpty(readString(json, {"description", "summary"}, TextCap::description));

    // An offline or disabled status, or a channel that cannot be played, is never live, whatever the flag.
    const bool forcedOff
        = fields.status == QLatin1String("offline") || fields.status == QLatin1String("disabled") || !fields.isPlayable;
    // An absent status matches neither word, so a record with no status and no flags counts as
    // live through the two true defaults.
    fields.isLive = !forcedOff && readBool(json, {"is_live", "isLive", "online", "is_online", "isOnline"}, true);
    fields.isPublic = readBool(json, {"is_public", "isPublic"}, true);
    fields.isFeatured = readBool(json, {"is_featured", "isFeatured"}, false);
    fields.isFavorite = readBool(json, {"is_favorite", "isFavorite"}, false);
    return Channel(std::move(fields));
}

Json Channel::toJson() const
{
    Json::object_t object;
    // Matches the thirteen entries appended below; change it along with them.
    object.reserve(13);
    object.emplace_back("id", _id);
    object.emplace_back("name", _name.toStdString());
    object.emplace_back("slug", jsonOf(_slug));
    object.emplace_back("status", jsonOf(_status));
    object.emplace_back("category_id", _categoryId ? Json(*_categoryId) : Json());
    object.emplace_back("category_name", jsonOf(_categoryName));
    object.emplace_back("logo_url", jsonOf(_logoUrl));
    object.emplace_back("description", jsonOf(_description));
    object.emplace_back("is_live", _isLive);
    object.emplace_back("is_public", _isPublic);
    object.emplace_back("is_featured", _isFeatured);
    object.emplace_back("is_playable", _isPlayable);
    object.emplace_back("is_favorite", _isFavorite);
    return Json(std::move(object));
}

// Leaves this channel untouched and returns a copy that differs only in the favourite flag.
Channel Channel::copyWith(bool isFavorite) const
{
    Channel copy = *this;
    copy._isFavorite = isFavorite;
    return copy;
}

} // namespace kestrel
