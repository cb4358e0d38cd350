#pragma once

#include "core/network/json_parsing.h"

#include <QString>

#include <optional>

namespace kestrel {

// One category of the catalogue, read leniently from the API. Compared by id.
class ChannelCategory
{
public:
    ChannelCategory(qint64 id, QString name, std::optional<QString> iconUrl, qint64 channelsCount);

    // Never throws: missing or odd values fall back.
    [[nodiscard]] static ChannelCategory fromJson(const Json &json);

    [[nodiscard]] qint64 id() const { return _id; }
    [[nodiscard]] const QString &name() const { return _name; }
    [[nodiscard]] const std::optional<QString> &iconUrl() const { return _iconUrl; }
    // The number of channels as the server counts them.
    [[nodiscard]] qint64 channelsCount() const { return _channelsCount; }

private:
    qint64 _id;
    QString _name;
    std::optional<QString> _iconUrl;
    qint64 _channelsCount;
};

} // namespace kestrel
