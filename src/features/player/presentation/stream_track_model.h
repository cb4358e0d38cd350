#pragma once

#include "core/platform/video/video_player.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace kestrel {

// The rows of the player's track menu: the audio tracks, then the subtitle tracks and a row that turns
// subtitles off (only when the stream has subtitles).
class StreamTrackModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The track menu's rows come from a StreamInfoState")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role {
        IsAudioRole = Qt::UserRole + 1, // an audio row, else a subtitle row
        IsOffRole, // the row that turns subtitles off
        LabelRole, // the track's title and language ("Commentary · fre"), "#id" without either; empty when off
        SelectedRole,
    };
    Q_ENUM(Role)

    struct Row
    {
        VideoTrackType type = VideoTrackType::Audio;
        std::optional<int> id; // none: subtitles off
        QString label;
        bool selected = false;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using QAbstractListModel::QAbstractListModel;

    // The rows for these tracks, in the player's order within each type.
    [[nodiscard]] static std::vector<Row> rowsFor(const std::vector<VideoTrack> &tracks);

    void setTracks(const std::vector<VideoTrack> &tracks);
    [[nodiscard]] const std::vector<Row> &rows() const { return _rows; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<Row> _rows;
};

} // namespace kestrel
