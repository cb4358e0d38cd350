/*
 * Builds small banner pages in memory from a fixed table of slot names and gradient colours. The
 * name test and the page builder both look a slot up through findSlot, but the builder also
 * accepts a name outside the table, so its caller decides whether an unknown slot is an error.
 * Text from the caller passes through escapedHtml before it enters the markup, while the colours
 * are written as they are because they come from the table.
 */
#include "ad_pages.h"

#include <algorithm>
#include <array>

namespace kestrel::demo {

namespace {

struct Slot
{
    std::string_view name;
    std::string_view from; // the banner's gradient, left to right
    std::string_view to;
};

// The first entry also lends its gradient to names that are not in the table, so reordering
// changes how those pages look.
constexpr std::array kSlots{Slot{"home_banner", "#0B3D5C", "#00B4D8"},
                            Slot{"channels_list_banner", "#2A1B4D", "#7C3AED"},
                            Slot{"player_bottom_banner", "#3B1F0B", "#F59E0B"}};

// The query parameter is the client's text: it is written as text, never as markup, and kept short (cut
// between UTF-8 characters).
std::string escapedHtml(std::string_view text)
{
    // The limit counts bytes before escaping, so 40 double quotes become 240 characters. If the
    // byte at the cut continues a character, the cut moves back to that character's start: with 39
    // ASCII letters and then a two-byte letter, end goes from 40 to 39 and the letter is dropped
    // whole.
    std::size_t end = std::min<std::size_t>(text.size(), 40);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    std::string escaped;
    for (const char c : text.substr(0, end)) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

const Slot *findSlot(std::string_view name)
{
    for (const auto &slot : kSlots) {
        if (slot.name == name) {
            return &slot;
        }
    }
    return nullptr;
}

} // namespace

bool isAdSlotName(std::string_view name)
{
    return findSlot(name) != nullptr;
}

// The slot goes in as given, and the result has to keep matching the /ads/slots/ pattern that
// addApiRoutes registers.
std::string adSlotPath(std::string_view slot)
{
    return "/ads/slots/" + std::string(slot) + ".html";
}

std::string adSlotPage(std::string_view slot, const std::optional<std::string> &version)
{
    // Sizes follow the viewport's height, so the text fits a banner from about 50 to 120 pixels high.
    constexpr std::string_view style
        = "html,body{margin:0;width:100%;height:100%;overflow:hidden}"
          "body{box-sizing:border-box;display:flex;align-items:center;gap:12vh;padding:0 20vh;color:#fff;"
          "font-family:sans-serif}"
          ".tag{font-size:22vh;font-weight:700;letter-spacing:.1em;opacity:.8}"
          ".slot{flex:1;font-size:36vh;font-weight:800;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}"
          ".version{font-size:30vh;font-weight:700;padding:4vh 10vh;border-radius:12vh;background:rgba(0,0,0,.3)}";
    const Slot *known = findSlot(slot);
    const Slot &colours = known ? *known : kSlots.front();
    const std::string name = escapedHtml(slot);
    // A version that is present but empty is shown like an absent one.
    const std::string shownVersion = version && !version->empty() ? escapedHtml(*version) : "-";

    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
    page += "<title>Demo ad: " + name + "</title><style>";
    page += style;
    page += "body{background:linear-gradient(90deg,";
    page += colours.from;
    page += ",";
    page += colours.to;
    page += ")}</style></head><body><span class=\"tag\">AD</span>";
    page += "<span class=\"slot\" id=\"slot\">" + name + "</span>";
    page += "<span class=\"version\" id=\"version\">v " + shownVersion + "</span></body></html>\n";
    return page;
}

} // namespace kestrel::demo
