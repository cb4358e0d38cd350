#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace kestrel::demo {

// PNG artwork drawn on demand: channel logos (a tile in one of 12 colours with one of 5 motifs behind the
// channel's initials, so that 60 consecutive channels all look different) and category icons (a coloured disc
// with the category's initial). Needs a QGuiApplication (offscreen is enough).
class Artwork
{
public:
    [[nodiscard]] std::string channelLogo(std::int64_t channelId, const std::string &name);
    [[nodiscard]] std::string categoryIcon(std::int64_t categoryId, const std::string &name);

private:
    // Drawings are kept by what they show; a very large catalogue asks for many, so the store starts over
    // when it is full rather than grow without bound.
    static constexpr std::size_t kMaxDrawn = 2048;

    [[nodiscard]] std::string drawn(const std::string &key, const auto &draw);

    std::mutex _mutex;
    std::map<std::string, std::string> _drawn;
};

} // namespace kestrel::demo
