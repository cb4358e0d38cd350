#pragma once

#include "core/localization/app_strings.h"
#include "core/platform/video/video_player.h"
#include "core/state/property_changes.h"
#include "core/state/provider_container.h"
#include "core/state/scoped_object.h"
#include "core/time/clock.h"
#include "stream_track_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrel {

// What the player's stream information panel shows: the running stream's figures as texts, read again every
// second while the panel is shown, and its track menu.
class StreamInfoState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    // The video player read (the running video); none shows every figure as unknown.
    Q_PROPERTY(kestrel::VideoPlayer *player READ player WRITE setPlayer NOTIFY playerChanged FINAL)
    // Shown: the figures are read now and every second after.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
    Q_PROPERTY(QString resolution READ resolution NOTIFY resolutionChanged FINAL)
    Q_PROPERTY(QString frameRate READ frameRate NOTIFY frameRateChanged FINAL)
    Q_PROPERTY(QString videoCodec READ videoCodec NOTIFY videoCodecChanged FINAL)
    Q_PROPERTY(QString audioCodec READ audioCodec NOTIFY audioCodecChanged FINAL)
    Q_PROPERTY(QString bitrate READ bitrate NOTIFY bitrateChanged FINAL)
    Q_PROPERTY(QString buffered READ buffered NOTIFY bufferedChanged FINAL)
    Q_PROPERTY(QString droppedFrames READ droppedFrames NOTIFY droppedFramesChanged FINAL)
    Q_PROPERTY(kestrel::StreamTrackModel *tracks READ tracks CONSTANT FINAL)
    // The stream has a choice to offer: more than one audio track, or any subtitle track.
    Q_PROPERTY(bool hasTrackMenu READ hasTrackMenu NOTIFY hasTrackMenuChanged FINAL)

public:
    static constexpr Milliseconds refreshInterval{1'000};

    // The figures as the panel writes them; "—" for what is unknown.
    struct Texts
    {
        QString resolution; // "1920×1080"
        QString frameRate; // "25 fps", "29.97 fps"
        QString videoCodec; // "h264"
        QString audioCodec; // "aac"
        QString bitrate; // "850 kb/s", "3.2 Mb/s"
        QString buffered; // "4.0 s"
        QString droppedFrames; // "0 dropped", in the language of the strings

        friend bool operator==(const Texts &, const Texts &) = default;
    };
    [[nodiscard]] static Texts format(const VideoStreamInfo &info, const AppStrings &strings);

    explicit StreamInfoState(QObject *parent = nullptr);

    // Reads its clock from this container.
    void start(ProviderContainer &container) override;

    [[nodiscard]] VideoPlayer *player() const { return _player; }
    void setPlayer(VideoPlayer *player);
    [[nodiscard]] bool active() const { return _active; }
    void setActive(bool active);
    [[nodiscard]] QString resolution() const { return _texts.resolution; }
    [[nodiscard]] QString frameRate() const { return _texts.frameRate; }
    [[nodiscard]] QString videoCodec() const { return _texts.videoCodec; }
    [[nodiscard]] QString audioCodec() const { return _texts.audioCodec; }
    [[nodiscard]] QString bitrate() const { return _texts.bitrate; }
    [[nodiscard]] QString buffered() const { return _texts.buffered; }
    [[nodiscard]] QString droppedFrames() const { return _texts.droppedFrames; }
    [[nodiscard]] StreamTrackModel *tracks() { return &_tracks; }
    [[nodiscard]] bool hasTrackMenu() const;

    // Plays the track of that row of the menu (or turns subtitles off); the menu follows once the player has it.
    Q_INVOKABLE void selectTrack(int row);

signals:
    void playerChanged();
    void activeChanged();
    void resolutionChanged();
    void frameRateChanged();
    void videoCodecChanged();
    void audioCodecChanged();
    void bitrateChanged();
    void bufferedChanged();
    void droppedFramesChanged();
    void hasTrackMenuChanged();

private:
    void _refresh();
    void _restartRefreshes();
    QCoro::Task<> _select(VideoTrackType type, std::optional<int> id);

    Clock *_clock = nullptr;
    QPointer<VideoPlayer> _player;
    bool _active = false;
    TimerHandle _refreshTimer;
    Texts _texts;
    StreamTrackModel _tracks;
    PropertyChanges _changes{*this,
                             {"resolution", "frameRate", "videoCodec", "audioCodec", "bitrate", "buffered",
                              "droppedFrames", "hasTrackMenu"}};
};

} // namespace kestrel
