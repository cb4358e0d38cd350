#pragma once

#include "core/state/providers.h"
#include "video_aspect_mode.h"
#include "video_failure_kind.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kestrel {

// How a stream address is packaged, when the address says so.
enum class VideoFormatHint { None, Hls, Dash, SmoothStreaming };

// The hint an address gives by the end of its path, lower-cased (the query is not looked at): ".m3u8" is
// HLS, ".mpd" DASH, ".ism"/".isml" Smooth Streaming; anything else gives no hint. The address is parsed
// tolerantly; one that does not parse even so is looked at up to its query or fragment.
[[nodiscard]] VideoFormatHint formatHintFor(const QString &address);

// What a video player reports. initialized: the stream is open and the video's size known (a stream without
// video has none); playing: playing is wanted and not paused, so it stays true while playback waits for data
// and turns false once paused or failed (it is what to keep the screen awake by, and what to restore when the
// application comes back to the foreground); buffering: playback waits for data; errorDescription: why the
// stream failed, set once and kept.
struct VideoPlayerValue
{
    bool isInitialized = false;
    bool isPlaying = false;
    bool isBuffering = false;
    std::optional<QString> errorDescription;
    VideoFailureKind errorKind = VideoFailureKind::BackendFailed;
    QSize size; // the video's natural size; empty until known

    friend bool operator==(const VideoPlayerValue &, const VideoPlayerValue &) = default;
};

// What a running stream is made of, for the viewer's curiosity; every figure is empty while unknown.
struct VideoStreamInfo
{
    QSize resolution; // the decoded picture's size
    std::optional<double> frameRate; // frames per second
    QString videoCodec; // the decoder's short name ("h264")
    QString audioCodec; // "aac"
    std::optional<double> bitrate; // bits per second: video and audio together, else what the source delivers
    std::optional<double> bufferedSeconds; // media held ahead of the playing position
    std::optional<qint64> droppedFrames; // by the decoder and by the output together

    friend bool operator==(const VideoStreamInfo &, const VideoStreamInfo &) = default;
};

enum class VideoTrackType { Audio, Subtitle };

// One audio or subtitle track of the stream; its id is the back end's, unique among the tracks of its type.
struct VideoTrack
{
    int id = 0;
    VideoTrackType type = VideoTrackType::Audio;
    QString title; // empty when the stream names none
    QString language; // as the stream gives it ("en", "fra"); empty when unknown
    bool selected = false;

    friend bool operator==(const VideoTrack &, const VideoTrack &) = default;
};

// A failure reported by the video back end: its kind, a short message and the back end's own details (the
// cause). The message and the details are technical English, for the log.
class VideoPlayerException : public std::runtime_error
{
public:
    VideoPlayerException(VideoFailureKind kind, QString message, std::optional<QString> details = std::nullopt);

    [[nodiscard]] VideoFailureKind kind() const { return _kind; }
    [[nodiscard]] const QString &message() const { return _message; }
    [[nodiscard]] const std::optional<QString> &details() const { return _details; }

private:
    VideoFailureKind _kind;
    QString _message;
    std::optional<QString> _details;
};

// HTTP headers sent with every request for the stream (playlists, manifests and segments).
using VideoHttpHeaders = std::vector<std::pair<QString, QString>>;

// One stream address, played once: initialize opens it, play and pause follow, dispose ends it for good.
// Everything runs on the UI thread; valueChanged fires on every change of value().
class VideoPlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A video player is made for a stream by the application")
    // The stream has started without a picture: sound alone (a radio).
    Q_PROPERTY(bool soundOnly READ isSoundOnly NOTIFY valueChanged FINAL)

public:
    using QObject::QObject;

    // Opens the stream and completes once the video is initialized. Throws VideoPlayerException when the
    // stream cannot be opened (its details carry the back end's cause) or the player is disposed meanwhile.
    [[nodiscard]] virtual QCoro::Task<> initialize() = 0;
    [[nodiscard]] virtual QCoro::Task<> play() = 0;
    [[nodiscard]] virtual QCoro::Task<> pause() = 0;
    // 0.0 (silent) to 1.0 (full); other values are clamped.
    [[nodiscard]] virtual QCoro::Task<> setVolume(double volume) = 0;
    // Stops the stream and releases it; the player reports nothing afterwards. Calling it again does nothing.
    [[nodiscard]] virtual QCoro::Task<> dispose() = 0;

    [[nodiscard]] virtual VideoPlayerValue value() const = 0;
    [[nodiscard]] bool isSoundOnly() const
    {
        const VideoPlayerValue current = value();
        return current.isInitialized && current.size.isEmpty() && !current.errorDescription;
    }

    // What the stream is made of now and its audio and subtitle tracks; read on demand (a player that knows
    // nothing of them reports nothing).
    [[nodiscard]] virtual VideoStreamInfo streamInfo() const { return {}; }
    [[nodiscard]] virtual std::vector<VideoTrack> tracks() const { return {}; }
    // Plays the track of that type and id; no id turns the type off (subtitles off). Throws
    // VideoPlayerException when the back end refuses it.
    [[nodiscard]] virtual QCoro::Task<> selectTrack(VideoTrackType type, std::optional<int> id)
    {
        Q_UNUSED(type)
        Q_UNUSED(id)
        co_return;
    }
    // How the picture is drawn on the surface from now on, this stream and its later frames (fit until set).
    virtual void setAspectMode(VideoAspectMode mode) { Q_UNUSED(mode) }

signals:
    void valueChanged();
};

// Makes the video player for a stream address, its format hint and its HTTP headers.
using VideoPlayerFactory = std::function<std::unique_ptr<VideoPlayer>(const QUrl &address, VideoFormatHint hint,
                                                                      const VideoHttpHeaders &headers)>;

// Whether a disposed player's mpv core (and the surface's render context for it) is kept for the next player;
// on unless the composition root turns it off.
extern const Provider<bool> mpvCoreReuseProvider;

// The application's video players: libmpv drawing into a VideoSurface. Tests override it with fakes.
extern const Provider<VideoPlayerFactory> videoPlayerFactoryProvider;

} // namespace kestrel
