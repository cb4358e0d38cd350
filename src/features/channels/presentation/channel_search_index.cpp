#include "channel_search_index.h"

#include <QHash>

#include <numeric>

namespace kestrel {

ChannelSearchIndex::ChannelSearchIndex() : ChannelSearchIndex(std::make_shared<const std::vector<Channel>>()) {}

ChannelSearchIndex::ChannelSearchIndex(Channels channels) : _channels(std::move(channels))
{
    if (!_channels)
        _channels = std::make_shared<const std::vector<Channel>>();
    _names.reserve(_channels->size());
    _categoryOf.reserve(_channels->size());
    QHash<QString, int> categoryIndex;
    for (const Channel &channel : *_channels) {
        _names.push_back(channel.name().toLower());
        if (!channel.categoryName()) {
            _categoryOf.push_back(-1);
            continue;
        }
        auto known = categoryIndex.constFind(*channel.categoryName());
        if (known == categoryIndex.cend()) {
            known = categoryIndex.insert(*channel.categoryName(), int(_categories.size()));
            _categories.push_back(channel.categoryName()->toLower());
        }
        _categoryOf.push_back(known.value());
    }
}

QString ChannelSearchIndex::normalizedQuery(const QString &query)
{
    return query.trimmed().toLower();
}

std::vector<int> ChannelSearchIndex::matches(const QString &query, const std::vector<int> *within) const
{
    std::vector<int> all;
    if (!within) {
        all.resize(_names.size());
        std::iota(all.begin(), all.end(), 0);
        if (query.isEmpty())
            return all;
        within = &all;
    } else if (query.isEmpty()) {
        return *within;
    }

    std::vector<char> categoryMatches(_categories.size());
    for (std::size_t i = 0; i < _categories.size(); ++i)
        categoryMatches[i] = _categories[i].contains(query);

    std::vector<int> result;
    for (const int position : *within) {
        const int category = _categoryOf[std::size_t(position)];
        if ((category >= 0 && categoryMatches[std::size_t(category)]) || _names[std::size_t(position)].contains(query))
            result.push_back(position);
    }
    return result;
}

} // namespace kestrel
