#include "catalogue.h"

#include "catalogue_json.h"

namespace kestrel::demo {

Catalogue::Catalogue(CatalogueData initial) : _initial(std::move(initial)), _current(_initial)
{
    for (const auto &category : _initial.categories) {
        _categoryNames[category.id] = category.name;
    }
    for (const auto &channel : _initial.channels) {
        ++_categoryCounts[channel.categoryId];
    }
    reindex();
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
    const auto it = _categoryNames.find(id);
    if (it == _categoryNames.end()) {
        return std::nullopt;
    }
    return Category{id, it->second};
}

bool Catalogue::setOffline(std::int64_t id, bool offline)
{
    const std::lock_guard lock(_mutex);
    const auto it = _channelIndex.find(id);
    if (it == _channelIndex.end()) {
        return false;
    }
    _current.channels[it->second].offline = offline;
    _answers.clear();
    return true;
}

void Catalogue::reset()
{
    const std::lock_guard lock(_mutex);
    _current = _initial;
    reindex();
}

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
            list.push_back(categoryJson(category, _categoryCounts[category.id], origin));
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
    const bool items = categoryId && *categoryId % 2 == 0;
    std::string text;
    text.reserve((categoryId ? _categoryCounts[*categoryId] : _current.channels.size()) * 400 + 128);
    text += paged ? "{\"data\":{\"current_page\":1,\"data\":[" : items ? "{\"items\":[" : "[";
    std::size_t total = 0;
    for (const auto &channel : _current.channels) {
        if (!categoryId || channel.categoryId == *categoryId) {
            text += total++ == 0 ? "" : ",";
            text += channelJson(channel, _categoryNames[channel.categoryId], origin).dump();
        }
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
    return Json{{"data", channelJson(channel, _categoryNames.at(channel.categoryId), origin)}};
}

} // namespace kestrel::demo
