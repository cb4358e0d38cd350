#pragma once

#include "features/channels/domain/models/channel.h"

#include <QString>

#include <memory>
#include <vector>

namespace kestrel {

// A channel list made ready for searching: the lower-cased name and category of every channel are computed
// once, when the list arrives, so that a keystroke only compares text. Category names repeat across a
// catalogue, so each distinct one is kept and matched once per search.
class ChannelSearchIndex
{
public:
    using Channels = std::shared_ptr<const std::vector<Channel>>;

    ChannelSearchIndex();
    explicit ChannelSearchIndex(Channels channels);

    // The search text as the filter compares it: surrounding white space removed, in lower case (Unicode
    // aware; no accent folding, no word splitting).
    [[nodiscard]] static QString normalizedQuery(const QString &query);

    [[nodiscard]] const Channels &channels() const { return _channels; }
    [[nodiscard]] int size() const { return int(_nameEnds.size()); }

    // The positions, in list order, of the channels whose name or category contains query (already
    // normalized); every position when it is empty. With within, only those positions (in order) are
    // looked at: a query that extends the previous one narrows the previous result.
    [[nodiscard]] std::vector<int> matches(const QString &query, const std::vector<int> *within = nullptr) const;

private:
    [[nodiscard]] QStringView nameAt(std::size_t position) const;

    Channels _channels;
    // Every lower-cased name, one after another in one buffer (one allocation for the whole list), and
    // where each one ends.
    QString _names;
    std::vector<qsizetype> _nameEnds;
    // Per channel, the index of its lower-cased category in _categories, or -1 without one.
    std::vector<int> _categoryOf;
    std::vector<QString> _categories;
};

} // namespace kestrel
