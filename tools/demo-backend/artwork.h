#pragma once

#include <map>
#include <mutex>
#include <string>

namespace kestrel::demo {

// PNG artwork drawn on demand: channel logos (a coloured tile with the channel's initials) and category
// icons (a coloured disc with the category's initial). Needs a QGuiApplication (offscreen is enough).
class Artwork
{
public:
    [[nodiscard]] std::string channelLogo(std::int64_t channelId, const std::string &name);
    [[nodiscard]] std::string categoryIcon(std::int64_t categoryId, const std::string &name);

private:
    // Drawn images by initials, colour and shape: few distinct ones even for very large catalogues.
    std::mutex _mutex;
    std::map<std::string, std::string> _drawn;
};

} // namespace kestrel::demo
