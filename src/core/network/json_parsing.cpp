/*
 * Turns the HTTP client's answers into maps, lists and typed fields. A body that is still
 * non-blank text is decoded first, then the "data" or "items" envelope is peeled off, and the
 * shape checks throw JsonFormatError when no object or list is left. Callers then pass the
 * resulting objects to the field readers, which find a value through readAny and convert it with
 * parseInt, parseDateTime or the text forms. Overloads that take a temporary move parts out of it,
 * while those that take a const reference copy what they return or refer into it. The functions
 * share no mutable state.
 */
#include "json_parsing.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace kestrel {

namespace {

constexpr const char *objectExpected = "Expected a JSON object response.";

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
// Unlike std::isspace, the result does not depend on the locale, and a negative char is harmless.
[[nodiscard]] bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A text is blank when it holds nothing but white space; non-ASCII white space counts too.
[[nodiscard]] bool isBlank(const std::string &text)
{
    for (const char c : text) {
        // Reached only while every earlier character was a space, so ordinary JSON text, which
        // starts with an ASCII character, never pays for the conversion to QString.
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromUtf8(text).trimmed().isEmpty();
        if (!isAsciiSpace(c))
            return false;
    }
    return true;
}

// Blank text does not count as decodable, so it passes through undecoded and fails the later shape
// check as a string instead of giving a parser error.
[[nodiscard]] bool isDecodableText(const Json &body)
{
    return body.is_string() && !isBlank(body.get_ref<const std::string &>());
}

[[nodiscard]] std::string kindName(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::object:
        return "object";
    case Json::value_t::array:
        return "list";
    case Json::value_t::string:
        return "string";
    case Json::value_t::boolean:
        return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "number";
    case Json::value_t::null:
        return "null";
    default:
        return "value";
    }
}

// The value under key when the object contains it, else nullptr. Works on const and mutable values.
template<typename J>
[[nodiscard]] J *member(J &object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    // Objects keep their entries in order without an index, so this is a linear scan. The
    // conditional type is needed because get_ref gives only a const reference from a const value.
    for (auto &entry :
         object.template get_ref<std::conditional_t<std::is_const_v<J>, const Json::object_t &, Json::object_t &>>()) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

// The list that an envelope or a bare list holds, or nullptr.
template<typename J>
[[nodiscard]] J *listIn(J &decoded)
{
    if (decoded.is_array())
        return &decoded;
    if (J *data = member(decoded, "data")) {
        if (data->is_array())
            return data;
        // A paged answer may nest its list, as in {"data": {"data": [...]}}. When neither level
        // holds a list, the search goes on to "items" beside the outer "data".
        if (J *inner = member(*data, "data"); inner && inner->is_array())
            return inner;
    }
    if (J *items = member(decoded, "items"); items && items->is_array())
        return items;
    return nullptr;
}

// Names only the kind of the value, so nothing of the body's content ends up in the message.
[[nodiscard]] JsonFormatError listExpected(const Json &decoded)
{
    return JsonFormatError("Expected a JSON list response, got " + kindName(decoded) + ".");
}

// The pointer from listIn points into decoded, whose elements are left moved-from. A single
// element that is not an object makes the whole call throw; it is not skipped.
[[nodiscard]] std::vector<Json> listElements(Json &&decoded)
{
    Json *list = listIn(decoded);
    if (!list)
        throw listExpected(decoded);
    std::vector<Json> elements;
    elements.reserve(list->size());
    for (Json &element : *list)
        elements.push_back(asStringKeyedMap(std::move(element)));
    return elements;
}

// A "data" entry wins whatever its kind: {"data": null} gives null, not the surrounding object.
// Without one, the whole value is the data.
[[nodiscard]] Json dataOf(Json &&decoded)
{
    if (Json *data = member(decoded, "data"))
        return std::move(*data);
    return std::move(decoded);
}

// The shortest digits that read back to the same number, laid out in positional notation from 1e-6 up to
// 1e21 and in exponent notation outside; the mantissa always keeps a fractional part (1.0, 1.0e+21).
[[nodiscard]] std::string floatText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // The sign is left out here and added back from signbit below, so -0.0 is written as "-0.0".
    const char *end = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific).ptr;
    const std::string_view scientific(buffer, std::size_t(end - buffer)); // "d.ddde-XX" or "de+XX"
    const std::size_t e = scientific.find('e');
    std::string digits(1, scientific[0]);
    // An e at index 1 means a single digit without a point, as in "1e+21"; otherwise the digits
    // after the point follow.
    if (e > 1)
        digits.append(scientific.substr(2, e - 2));
    // to_chars writes a plus sign before the exponent, but from_chars does not accept one, so it
    // is skipped.
    std::size_t exponentStart = e + 1;
    if (scientific[exponentStart] == '+')
        ++exponentStart;
    int exponent = 0;
    std::from_chars(scientific.data() + exponentStart, end, exponent);

    // value = 0.digits x 10^point
    const int point = exponent + 1;
    const int count = int(digits.size());
    std::string text = std::signbit(value) ? "-" : "";
    // Whole numbers: 1500 is "1.5e+03", so digits "15" and point 4 give two zeros and "1500.0".
    if (count <= point && point <= 21) {
        text += digits + std::string(std::size_t(point - count), '0') + ".0";
    } else if (0 < point && point <= 21) {
        // The point falls inside the digits: 1234.5 has digits "12345" and point 4, which gives
        // "1234.5".
        text += digits.substr(0, std::size_t(point)) + '.' + digits.substr(std::size_t(point));
    } else if (-6 < point && point <= 0) {
        // Small fractions: 0.00012 has digits "12" and point -3, so three zeros go before them.
        // The lowest point allowed is -5, which is 1e-6.
        text += "0." + std::string(std::size_t(-point), '0') + digits;
    } else {
        // 1e21 has point 22 and becomes "1.0e+21"; 1e-7 has point -6 and becomes "1.0e-7", its
        // minus sign coming from to_string.
        text += digits.substr(0, 1) + '.' + (count > 1 ? digits.substr(1) : "0") + 'e' + (exponent > 0 ? "+" : "")
            + std::to_string(exponent);
    }
    return text;
}

// Reads a decimal or 0x-prefixed integer with an optional sign and white space around it. The
// whole text must be used: "-0x10" gives -16, while "12px", "12.0" and "" give nullopt.
[[nodiscard]] std::optional<qint64> parseIntegerText(std::string_view text)
{
    while (!text.empty() && isAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty()
        && (static_cast<unsigned char>(text.front()) >= 0x80 || static_cast<unsigned char>(text.back()) >= 0x80)) {
        // Other Unicode white space around the digits.
        const QByteArray trimmed = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().toUtf8();
        // An unchanged size means there was nothing to trim, so the non-ASCII character is not
        // white space. This check also ends the recursion.
        if (std::size_t(trimmed.size()) == text.size())
            return std::nullopt;
        return parseIntegerText(std::string_view(trimmed.constData(), std::size_t(trimmed.size())));
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const char *end = text.data() + text.size();
    // Parsing into an unsigned type makes from_chars reject a second sign, so "+-5" fails.
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude, base);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    constexpr auto maxPositive = std::uint64_t(std::numeric_limits<qint64>::max());
    // The negative range reaches one further: "-9223372036854775808" is read, but the same digits
    // without the sign give nullopt.
    if (magnitude > maxPositive + (negative ? 1 : 0))
        return std::nullopt;
    // Unsigned negation wraps to the two's complement form, which covers the most negative value too.
    return static_cast<qint64>(negative ? ~magnitude + 1 : magnitude);
}

// Only text is folded, so lowerCase must already be in lower case.
[[nodiscard]] bool equalsIgnoringAsciiCase(std::string_view text, std::string_view lowerCase)
{
    if (text.size() != lowerCase.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != lowerCase[i])
            return false;
    }
    return true;
}

// The cut comes before the conversion, so the dropped part of a huge text is never turned into
// UTF-16.
[[nodiscard]] QString cappedText(std::string_view utf8, TextCap cap)
{
    const std::string_view kept = leadingCharacters(utf8, std::size_t(cap));
    return QString::fromUtf8(kept.data(), qsizetype(kept.size()));
}

} // namespace

std::string jsonTextFormUtf8(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return value.get_ref<const std::string &>();
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return floatText(value.get<double>());
    default:
        // By default dump throws on ill-formed UTF-8; the replace handler writes U+FFFD instead.
        // Null also comes here and gives "null". Numbers inside containers are laid out by the
        // library, not by floatText.
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

std::string_view leadingCharacters(std::string_view utf8, std::size_t maxCharacters)
{
    // A character takes at least one byte, so text with no more bytes than the limit needs no
    // counting.
    if (utf8.size() <= maxCharacters)
        return utf8;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const bool startsACharacter = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        // The cut falls where the first character too many starts. With a limit of 2, "añb" is cut
        // at byte 3, before the b, and keeps both bytes of ñ.
        if (startsACharacter && characters++ == maxCharacters)
            return utf8.substr(0, i);
    }
    return utf8;
}

QString cappedTextForm(const Json &value, TextCap cap)
{
    if (value.is_string())
        return cappedText(value.get_ref<const std::string &>(), cap);
    return cappedText(jsonTextFormUtf8(value), cap);
}

QString jsonTextForm(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    return QString::fromStdString(jsonTextFormUtf8(value));
}

Json decodeJsonBody(const Json &body)
{
    if (isDecodableText(body))
        return decodeJsonText(body.get_ref<const std::string &>());
    return body;
}

Json decodeJsonBody(Json &&body)
{
    if (isDecodableText(body))
        return decodeJsonText(body.get_ref<const std::string &>());
    return std::move(body);
}

Json extractData(const Json &body)
{
    if (isDecodableText(body))
        return dataOf(decodeJsonText(body.get_ref<const std::string &>()));
    // Copies only the "data" part, which is why the body does not go through decodeJsonBody, whose
    // const form would copy all of it.
    if (const Json *data = member(body, "data"))
        return *data;
    return body;
}

Json extractList(const Json &body)
{
    if (isDecodableText(body)) {
        Json decoded = decodeJsonText(body.get_ref<const std::string &>());
        Json *list = listIn(decoded);
        if (!list)
            throw listExpected(decoded);
        return std::move(*list);
    }
    const Json *list = listIn(body);
    if (!list)
        throw listExpected(body);
    return *list;
}

Json responseMap(const HttpResponse &response)
{
    return asStringKeyedMap(extractData(response.body));
}

Json responseMap(HttpResponse &&response)
{
    return asStringKeyedMap(dataOf(decodeJsonBody(std::move(response.body))));
}

std::vector<Json> responseList(const HttpResponse &response)
{
    return listElements(decodeJsonBody(response.body));
}

std::vector<Json> responseList(HttpResponse &&response)
{
    return listElements(decodeJsonBody(std::move(response.body)));
}

const Json &asStringKeyedMap(const Json &value)
{
    if (!value.is_object())
        throw JsonFormatError(objectExpected);
    return value;
}

Json asStringKeyedMap(Json &&value)
{
    if (!value.is_object())
        throw JsonFormatError(objectExpected);
    return std::move(value);
}

const Json &asNullableStringKeyedMap(const Json &value)
{
    return value.is_null() ? value : asStringKeyedMap(value);
}

Json asNullableStringKeyedMap(Json &&value)
{
    return value.is_null() ? Json() : asStringKeyedMap(std::move(value));
}

// The order of keys decides, not the order in the object. The result refers into json, so json
// must outlive it; when json is not an object or has none of the keys, it is the shared null, and
// callers cannot tell that from a present null.
const Json &readAny(const Json &json, JsonKeys keys)
{
    static const Json absent;
    for (const std::string_view key : keys) {
        if (const Json *value = member(json, key))
            return *value;
    }
    return absent;
}

QString readString(const Json &json, JsonKeys keys, const QString &fallback)
{
    return readString(json, keys, TextCap::description, fallback);
}

QString readString(const Json &json, JsonKeys keys, TextCap cap, const QString &fallback)
{
    const Json &value = readAny(json, keys);
    // Only null gives the fallback; a present empty text is returned as empty, and numbers or
    // containers come back in their text form.
    return value.is_null() ? fallback : cappedTextForm(value, cap);
}

qint64 readInt(const Json &json, JsonKeys keys, qint64 fallback)
{
    return parseInt(readAny(json, keys)).value_or(fallback);
}

std::optional<qint64> readNullableInt(const Json &json, JsonKeys keys)
{
    return parseInt(readAny(json, keys));
}

bool readBool(const Json &json, JsonKeys keys, bool fallback)
{
    const Json &value = readAny(json, keys);
    switch (value.type()) {
    case Json::value_t::null:
        return fallback;
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return value.get<std::int64_t>() != 0;
    case Json::value_t::number_unsigned:
        return value.get<std::uint64_t>() != 0;
    case Json::value_t::number_float:
        return value.get<double>() != 0.0;
    case Json::value_t::string: {
        const std::string &text = value.get_ref<const std::string &>();
        // Any other text is false, even when fallback is true. White space is not trimmed, so "
        // true" is false as well.
        return equalsIgnoringAsciiCase(text, "true") || text == "1" || equalsIgnoringAsciiCase(text, "yes");
    }
    default:
        // The text form of a list or an object is never one of the true words.
        return false;
    }
}

std::optional<QDateTime> readDateTime(const Json &json, JsonKeys keys)
{
    return parseDateTime(readAny(json, keys));
}

std::optional<QDateTime> parseDateTime(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    const QString text = jsonTextForm(value);
    // The full date and time is tried first, because a QDate holds no time of day and would lose
    // it.
    const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (dateTime.isValid())
        return dateTime;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return date.startOfDay();
    return std::nullopt;
}

StringPairs readStringMap(const Json &json, JsonKeys keys)
{
    const Json &value = readAny(json, keys);
    if (!value.is_object())
        return {};
    StringPairs pairs;
    pairs.reserve(value.size());
    // A null entry is kept as the text "null". Keys that become equal once cut stay separate
    // pairs.
    for (const auto &[key, entry] : value.get_ref<const Json::object_t &>())
        pairs.emplace_back(cappedText(key, TextCap::address), cappedTextForm(entry, TextCap::address));
    return pairs;
}

std::optional<qint64> parseInt(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::number_integer:
        return value.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
        const std::uint64_t number = value.get<std::uint64_t>();
        // The parser stores non-negative integers as unsigned, so values above the signed range
        // arrive here and are refused instead of wrapping to negative ones.
        if (number > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    case Json::value_t::number_float: {
        // Truncation goes toward zero: 3.9 gives 3 and -3.9 gives -3. The range check must come
        // before the cast, which is undefined for values that do not fit.
        const double truncated = std::trunc(value.get<double>());
        // 2^63 is exact as a double; NaN fails both comparisons.
        if (!(truncated >= -0x1p63 && truncated < 0x1p63))
            return std::nullopt;
        return static_cast<qint64>(truncated);
    }
    case Json::value_t::string:
        return parseIntegerText(value.get_ref<const std::string &>());
    default:
        // The text forms of null, booleans, lists and objects are never integers.
        return std::nullopt;
    }
}

} // namespace kestrel
