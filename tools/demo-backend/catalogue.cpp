/*
 * Keeps the channel list with its changeable offline and stream-kind state, and hands out single
 * records as well as finished JSON list texts. After construction each public method takes the one
 * mutex, while the private helpers take none and count on the caller holding it, so a helper must
 * not lock again. A list text is built on the first request for its key and then shared, until an
 * offline change, a reset or a full store drops it.
 */
#include "catalogue.h"

#include "catalogue_json.h"

namespace kestrel::demo {

// The copy into _current relies on the class declaring _initial before it, since members are
// initialised in declaration order.
Catalogue::Catalogue(CatalogueData initial) : _initial(std::move(initial)), _current(_initial)
{
    // Only a channel's offline state ever changes, so the categories and their members are indexed once.
    for (const auto &category : _initial.categories) {
        _categories[category.id] = category;
        // Creates an empty list, so that a category without channels still has an entry.
        _categoryChannels[category.id];
    }
    // These positions are taken from _initial but serve _current as well, because nothing adds,
    // removes or reorders channels.
    for (std::size_t i = 0; i < _initial.channels.size(); ++i) {
        _categoryChannels[_initial.channels[i].categoryId].push_back(i);
    }
    reindex();
}

const std::string &Catalogue::categoryName(std::int64_t id) const
{
    // Static, so that a reference to it stays valid after the call.
    static const std::string none;
    const auto it = _categories.find(id);
    return it == _categories.end() ? none : it->second.name;
}

void Catalogue::reindex()
{
    _channelIndex.clear();
    for (std::size_t i = 0; i < _current.channels.size(); ++i) {
        _channelIndex[_current.channels[i].id] = i;
    }
    _answers.clear();
}

std::optional<Channel> Catalogue::channel(std::int64_t id) const
{
    const std::lock_guard lock(_mutex);
    const auto it = _channelIndex.find(id);
    if (it == _channelIndex.end()) {
        return std::nullopt;
    }
    return _current.channels[it->second];
}

std::optional<Category> Catalogue::category(std::int64_t id) const
{
    const std::lock_guard lock(_mutex);
    const auto it = _categories.find(id);
    if (it == _categories.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool Catalogue::setOffline(std::int64_t id, bool offline)
{
    const std::lock_guard lock(_mutex);
    const auto it = _channelIndex.find(id);
    if (it == _channelIndex.end()) {
        return false;
    }
    _current.channels[it->second].offline = offline;
    // Kept lists may show the old state. A thread still sending one holds its own shared_ptr, so
    // clearing the map does not pull the text away.
    _answers.clear();
    return true;
}

bool Catalogue::setStreamKind(std::int64_t id, StreamKind kind)
{
    const std::lock_guard lock(_mutex);
    const auto it = _channelIndex.find(id);
    if (it == _channelIndex.end() || _current.channels[it->second].dash) {
        return false;
    }
    _current.channels[it->second].streamKind = kind; // no answer names it: the kept ones stay
    return true;
}

void Catalogue::reset()
{
    const std::lock_guard lock(_mutex);
    _current = _initial;
    reindex();
}

// The reference points into the map and lasts only until the next clear, so callers must finish
// with it under the same lock. A new key yields a null pointer for the caller to fill. With 32
// answers kept, a 33rd key empties the store and is then its only entry.
std::shared_ptr<const std::string> &Catalogue::cachedAnswer(const std::string &key)
{
    // Answers are kept per origin; a client that keeps changing its Host header must not grow this forever.
    if (_answers.size() >= kMaxCachedAnswers && !_answers.contains(key)) {
        _answers.clear();
    }
    return _answers[key];
}

std::shared_ptr<const std::string> Catalogue::categoriesAnswer(const std::string &origin)
{
    const std::lock_guard lock(_mutex);
    auto &answer = cachedAnswer("categories\n" + origin);
    if (!answer) {
        Json list = Json::array();
        for (const auto &category : _current.categories) {
            list.push_back(categoryJson(category, static_cast<int>(_categoryChannels[category.id].size()), origin));
        }
        answer = std::make_shared<const std::string>(Json{{"data", std::move(list)}}.dump());
    }
    return answer;
}

std::shared_ptr<const std::string> Catalogue::channelsAnswer(const std::string &origin,
                                                             std::optional<std::int64_t> categoryId)
{
    const std::lock_guard lock(_mutex);
    auto &answer = cachedAnswer((categoryId ? std::to_string(*categoryId) : std::string("all")) + "\n" + origin);
    if (answer) {
        return answer;
    }
    // Written record by record into one string: a JSON tree of 100 000 channels would take seconds to build.
    // The full list is one page that holds everything, in the paginated envelope; a category's list is
    // wrapped in "items" or bare.
    const bool paged = !categoryId;
    // Even ids are wrapped: category 4 answers {"items":[...]}, category 7 a bare array.
    const bool items = categoryId && *categoryId % 2 == 0;
    const auto members = categoryId ? _categoryChannels.find(*categoryId) : _categoryChannels.end();
    // An unknown category gets an empty list, not an error; the loop then never touches the end
    // iterator.
    const std::size_t total = paged          ? _current.channels.size()
        : members == _categoryChannels.end() ? 0
                                             : members->second.size();
    std::string text;
    // Saves regrowing the string: 60 channels reserve 60 * 400 + 128 = 24128 bytes.
    text.reserve(total * 400 + 128);
    text += paged ? "{\"data\":{\"current_page\":1,\"data\":[" : items ? "{\"items\":[" : "[";
    for (std::size_t n = 0; n < total; ++n) {
        const auto &channel = _current.channels[paged ? n : members->second[n]];
        text += n == 0 ? "" : ",";
        text += channelJson(channel, categoryName(channel.categoryId), origin).dump();
    }
    text += "]";
    if (paged) {
        const auto count = std::to_string(total);
        text += ",\"last_page\":1,\"per_page\":" + count + ",\"total\":" + count + "}}";
    } else if (items) {
        text += "}";
    }
    answer = std::make_shared<const std::string>(std::move(text));
    return answer;
}

std::optional<Json> Catalogue::channelAnswer(const std::string &origin, std::int64_t id) const
{
    const std::lock_guard lock(_mutex);
    const auto it = _channelIndex.find(id);
    if (it == _channelIndex.end()) {
        return std::nullopt;
    }
    const auto &channel = _current.channels[it->second];
    return Json{{"data", channelJson(channel, categoryName(channel.categoryId), origin)}};
}

} // namespace kestrel::demo
