/*
 * Builds the track menu's rows from the player's tracks and tells the views as little as the
 * difference requires. rowsFor makes a fresh list, which setTracks compares with the one held:
 * equal lists change nothing, a moved selection updates the rows in place, and anything else
 * resets the model.
 */
#include "stream_track_model.h"

#include <algorithm>

namespace kestrel {

namespace {

QString labelOf(const VideoTrack &track)
{
    if (!track.title.isEmpty() && !track.language.isEmpty())
        return track.title + QStringLiteral(" · ") + track.language;
    // One of the two is empty here, so joining them yields the other without a separator.
    if (!track.title.isEmpty() || !track.language.isEmpty())
        return track.title + track.language;
    return QStringLiteral("#%1").arg(track.id);
}

} // namespace

std::vector<StreamTrackModel::Row> StreamTrackModel::rowsFor(const std::vector<VideoTrack> &tracks)
{
    std::vector<Row> rows;
    const auto add = [&](VideoTrackType type) {
        for (const VideoTrack &track : tracks) {
            if (track.type == type)
                rows.push_back({.type = type, .id = track.id, .label = labelOf(track), .selected = track.selected});
        }
    };
    add(VideoTrackType::Audio);
    // Marks where the subtitle rows begin; if the list has not grown past it after the second
    // pass, there are none and no off row is added.
    const auto firstSubtitle = rows.size();
    add(VideoTrackType::Subtitle);
    if (rows.size() > firstSubtitle) {
        // The off row is selected exactly when no subtitle track is: with subtitles 3 and 4 both
        // unselected, the rows end in 3, 4 and a selected off row.
        const bool anyShown = std::any_of(rows.begin() + qsizetype(firstSubtitle), rows.end(),
                                          [](const Row &row) { return row.selected; });
        rows.push_back({.type = VideoTrackType::Subtitle, .id = std::nullopt, .label = {}, .selected = !anyShown});
    }
    return rows;
}

void StreamTrackModel::setTracks(const std::vector<VideoTrack> &tracks)
{
    std::vector<Row> rows = rowsFor(tracks);
    // Repeated calls with unchanged tracks end here without a signal, so periodic refreshes leave
    // the views alone.
    if (rows == _rows)
        return;
    // The same rows with another selection change in place, so that a focused row keeps its focus.
    const bool sameShape = rows.size() == _rows.size()
        && std::equal(rows.begin(), rows.end(), _rows.begin(), [](const Row &a, const Row &b) {
                               return a.type == b.type && a.id == b.id && a.label == b.label;
                           });
    if (sameShape) {
        _rows = std::move(rows);
        // The lists differ although type, id and label match, so selection is the one role to
        // announce. Two empty lists were equal above, which makes the last index at least 0.
        emit dataChanged(index(0), index(int(_rows.size()) - 1), {SelectedRole});
        return;
    }
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    emit countChanged();
}

int StreamTrackModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant StreamTrackModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = _rows[std::size_t(index.row())];
    switch (role) {
    case IsAudioRole:
        return row.type == VideoTrackType::Audio;
    case IsOffRole:
        return !row.id.has_value();
    case LabelRole:
        return row.label;
    case SelectedRole:
        return row.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> StreamTrackModel::roleNames() const
{
    return {{IsAudioRole, "isAudio"}, {IsOffRole, "isOff"}, {LabelRole, "label"}, {SelectedRole, "selected"}};
}

} // namespace kestrel
