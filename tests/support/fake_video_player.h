#pragma once

#include "core/platform/video/video_player.h"
#include "core/time/clock.h"

#include <QPointer>
#include <QStringList>

#include <optional>
#include <vector>

namespace kestrel::testing {

// A video player for logic tests: it records the calls made to it, initializes at once (or fails as told),
// and its value is set by the test. Like the real player, it reports what play and pause change from the event
// loop, never inside the call, and reports nothing once disposed.
class FakeVideoPlayer final : public VideoPlayer
{
public:
    FakeVideoPlayer(QUrl address, VideoFormatHint hint, VideoHttpHeaders headers)
        : address(std::move(address)), hint(hint), headers(std::move(headers))
    {}

    QCoro::Task<> initialize() override
    {
        calls.append(QStringLiteral("initialize"));
        if (initializeDelayClock)
            co_await initializeDelayClock->delay(initializeDelay);
        if (disposed)
            throw VideoPlayerException(VideoFailureKind::BackendFailed,
                                       QStringLiteral("The video player was disposed"));
        if (initializeError)
            throw *initializeError;
        VideoPlayerValue next = _value;
        next.isInitialized = true;
        next.size = QSize(1280, 720);
        setValue(next);
        co_return;
    }
    QCoro::Task<> play() override
    {
        calls.append(QStringLiteral("play"));
        setPlaying(true);
        co_return;
    }
    QCoro::Task<> pause() override
    {
        calls.append(QStringLiteral("pause"));
        setPlaying(false);
        co_return;
    }
    QCoro::Task<> setVolume(double value) override
    {
        calls.append(QStringLiteral("volume %1").arg(value));
        volume = value;
        co_return;
    }
    QCoro::Task<> dispose() override
    {
        calls.append(QStringLiteral("dispose"));
        disposed = true;
        co_return;
    }
    [[nodiscard]] VideoPlayerValue value() const override { return _value; }
    [[nodiscard]] VideoStreamInfo streamInfo() const override { return info; }
    [[nodiscard]] std::vector<VideoTrack> tracks() const override { return trackList; }
    // Records "select audio 2" or "select subtitle off" and moves the selection within that type, as a
    // real player does.
    QCoro::Task<> selectTrack(VideoTrackType type, std::optional<int> id) override
    {
        const bool audio = type == VideoTrackType::Audio;
        calls.append(QStringLiteral("select %1 %2")
                         .arg(audio ? u"audio" : u"subtitle", id ? QString::number(*id) : QStringLiteral("off")));
        for (VideoTrack &track : trackList) {
            if (track.type == type)
                track.selected = track.id == id;
        }
        co_return;
    }

    void setAspectMode(VideoAspectMode mode) override { aspectMode = mode; }

    // Reports a new value, as a running stream does; nothing once disposed.
    void setValue(const VideoPlayerValue &value)
    {
        if (disposed || value == _value)
            return;
        _value = value;
        emit valueChanged();
    }

    const QUrl address;
    const VideoFormatHint hint;
    const VideoHttpHeaders headers;
    // What streamInfo and tracks report; set by the test.
    VideoStreamInfo info;
    std::vector<VideoTrack> trackList;
    QStringList calls;
    std::optional<VideoAspectMode> aspectMode; // the last one set, none until then
    double volume = 1.0;
    bool disposed = false;
    std::optional<VideoPlayerException> initializeError;
    // When set, initialize takes this long on that clock (a start still in flight).
    Clock *initializeDelayClock = nullptr;
    Milliseconds initializeDelay{0};

private:
    // Playing is wanted and not paused; a failed stream does not play.
    void setPlaying(bool playing)
    {
        QMetaObject::invokeMethod(
            this,
            [this, playing]() {
                VideoPlayerValue next = _value;
                next.isPlaying = playing && !next.errorDescription;
                setValue(next);
            },
            Qt::QueuedConnection);
    }

    VideoPlayerValue _value;
};

// Makes FakeVideoPlayers for videoPlayerFactoryProvider and keeps track of them (their user owns them).
class FakeVideoPlayerFactory
{
public:
    // The next player made fails its initialize with this.
    std::optional<VideoPlayerException> nextInitializeError;
    // When set, the players made take this long to initialize on that clock.
    Clock *initializeDelayClock = nullptr;
    Milliseconds initializeDelay{0};
    std::vector<QPointer<FakeVideoPlayer>> made;

    [[nodiscard]] VideoPlayerFactory factory()
    {
        return [this](const QUrl &address, VideoFormatHint hint, const VideoHttpHeaders &headers) {
            auto player = std::make_unique<FakeVideoPlayer>(address, hint, headers);
            player->initializeError = std::exchange(nextInitializeError, std::nullopt);
            player->initializeDelayClock = initializeDelayClock;
            player->initializeDelay = initializeDelay;
            made.emplace_back(player.get());
            return player;
        };
    }
};

} // namespace kestrel::testing
