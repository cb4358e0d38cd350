#pragma once

#include "core/time/clock.h"
#include "mpv_core.h"
#include "mpv_core_pool.h"
#include "mpv_failure_log.h"
#include "mpv_start_wakeup.h"
#include "video_player.h"

#include <QStringList>

#include <atomic>
#include <memory>

struct mpv_event;

namespace kestrel {

// A VideoPlayer over libmpv. With video rendering on, the stream is loaded only once a VideoSurface has
// a render context for the player's core (without one mpv finds no video output); tests and benchmarks run
// without rendering and without audio. Given a pool, the player takes the core parked there when it was made
// with the same options, and parks its own healthy core there when disposed; to its callers it is still one
// stream played once (see MpvCore for the rules of ownership).
class MpvVideoPlayer : public VideoPlayer
{
    Q_OBJECT

public:
    using Options = MpvCore::Options;

    // A start that has not reached the picture after this long fails (a playlist whose segments all fail
    // would otherwise load for ever).
    static constexpr Milliseconds startTimeout{20'000};
    // Playback that has waited for data this long fails (segments that keep failing never end the stream).
    static constexpr Milliseconds stallTimeout{30'000};

    MpvVideoPlayer(QUrl address, VideoFormatHint hint, VideoHttpHeaders headers, Clock &clock, Options options,
                   std::weak_ptr<MpvCorePool> pool = {}, QObject *parent = nullptr);
    ~MpvVideoPlayer() override;

    [[nodiscard]] QCoro::Task<> initialize() override;
    [[nodiscard]] QCoro::Task<> play() override;
    [[nodiscard]] QCoro::Task<> pause() override;
    [[nodiscard]] QCoro::Task<> setVolume(double volume) override;
    [[nodiscard]] QCoro::Task<> dispose() override;
    [[nodiscard]] VideoPlayerValue value() const override { return _value; }
    [[nodiscard]] VideoStreamInfo streamInfo() const override;
    [[nodiscard]] std::vector<VideoTrack> tracks() const override;
    [[nodiscard]] QCoro::Task<> selectTrack(VideoTrackType type, std::optional<int> id) override;
    void setAspectMode(VideoAspectMode mode) override;

    // One of mpv's properties as text, for diagnostics; empty before initialize and after dispose.
    [[nodiscard]] QByteArray property(const char *name) const { return _core ? _core->property(name) : QByteArray(); }

    // For the renderer, while the UI thread waits for it: the core to draw (none once disposed).
    [[nodiscard]] std::shared_ptr<MpvCore> renderCore() const { return _options.renderVideo ? _core : nullptr; }
    // A render context for the core is ready to draw this player: a held load goes on, and a video track that
    // mpv dropped with an earlier context is taken again.
    void renderContextReady();
    // The id of the core in use (MpvCore::id), 0 when none.
    [[nodiscard]] quint64 coreId() const { return _core ? _core->id() : 0; }

signals:
    // The core to draw has changed (it is gone after dispose).
    void renderCoreChanged();

private:
    // Takes the core, watches its properties under reply ids of this player's own, and takes its wake-ups.
    void attachCore();
    void configureLoad();
    // Sets mpv's options for the aspect mode on the core; throws VideoPlayerException when mpv refuses one.
    void applyAspectMode() const;
    [[nodiscard]] quint64 replyId(quint64 property) const;
    // Stops the stream; a healthy core goes to the pool, if any.
    void detachCore();
    void processEvents();
    void readEvents();
    void failNow(const QString &reason, VideoFailureKind kind);
    void handleEvent(const mpv_event &event);
    // The events of the stream this player loaded, once it has started.
    void handleStreamEvent(const mpv_event &event);
    void handleEndOfFile(const mpv_event &event);
    // Describes the failure by the reason and the log lines from the part of mpv where it lies, and tells its
    // kind by the kind mpv states and those lines.
    void failWith(const QString &reason, MpvFailureLog::Origin origin, VideoFailureKind kind);
    void updateValue();
    void release();
    static void onWakeup(void *context);

    QUrl _address;
    VideoFormatHint _hint;
    VideoHttpHeaders _headers;
    Clock &_clock;
    Options _options;
    VideoAspectMode _aspectMode = VideoAspectMode::fit;
    std::weak_ptr<MpvCorePool> _pool;
    std::shared_ptr<MpvCore> _core;
    // Events of the core are this player's only when they carry its ids: property changes its reply ids
    // (from this generation), the start and end of a stream the playlist entry it loaded. Anything else read
    // before that stream started belongs to the core's earlier player.
    quint64 _generation = 0;
    qint64 _entryId = -1;
    bool _streamStarted = false;
    bool _renderContextReady = false;
    std::shared_ptr<MpvStartWakeup> _start = std::make_shared<MpvStartWakeup>();
    std::atomic<bool> _wakeupPosted = false;
    TimerHandle _startWatchdog;
    TimerHandle _stallWatchdog;

    bool _initializeStarted = false;
    bool _disposed = false;
    bool _fileLoaded = false;
    bool _playbackRestarted = false;
    bool _paused = true;
    bool _pausedForCache = false;
    qint64 _width = 0;
    qint64 _height = 0;
    bool _noVideoTrack = false;
    struct PendingEnd
    {
        QString reason;
        MpvFailureLog::Origin origin;
        VideoFailureKind kind; // as mpv states it; the log lines may tell more
    };
    std::optional<PendingEnd> _pendingEnd;
    std::optional<QString> _errorDescription;
    VideoFailureKind _errorKind = VideoFailureKind::BackendFailed;
    MpvFailureLog _log;
    VideoPlayerValue _value;
};

} // namespace kestrel
