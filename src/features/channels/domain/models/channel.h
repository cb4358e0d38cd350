#pragma once

#include "core/network/json_parsing.h"

#include <QString>

#include <optional>

namespace kestrel {

// One channel of the catalogue. Read leniently from the API (snake or camel case, older names, a nested
// category, numbers and booleans as text all give the same record) and written by toJson in the form the
// local stores keep. Channels are compared by id; the record has no equality of its own.
class Channel
{
public:
    // The fields for building a channel directly; the defaults are those of an object without data.
    struct Fields
    {
        qint64 id = 0;
        QString name{};
        std::optional<QString> slug{};
        std::optional<QString> status{};
        std::optional<qint64> categoryId{};
        std::optional<QString> categoryName{};
        std::optional<QString> logoUrl{};
        std::optional<QString> description{};
        bool isLive = true;
        bool isPublic = true;
        bool isFeatured = false;
        bool isPlayable = true;
        bool isFavorite = false;
    };

    explicit Channel(Fields fields);

    // Throws JsonFormatError only when "category" holds something other than null or an object.
    [[nodiscard]] static Channel fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
    [[nodiscard]] Channel copyWith(bool isFavorite) const;

    [[nodiscard]] qint64 id() const { return _id; }
    [[nodiscard]] const QString &name() const { return _name; }
    [[nodiscard]] const std::optional<QString> &slug() const { return _slug; }
    // Lower case; "offline" and "disabled" mean the channel is not live.
    [[nodiscard]] const std::optional<QString> &status() const { return _status; }
    [[nodiscard]] std::optional<qint64> categoryId() const { return _categoryId; }
    [[nodiscard]] const std::optional<QString> &categoryName() const { return _categoryName; }
    [[nodiscard]] const std::optional<QString> &logoUrl() const { return _logoUrl; }
    [[nodiscard]] const std::optional<QString> &description() const { return _description; }
    [[nodiscard]] bool isLive() const { return _isLive; }
    [[nodiscard]] bool isPublic() const { return _isPublic; }
    [[nodiscard]] bool isFeatured() const { return _isFeatured; }
    [[nodiscard]] bool isPlayable() const { return _isPlayable; }
    [[nodiscard]] bool isFavorite() const { return _isFavorite; }

private:
    qint64 _id;
    QString _name;
    std::optional<QString> _slug;
    std::optional<QString> _status;
    std::optional<qint64> _categoryId;
    std::optional<QString> _categoryName;
    std::optional<QString> _logoUrl;
    std::optional<QString> _description;
    bool _isLive;
    bool _isPublic;
    bool _isFeatured;
    bool _isPlayable;
    bool _isFavorite;
};

} // namespace kestrel
