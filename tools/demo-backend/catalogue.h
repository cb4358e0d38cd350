#pragma once

#include "http_support.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrel::demo {

struct Category
{
    std::int64_t id = 0;
    std::string name;
    bool iconMissing = false; // its icon address answers 404
};

// What an HLS channel's play answer hands out: its usual playlists, a playlist of sound alone (a radio), or
// one plain MPEG-TS answer that never ends (as some play endpoints and playlists give). Tests pick the kind.
enum class StreamKind { Usual, AudioOnlyHls, EndlessTs };

struct Channel
{
    std::int64_t id = 0;
    std::string name;
    std::string description; // empty: the answers leave it out
    std::int64_t categoryId = 0;
    bool offline = false;
    bool playable = true;
    bool featured = false;
    bool dash = false; // streams MPEG-DASH instead of HLS
    StreamKind streamKind = StreamKind::Usual; // an HLS channel's only
    // How an offline channel's play answer explains itself; empty: no message at all.
    std::string offlineMessage = "This channel is off the air right now. Please try again later.";
    std::string statusText = "offline"; // the status word an offline channel is listed with
};

struct CatalogueData
{
    std::vector<Category> categories;
    std::vector<Channel> channels;
};

// 11 categories and 60 channels that read like a real line-up (all names made up), some of them long, French
// or Arabic; one category has no channels and one has an icon that cannot be fetched.
[[nodiscard]] CatalogueData sampleCatalogue();
// `count` channels with generated names, for large lists and benchmarks: consecutive runs of
// kGeneratedCategorySize channels share a category.
inline constexpr std::int64_t kGeneratedCategorySize = 500;
[[nodiscard]] CatalogueData generatedCatalogue(std::int64_t count);

// The live catalogue, shared by every request thread. List answers are built once per origin and kept until
// the catalogue changes, so that even 100 000 channels answer quickly.
class Catalogue
{
public:
    explicit Catalogue(CatalogueData initial);

    [[nodiscard]] std::optional<Channel> channel(std::int64_t id) const;
    [[nodiscard]] std::optional<Category> category(std::int64_t id) const;
    // False for an unknown channel.
    bool setOffline(std::int64_t id, bool offline);
    // False for an unknown channel or a DASH one.
    bool setStreamKind(std::int64_t id, StreamKind kind);
    // Back to the catalogue the server started with.
    void reset();

    [[nodiscard]] std::shared_ptr<const std::string> categoriesAnswer(const std::string &origin);
    // Every channel, or those of one category.
    [[nodiscard]] std::shared_ptr<const std::string> channelsAnswer(const std::string &origin,
                                                                    std::optional<std::int64_t> categoryId);
    [[nodiscard]] std::optional<Json> channelAnswer(const std::string &origin, std::int64_t id) const;

private:
    static constexpr std::size_t kMaxCachedAnswers = 32;

    void reindex();
    [[nodiscard]] const std::string &categoryName(std::int64_t id) const;
    [[nodiscard]] std::shared_ptr<const std::string> &cachedAnswer(const std::string &key);

    mutable std::mutex _mutex;
    const CatalogueData _initial;
    CatalogueData _current;
    std::unordered_map<std::int64_t, std::size_t> _channelIndex;
    std::map<std::int64_t, Category> _categories;
    // Positions in the channel list by category, so that a category's list does not walk every channel.
    std::map<std::int64_t, std::vector<std::size_t>> _categoryChannels;
    std::map<std::string, std::shared_ptr<const std::string>> _answers;
};

} // namespace kestrel::demo
