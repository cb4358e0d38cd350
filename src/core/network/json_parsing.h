#pragma once

#include "http_response.h"

#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Tolerant readers for the backend's answers: fields come under several alias keys, numbers and booleans
// may come as text, and lists come bare or wrapped in envelopes. Every reader takes the value under the
// first alias the object contains (a present null hides later aliases) and falls back when the value is
// missing or unreadable. Only the shape checks throw, and only JsonFormatError.
namespace kestrel {

// A body that does not have the expected shape, or JSON text that does not decode.
class JsonFormatError : public std::runtime_error
{
public:
    explicit JsonFormatError(const std::string &message) : std::runtime_error(message) {}
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

using JsonKeys = std::initializer_list<std::string_view>;

// The most characters (Unicode code points) a text read from an answer keeps; the rest is dropped as it is
// read, so that a hostile server cannot fill the models and the views with megabytes of one name. These are
// the only caps: every text field of a record reads with one of them.
enum class TextCap : std::size_t {
    // statuses and states
    label = 256,
    // channel and category names, slugs
    name = 4 * 1024,
    // logo, icon, stream and ad addresses, session ids, header names and values
    address = 16 * 1024,
    // descriptions and messages, and any text read without a cap of its own
    description = 64 * 1024,
};

// Text keys to text values, in the object's order.
using StringPairs = std::vector<std::pair<QString, QString>>;

// A value written as text: texts unchanged, integers in decimal, booleans as true/false, floating-point
// numbers in their shortest exact form with a fractional part (1.0, 1.5e+300), null as "null", containers
// as JSON.
[[nodiscard]] QString jsonTextForm(const Json &value);
[[nodiscard]] std::string jsonTextFormUtf8(const Json &value);
// The text form cut to its first cap characters; a character is never split.
[[nodiscard]] QString cappedTextForm(const Json &value, TextCap cap);
// The first maxCharacters characters of UTF-8 text.
[[nodiscard]] std::string_view leadingCharacters(std::string_view utf8, std::size_t maxCharacters);

// Decodes JSON text, or throws JsonFormatError with the parser's message. Text with a raw NUL byte, and text
// nested deeper than 512 lists or objects (copying and writing such values would exhaust the stack), is
// refused the same way. Ill-formed UTF-8 inside a text becomes U+FFFD, so one bad name keeps its record.
[[nodiscard]] Json decodeJsonText(std::string_view text);
// Decodes a body that is non-blank text; anything else comes back unchanged.
[[nodiscard]] Json decodeJsonBody(const Json &body);
[[nodiscard]] Json decodeJsonBody(Json &&body);
[[nodiscard]] Json extractData(const Json &body);
[[nodiscard]] Json extractList(const Json &body);
// The rvalue forms move the elements out of the response instead of copying them.
[[nodiscard]] Json responseMap(const HttpResponse &response);
[[nodiscard]] Json responseMap(HttpResponse &&response);
[[nodiscard]] std::vector<Json> responseList(const HttpResponse &response);
[[nodiscard]] std::vector<Json> responseList(HttpResponse &&response);
// Object keys are always text here, so an object comes back as it is: by reference for a named value, by
// value for a temporary.
[[nodiscard]] const Json &asStringKeyedMap(const Json &value);
[[nodiscard]] Json asStringKeyedMap(Json &&value);
[[nodiscard]] const Json &asNullableStringKeyedMap(const Json &value);
[[nodiscard]] Json asNullableStringKeyedMap(Json &&value);

// The value under the first alias present, or null.
[[nodiscard]] const Json &readAny(const Json &json, JsonKeys keys);
// The text form of the value, at most TextCap::description characters.
[[nodiscard]] QString readString(const Json &json, JsonKeys keys, const QString &fallback = {});
[[nodiscard]] QString readString(const Json &json, JsonKeys keys, TextCap cap, const QString &fallback = {});
[[nodiscard]] qint64 readInt(const Json &json, JsonKeys keys, qint64 fallback = 0);
[[nodiscard]] std::optional<qint64> readNullableInt(const Json &json, JsonKeys keys);
[[nodiscard]] bool readBool(const Json &json, JsonKeys keys, bool fallback = false);
[[nodiscard]] std::optional<QDateTime> readDateTime(const Json &json, JsonKeys keys);
// Keys and values at most TextCap::address characters.
[[nodiscard]] StringPairs readStringMap(const Json &json, JsonKeys keys);
[[nodiscard]] std::optional<qint64> parseInt(const Json &value);
// ISO 8601 text (a date alone means its start in local time), or nullopt; fractions of a second are
// rounded to milliseconds.
[[nodiscard]] std::optional<QDateTime> parseDateTime(const Json &value);

} // namespace kestrel
