#include "json_parsing.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace kestrel {

namespace {

constexpr std::size_t maxNestingDepth = 512;

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

struct Utf8Sequence
{
    std::size_t length; // of the well-formed sequence, or of the maximal ill-formed prefix (at least 1)
    bool wellFormed;
};

// The UTF-8 sequence that starts at p: no overlong forms, no surrogates, nothing above U+10FFFF.
[[nodiscard]] Utf8Sequence utf8SequenceAt(const unsigned char *p, const unsigned char *end)
{
    const unsigned char lead = *p;
    if (lead < 0x80)
        return {1, true};
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (p + i == end || p[i] < low || p[i] > high)
            return {i, false};
        low = 0x80;
        high = 0xBF;
    }
    return {length, true};
}

// The text with every ill-formed UTF-8 sequence replaced by U+FFFD (one for each maximal ill-formed prefix,
// as browsers do), or nothing when the text is well-formed, which is the usual case and copies nothing.
// JSON's structure is ASCII, so a replacement outside a string still makes the text malformed.
[[nodiscard]] std::optional<std::string> withIllFormedUtf8Replaced(std::string_view text)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = begin + text.size();
    std::optional<std::string> repaired;
    std::size_t copied = 0;
    for (const unsigned char *p = begin; p != end;) {
        if (end - p >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, sizeof word);
            if ((word & 0x8080808080808080u) == 0) {
                p += 8;
                continue;
            }
        }
        const Utf8Sequence sequence = utf8SequenceAt(p, end);
        if (!sequence.wellFormed) {
            const auto at = std::size_t(p - begin);
            if (!repaired)
                repaired.emplace().reserve(text.size() + replacementCharacter.size());
            repaired->append(text.substr(copied, at - copied)).append(replacementCharacter);
            copied = at + sequence.length;
        }
        p += sequence.length;
    }
    if (repaired)
        repaired->append(text.substr(copied));
    return repaired;
}

// Builds decoded values from the parser's events. Each list and object is made once with its final size (the
// library's own builder grows them entry by entry, which doubles the decoding time of a long channel list).
// Copying and writing values recurses, so nesting deeper than maxNestingDepth is refused.
class ValueBuilder final : public nlohmann::json_sax<Json>
{
public:
    [[nodiscard]] Json take()
    {
        if (_values.size() != 1)
            throw JsonFormatError("Malformed JSON text.");
        return std::move(_values.front());
    }

    bool null() override { return add(Json()); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t &) override { return add(Json(value)); }
    // The parser reuses its buffer, so texts and keys are copied rather than moved.
    bool string(string_t &value) override { return add(Json(value)); }
    bool binary(binary_t &) override { return false; }
    bool key(string_t &key) override
    {
        _keys.push_back(key);
        return true;
    }
    bool start_object(std::size_t) override { return open(); }
    bool start_array(std::size_t) override { return open(); }

    bool end_object() override
    {
        const Frame frame = close();
        const std::size_t count = _values.size() - frame.values;
        Json::object_t object;
        object.reserve(count);
        // A repeated key keeps its first place and takes its last value. Long objects are indexed so that a
        // hostile one cannot make this quadratic.
        std::unordered_map<std::string_view, std::size_t> index;
        for (std::size_t i = 0; i < count; ++i) {
            std::string &key = _keys[frame.keys + i];
            Json &value = _values[frame.values + i];
            auto existing = object.end();
            if (count <= 16) {
                existing = std::find_if(object.begin(), object.end(),
                                        [&key](const auto &entry) { return entry.first == key; });
            } else if (const auto found = index.find(key); found != index.end()) {
                existing = object.begin() + std::ptrdiff_t(found->second);
            }
            if (existing != object.end()) {
                existing->second = std::move(value);
                continue;
            }
            object.emplace_back(std::move(key), std::move(value));
            if (count > 16)
                index.emplace(object.back().first, object.size() - 1);
        }
        _keys.resize(frame.keys);
        _values.resize(frame.values);
        return add(Json(std::move(object)));
    }

    bool end_array() override
    {
        const Frame frame = close();
        const auto first = _values.begin() + std::ptrdiff_t(frame.values);
        Json::array_t array(std::make_move_iterator(first), std::make_move_iterator(_values.end()));
        _values.erase(first, _values.end());
        return add(Json(std::move(array)));
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error) override
    {
        throw JsonFormatError(error.what());
    }

private:
    struct Frame
    {
        std::size_t values;
        std::size_t keys;
    };

    bool add(Json &&value)
    {
        _values.push_back(std::move(value));
        return true;
    }
    bool open()
    {
        if (_frames.size() == maxNestingDepth)
            throw JsonFormatError("JSON nested deeper than " + std::to_string(maxNestingDepth) + " levels.");
        _frames.push_back({_values.size(), _keys.size()});
        return true;
    }
    Frame close()
    {
        const Frame frame = _frames.back();
        _frames.pop_back();
        return frame;
    }

    std::vector<Json> _values;
    std::vector<std::string> _keys;
    std::vector<Frame> _frames;
};

} // namespace

Json decodeJsonText(std::string_view text)
{
    // The parser takes a NUL byte for the end of the text and would drop whatever follows. JSON allows none
    // anywhere (inside a text it is written \u0000), so one makes the text malformed.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw JsonFormatError("parse error at byte " + std::to_string(nul + 1) + ": a NUL byte in JSON text.");
    const std::optional<std::string> repaired = withIllFormedUtf8Replaced(text);
    if (repaired)
        text = *repaired;
    ValueBuilder builder;
    Json::sax_parse(text.data(), text.data() + text.size(), &builder);
    return builder.take();
}

} // namespace kestrel
