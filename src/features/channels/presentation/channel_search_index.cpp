/*
 * Builds the search data in the constructor and leaves it unchanged afterwards, so matches only
 * reads. Names lie end to end in _names and are cut out by nameAt through _nameEnds; categories
 * are shared through _categoryOf. These per-channel arrays run parallel to _channels, so one
 * position addresses them all.
 */
#include "channel_search_index.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace kestrel {

namespace {

// Appends text in lower case; most names are plain ASCII, which is lower-cased in place without a copy.
void appendLowerCase(QString &to, const QString &text)
{
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    // Lower-casing outside ASCII can change the length of a text, so it cannot be done in place.
    if (!ascii) {
        to.append(text.toLower());
        return;
    }
    // An offset, not a pointer, because append may move the buffer.
    const qsizetype start = to.size();
    to.append(text);
    for (QChar *c = to.data() + start, *end = to.data() + to.size(); c != end; ++c) {
        if (c->unicode() >= 'A' && c->unicode() <= 'Z')
            *c = QChar(c->unicode() + ('a' - 'A'));
    }
}

} // namespace

ChannelSearchIndex::ChannelSearchIndex() : ChannelSearchIndex(std::make_shared<const std::vector<Channel>>()) {}

ChannelSearchIndex::ChannelSearchIndex(Channels channels) : _channels(std::move(channels))
{
    // An empty list stands in for null, so the loops below and users of channels() can dereference
    // it.
    if (!_channels)
        _channels = std::make_shared<const std::vector<Channel>>();
    qsizetype nameLength = 0;
    for (const Channel &channel : *_channels)
        nameLength += channel.name().size();
    _names.reserve(nameLength);
    _nameEnds.reserve(_channels->size());
    _categoryOf.reserve(_channels->size());
    QHash<QString, int> categoryIndex;
    for (const Channel &channel : *_channels) {
        appendLowerCase(_names, channel.name());
        // Taken from the buffer, not from the name's own size, since the lower-cased text may be
        // longer.
        _nameEnds.push_back(_names.size());
        if (!channel.categoryName()) {
            _categoryOf.push_back(-1);
            continue;
        }
        // Keyed by the original spelling: "News" and "NEWS" get separate entries, both stored as
        // "news".
        auto known = categoryIndex.constFind(*channel.categoryName());
        if (known == categoryIndex.cend()) {
            known = categoryIndex.insert(*channel.categoryName(), int(_categories.size()));
            _categories.push_back(channel.categoryName()->toLower());
        }
        _categoryOf.push_back(known.value());
    }
}

QStringView ChannelSearchIndex::nameAt(std::size_t position) const
{
    // With ends {4, 9}, position 1 covers 4 up to 9, five characters.
    const qsizetype start = position == 0 ? 0 : _nameEnds[position - 1];
    return QStringView(_names).sliced(start, _nameEnds[position] - start);
}

QString ChannelSearchIndex::normalizedQuery(const QString &query)
{
    return query.trimmed().toLower();
}

std::vector<int> ChannelSearchIndex::matches(const QString &query, const std::vector<int> *within) const
{
    // Declared outside the branch because within may point to it until the end.
    std::vector<int> all;
    if (!within) {
        all.resize(_nameEnds.size());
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
        // The category answer is a lookup, so it goes first and saves the text scan. Searching
        // each name's own slice keeps "bc" from matching across the neighbours "ab" and "cd".
        if ((category >= 0 && categoryMatches[std::size_t(category)]) || nameAt(std::size_t(position)).contains(query))
            result.push_back(position);
    }
    return result;
}

} // namespace kestrel
