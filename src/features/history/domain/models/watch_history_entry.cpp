/*
 * Converts watch history entries to and from JSON. Reading splits a time into a QDateTime and
 * separate microseconds, and writing joins them again as UTC text, so six fraction digits survive
 * a rewrite. Entries made by recorded start with no microseconds.
 */
#include "watch_history_entry.h"

#include <QRegularExpression>

namespace kestrel {

namespace {

struct StoredTime
{
    QDateTime dateTime;
    int microseconds = 0;
};

// Qt rounds a fraction of a second to milliseconds (".1239" becomes ".124"): the digits beyond the third
// are cut from the text before it is read, and the next three of them kept as microseconds.
[[nodiscard]] std::optional<StoredTime> readStoredTime(const Json &value)
{
    // Matches only seconds with four or more fraction digits; a shorter fraction reaches
    // parseDateTime as it is.
    static const QRegularExpression fraction(QStringLiteral(R"((:\d\d[.,]\d{3})(\d+))"));
    StoredTime stored;
    std::optional<QDateTime> dateTime;
    if (value.is_string()) {
        QString text = QString::fromStdString(value.get_ref<const std::string &>());
        if (const QRegularExpressionMatch match = fraction.match(text); match.hasMatch()) {
            // Padded on the right because these are decimal places: ".1239" leaves "9", which is
            // 900 microseconds, while ".1234567" leaves "4567", cut to 456.
            stored.microseconds = match.captured(2).left(3).leftJustified(3, u'0').toInt();
            // Only the matched part is replaced, so ":05.1239Z" becomes ":05.123Z" and a zone
            // suffix is kept.
            text.replace(match.capturedStart(), match.capturedLength(), match.captured(1));
        }
        dateTime = parseDateTime(Json(text.toStdString()));
    } else {
        dateTime = parseDateTime(value);
    }
    if (!dateTime)
        return std::nullopt;
    stored.dateTime = std::move(*dateTime);
    return stored;
}

[[nodiscard]] QString canonicalTime(const QDateTime &dateTime, int microseconds)
{
    QString text = dateTime.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    // Padding on the left keeps the decimal places: 45 microseconds after ".250" give ".250045",
    // where a bare "45" would read back as 450.
    if (microseconds != 0)
        text += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
    return text + u'Z';
}

} // namespace

WatchHistoryEntry::WatchHistoryEntry(qint64 id, Channel channel, QDateTime watchedAt,
                                     std::optional<qint64> progressSeconds, int watchedAtMicroseconds)
    : _id(id),
      _channel(std::move(channel)),
      _watchedAt(std::move(watchedAt)),
      _progressSeconds(progressSeconds),
      _watchedAtMicroseconds(watchedAtMicroseconds)
{}

WatchHistoryEntry WatchHistoryEntry::recorded(Channel channel, const QDateTime &now)
{
    const QDateTime utc = now.toUTC();
    // The clock value has whole milliseconds, so the id ends in three zeros: 1767268800250 ms
    // gives 1767268800250000.
    return WatchHistoryEntry(utc.toMSecsSinceEpoch() * 1000, std::move(channel), utc, std::nullopt);
}

WatchHistoryEntry WatchHistoryEntry::fromJson(const Json &json)
{
    const Json &nested = asNullableStringKeyedMap(readAny(json, {"channel"}));
    // Without a nested channel the entry object itself is read as the channel.
    Channel channel = Channel::fromJson(nested.is_null() ? json : nested);
    // A time that cannot be read falls back to the epoch, so the entry is kept rather than lost.
    StoredTime watchedAt = readStoredTime(readAny(json, {"watched_at", "created_at"}))
                               .value_or(StoredTime{QDateTime::fromMSecsSinceEpoch(0)});
    return WatchHistoryEntry(readInt(json, {"id"}), std::move(channel), std::move(watchedAt.dateTime),
                             readNullableInt(json, {"progress_seconds"}), watchedAt.microseconds);
}

Json WatchHistoryEntry::toJson() const
{
    Json::object_t object;
    object.reserve(4);
    object.emplace_back("id", _id);
    object.emplace_back("channel", _channel.toJson());
    object.emplace_back("watched_at", canonicalTime(_watchedAt, _watchedAtMicroseconds).toStdString());
    object.emplace_back("progress_seconds", _progressSeconds ? Json(*_progressSeconds) : Json());
    return Json(std::move(object));
}

} // namespace kestrel
