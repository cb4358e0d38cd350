#include "mpv_video_player.h"

#include "core/network/http_header_text.h"
#include "video_logging.h"

#include <QCoreApplication>

#include <mpv/client.h>

#include <algorithm>
#include <cmath>

namespace kestrel {

namespace {

// The observed properties; a player's reply id for one is its generation × propertySlots + the property.
enum ObservedProperty : quint64 { Pause = 1, PausedForCache, Width, Height, SelectedVideoTrack, PropertySlots };

QString demuxerFormatFor(VideoFormatHint hint)
{
    switch (hint) {
    case VideoFormatHint::Hls:
        return QStringLiteral("hls");
    case VideoFormatHint::Dash:
        return QStringLiteral("dash");
    case VideoFormatHint::SmoothStreaming: // ffmpeg reads no Smooth Streaming: let it probe
    case VideoFormatHint::None:
        break;
    }
    return {};
}

VideoPlayerException disposedError()
{
    return VideoPlayerException(VideoFailureKind::BackendFailed, QStringLiteral("The video player was disposed"));
}

// What an mpv error that ends a stream after it was fetched says of the stream.
VideoFailureKind failureKindOf(int mpvError)
{
    switch (mpvError) {
    case MPV_ERROR_AO_INIT_FAILED:
    case MPV_ERROR_VO_INIT_FAILED:
        return VideoFailureKind::BackendFailed;
    default:
        return VideoFailureKind::UnreadableMedia;
    }
}

// A figure mpv reports, when it has one that makes sense (a count or a rate is never negative).
std::optional<double> figure(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || !ok || !std::isfinite(number) || number < 0)
        return std::nullopt;
    return number;
}

// The sum of the figures known; none when neither is.
std::optional<double> sumOfKnown(std::optional<double> first, std::optional<double> second)
{
    if (!first && !second)
        return std::nullopt;
    return first.value_or(0) + second.value_or(0);
}

} // namespace

MpvVideoPlayer::MpvVideoPlayer(QUrl address, VideoFormatHint hint, VideoHttpHeaders headers, Clock &clock,
                               Options options, std::weak_ptr<MpvCorePool> pool, QObject *parent)
    : VideoPlayer(parent),
      _address(std::move(address)),
      _hint(hint),
      _headers(std::move(headers)),
      _clock(clock),
      _options(options),
      _pool(std::move(pool))
{}

MpvVideoPlayer::~MpvVideoPlayer()
{
    release();
}

QCoro::Task<> MpvVideoPlayer::initialize()
{
    if (_initializeStarted)
        throw std::logic_error("a video player is initialized once");
    _initializeStarted = true;
    // Held by this coroutine: it wakes the start also when the player is destroyed meanwhile.
    const std::shared_ptr<MpvStartWakeup> start = _start;
    if (_disposed)
        throw disposedError();
    const QString scheme = _address.scheme();
    if (_address.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        throw VideoPlayerException(VideoFailureKind::UnplayableAddress,
                                   QStringLiteral("The stream could not be started"),
                                   QStringLiteral("only http and https stream addresses are played"));
    }
    try {
        attachCore();
        configureLoad();
    } catch (const VideoPlayerException &) {
        if (_core)
            mpv_set_wakeup_callback(_core->handle(), nullptr, nullptr);
        _core.reset();
        throw;
    }
    _startWatchdog = _clock.singleShot(startTimeout, this, [this]() {
        failNow(QStringLiteral("The stream did not start within %1 s").arg(startTimeout.count() / 1000),
                VideoFailureKind::TimedOut);
    });
    emit renderCoreChanged();

    while (!start->playerGone && _options.renderVideo && !_renderContextReady && !_errorDescription)
        co_await start->next();
    if (start->playerGone)
        throw disposedError();
    if (!_errorDescription)
        _entryId = _core->loadFile(_address.toString(QUrl::FullyEncoded));
    while (!start->playerGone && !_value.isInitialized && !_errorDescription)
        co_await start->next();
    if (start->playerGone)
        throw disposedError();
    _startWatchdog.cancel();
    if (_errorDescription)
        throw VideoPlayerException(_errorKind, QStringLiteral("The stream could not be started"), *_errorDescription);
}

QCoro::Task<> MpvVideoPlayer::play()
{
    if (_core)
        _core->setProperty("pause", QStringLiteral("no"));
    co_return;
}

QCoro::Task<> MpvVideoPlayer::pause()
{
    if (_core)
        _core->setProperty("pause", QStringLiteral("yes"));
    co_return;
}

QCoro::Task<> MpvVideoPlayer::setVolume(double volume)
{
    if (_core)
        _core->setProperty("volume", QString::number(std::clamp(volume, 0.0, 1.0) * 100.0, 'f', 1));
    co_return;
}

QCoro::Task<> MpvVideoPlayer::dispose()
{
    release();
    co_return;
}

VideoStreamInfo MpvVideoPlayer::streamInfo() const
{
    VideoStreamInfo info;
    if (!_core)
        return info;
    const MpvCore &core = *_core;
    const auto width = figure(core.value("video-params/w"));
    const auto height = figure(core.value("video-params/h"));
    if (width && height && *width >= 1 && *height >= 1)
        info.resolution = QSize(int(*width), int(*height));
    // The rate the stream declares; a stream that declares none is measured.
    info.frameRate = figure(core.value("container-fps"));
    if (!info.frameRate || *info.frameRate == 0)
        info.frameRate = figure(core.value("estimated-vf-fps"));
    // "h264 (H.264 / AVC / MPEG-4 AVC / MPEG-4 part 10)": the decoder's name, then its description.
    info.videoCodec = core.value("video-codec").toString().section(u' ', 0, 0);
    info.audioCodec = core.value("audio-codec-name").toString();
    info.bitrate = sumOfKnown(figure(core.value("video-bitrate")), figure(core.value("audio-bitrate")));
    if (!info.bitrate) {
        // bytes per second
        if (const auto rate = figure(core.value("demuxer-cache-state").toMap().value(QStringLiteral("raw-input-rate"))))
            info.bitrate = *rate * 8;
    }
    info.bufferedSeconds = figure(core.value("demuxer-cache-duration"));
    const auto dropped
        = sumOfKnown(figure(core.value("frame-drop-count")), figure(core.value("decoder-frame-drop-count")));
    if (dropped)
        info.droppedFrames = qint64(*dropped);
    return info;
}

std::vector<VideoTrack> MpvVideoPlayer::tracks() const
{
    std::vector<VideoTrack> tracks;
    if (!_core)
        return tracks;
    for (const QVariant &entry : _core->value("track-list").toList()) {
        const QVariantMap track = entry.toMap();
        const QString type = track.value(QStringLiteral("type")).toString();
        const auto id = figure(track.value(QStringLiteral("id")));
        if (!id || (type != u"audio" && type != u"sub"))
            continue;
        tracks.push_back({.id = int(*id),
                          .type = type == u"audio" ? VideoTrackType::Audio : VideoTrackType::Subtitle,
                          .title = track.value(QStringLiteral("title")).toString(),
                          .language = track.value(QStringLiteral("lang")).toString(),
                          .selected = track.value(QStringLiteral("selected")).toBool()});
    }
    return tracks;
}

QCoro::Task<> MpvVideoPlayer::selectTrack(VideoTrackType type, std::optional<int> id)
{
    if (_core) {
        _core->setProperty(type == VideoTrackType::Audio ? "aid" : "sid",
                           id ? QString::number(*id) : QStringLiteral("no"));
    }
    co_return;
}

void MpvVideoPlayer::setAspectMode(VideoAspectMode mode)
{
    _aspectMode = mode;
    if (!_core)
        return; // set with the stream's other options when it loads
    try {
        applyAspectMode();
    } catch (const VideoPlayerException &error) {
        qCWarning(lcVideo) << "could not draw the picture in the mode" << codeOf(mode) << ":" << error.what();
    }
}

void MpvVideoPlayer::applyAspectMode() const
{
    // keepaspect keeps the picture's shape inside the surface; panscan 1 then grows it until it covers the
    // surface, cropping the overflow.
    _core->setProperty("keepaspect",
                       _aspectMode == VideoAspectMode::fill ? QStringLiteral("no") : QStringLiteral("yes"));
    _core->setProperty("panscan", _aspectMode == VideoAspectMode::zoom ? QStringLiteral("1") : QStringLiteral("0"));
}

void MpvVideoPlayer::renderContextReady()
{
    if (!_core)
        return;
    _renderContextReady = true;
    // The track id, not "auto": mpv would otherwise pick a track of its own choosing.
    if (const QByteArray track = _core->takeVideoTrackToRestore(); !track.isEmpty()) {
        try {
            _core->setProperty("vid", QString::fromUtf8(track));
        } catch (const VideoPlayerException &error) {
            qCWarning(lcVideo) << "could not restore video track" << track << "on the new surface:" << error.what();
        }
    }
    _start->post();
}

void MpvVideoPlayer::attachCore()
{
    const std::shared_ptr<MpvCorePool> pool = _pool.lock();
    _core = pool ? pool->take(_options) : nullptr;
    if (_core)
        qCDebug(lcVideo) << "the stream starts on the parked mpv core" << _core->id();
    else
        _core = std::make_shared<MpvCore>(_options);
    _generation = _core->nextGeneration();
    // A track that mpv dropped with an earlier player's render context is not this stream's.
    static_cast<void>(_core->takeVideoTrackToRestore());
    mpv_handle *handle = _core->handle();
    mpv_observe_property(handle, replyId(Pause), "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(handle, replyId(PausedForCache), "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(handle, replyId(Width), "dwidth", MPV_FORMAT_INT64);
    mpv_observe_property(handle, replyId(Height), "dheight", MPV_FORMAT_INT64);
    // The selected video track's id, "no" once a stream without one is loaded ("auto" before).
    mpv_observe_property(handle, replyId(SelectedVideoTrack), "vid", MPV_FORMAT_STRING);
    mpv_set_wakeup_callback(handle, &MpvVideoPlayer::onWakeup, this);
    // Events the earlier player left unread are read (and passed over) without waiting for new ones.
    QMetaObject::invokeMethod(this, &MpvVideoPlayer::processEvents, Qt::QueuedConnection);
}

quint64 MpvVideoPlayer::replyId(quint64 property) const
{
    return _generation * PropertySlots + property;
}

void MpvVideoPlayer::configureLoad()
{
    QStringList fields;
    std::optional<QString> userAgent;
    for (const auto &[name, value] : _headers) {
        if (!isSafeHeader(name.toUtf8(), value.toUtf8())) {
            throw VideoPlayerException(VideoFailureKind::UnplayableAddress,
                                       QStringLiteral("The stream could not be started"),
                                       QStringLiteral("refused an HTTP header that is empty or holds a line break"));
        }
        if (name.compare(u"User-Agent", Qt::CaseInsensitive) == 0)
            userAgent = value;
        else
            fields.append(name + QStringLiteral(": ") + value);
    }
    // Everything a stream sets is set again for each: a core taken from the pool keeps its last stream's.
    const MpvCore &core = *_core;
    core.setProperty("pause", QStringLiteral("yes")); // the stream opens paused; play() starts it
    for (const char *track : {"vid", "aid", "sid"})
        core.setProperty(track, QStringLiteral("auto"));
    core.setStringList("http-header-fields", fields);
    core.setProperty("user-agent", userAgent.value_or(core.defaultUserAgent()));
    core.setProperty("demuxer-lavf-format", demuxerFormatFor(_hint));
    // A live playlist starts one segment before its newest: close to live, with one segment in hand. Started
    // at the newest, playback runs dry at the end of every segment, because the next one is published only
    // as the current one has played.
    core.setProperty("demuxer-lavf-o", QStringLiteral("live_start_index=-2"));
    applyAspectMode();
}

void MpvVideoPlayer::onWakeup(void *context)
{
    // Runs on one of mpv's threads: only posts to the UI thread, once until the events are read.
    auto *self = static_cast<MpvVideoPlayer *>(context);
    if (!self->_wakeupPosted.exchange(true))
        QMetaObject::invokeMethod(self, &MpvVideoPlayer::processEvents, Qt::QueuedConnection);
}

void MpvVideoPlayer::processEvents()
{
    _wakeupPosted = false;
    if (!_core)
        return;
    readEvents();
    // The log lines that name the cause come after the end-of-file event: describe it once all are read.
    if (_pendingEnd) {
        failWith(_pendingEnd->reason, _pendingEnd->origin, _pendingEnd->kind);
        _pendingEnd.reset();
    }
    updateValue();
}

void MpvVideoPlayer::readEvents()
{
    for (;;) {
        const mpv_event *event = mpv_wait_event(_core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvVideoPlayer::failNow(const QString &reason, VideoFailureKind kind)
{
    // The log lines mpv holds may not have reached the event loop yet: they carry the cause.
    if (_core)
        readEvents();
    // Only a source that sends nothing keeps a start or playback waiting.
    failWith(reason, MpvFailureLog::Origin::Source, kind);
    updateValue();
}

void MpvVideoPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        if (event.reply_userdata / PropertySlots != _generation)
            break; // observed by an earlier player of the core
        const quint64 id = event.reply_userdata % PropertySlots;
        const auto *property = static_cast<const mpv_event_property *>(event.data);
        const bool known = property->format != MPV_FORMAT_NONE && property->data;
        if (property->format == MPV_FORMAT_FLAG || !known) {
            const bool flag = known && *static_cast<const int *>(property->data) != 0;
            if (id == Pause)
                _paused = flag;
            else if (id == PausedForCache)
                _pausedForCache = flag;
        }
        if (id == Width || id == Height) {
            const qint64 size = known ? *static_cast<const int64_t *>(property->data) : 0;
            (id == Width ? _width : _height) = size;
        }
        if (id == SelectedVideoTrack)
            _noVideoTrack = known && qstrcmp(*static_cast<const char *const *>(property->data), "no") == 0;
        break;
    }
    case MPV_EVENT_START_FILE:
        _streamStarted
            = _streamStarted || static_cast<const mpv_event_start_file *>(event.data)->playlist_entry_id == _entryId;
        break;
    default:
        if (_streamStarted)
            handleStreamEvent(event);
        break;
    }
}

void MpvVideoPlayer::handleStreamEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_FILE_LOADED:
        _fileLoaded = true;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        _playbackRestarted = true;
        _log.clear(); // playing is a new stage: what the start logged does not explain what fails now
        break;
    case MPV_EVENT_END_FILE:
        handleEndOfFile(event);
        break;
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *message = static_cast<const mpv_event_log_message *>(event.data);
        _log.record(message->prefix, QString::fromUtf8(message->text));
        break;
    }
    default:
        break;
    }
}

void MpvVideoPlayer::handleEndOfFile(const mpv_event &event)
{
    const auto *end = static_cast<const mpv_event_end_file *>(event.data);
    if (end->playlist_entry_id != _entryId)
        return;
    // A playlist mpv read itself is replaced by its entries: the first of them is this player's stream now.
    if (end->reason == MPV_END_FILE_REASON_REDIRECT && end->playlist_insert_num_entries > 0) {
        _entryId = end->playlist_insert_id;
        return;
    }
    if (end->reason == MPV_END_FILE_REASON_ERROR) {
        // mpv fails to load what it cannot fetch; every other failure lies in what it fetched.
        const bool loading = end->error == MPV_ERROR_LOADING_FAILED;
        _pendingEnd
            = PendingEnd{QStringLiteral("The stream failed (%1)").arg(QString::fromUtf8(mpv_error_string(end->error))),
                         loading ? MpvFailureLog::Origin::Source : MpvFailureLog::Origin::Media,
                         loading ? VideoFailureKind::Unreachable : failureKindOf(end->error)};
    } else if (end->reason == MPV_END_FILE_REASON_EOF) {
        // A live channel never ends: its source has gone away.
        _pendingEnd = PendingEnd{QStringLiteral("The live stream ended"), MpvFailureLog::Origin::Source,
                                 VideoFailureKind::SourceEnded};
    }
}

void MpvVideoPlayer::failWith(const QString &reason, MpvFailureLog::Origin origin, VideoFailureKind kind)
{
    if (_errorDescription)
        return;
    const QString lines = _log.linesOf(origin);
    _errorDescription = lines.isEmpty() ? reason : reason + QStringLiteral(": ") + lines;
    _errorKind = _log.kindOf(origin, kind);
}

void MpvVideoPlayer::updateValue()
{
    VideoPlayerValue next;
    const bool failed = _errorDescription.has_value();
    if (_width > 0 && _height > 0)
        next.size = QSize(int(_width), int(_height));
    // A stream of sound alone has no size to wait for.
    next.isInitialized = _value.isInitialized || (_fileLoaded && (!next.size.isEmpty() || _noVideoTrack));
    next.isPlaying = !failed && !_paused;
    next.isBuffering = !failed && !_paused && (_pausedForCache || (_fileLoaded && !_playbackRestarted));
    next.errorDescription = _errorDescription;
    next.errorKind = _errorKind;
    if (next == _value)
        return;
    if (!next.isBuffering || !next.isInitialized) {
        _stallWatchdog.cancel();
    } else if (!_stallWatchdog.isActive()) {
        _stallWatchdog = _clock.singleShot(stallTimeout, this, [this]() {
            failNow(QStringLiteral("The stream stalled for %1 s").arg(stallTimeout.count() / 1000),
                    VideoFailureKind::TimedOut);
        });
    }
    _value = next;
    _start->post();
    emit valueChanged();
}

void MpvVideoPlayer::release()
{
    if (_disposed)
        return;
    _disposed = true;
    _startWatchdog.cancel();
    _stallWatchdog.cancel();
    _start->playerGone = true;
    _start->post();
    if (!_core)
        return;
    detachCore();
    emit renderCoreChanged();
}

void MpvVideoPlayer::detachCore()
{
    // After this no mpv thread reaches this player; a renderer may keep the core until its context is freed.
    mpv_handle *handle = _core->handle();
    mpv_set_wakeup_callback(handle, nullptr, nullptr);
    for (quint64 property = Pause; property < PropertySlots; ++property)
        mpv_unobserve_property(handle, replyId(property));
    bool healthy = !_errorDescription.has_value();
    try {
        _core->command({QStringLiteral("stop")});
    } catch (const VideoPlayerException &error) {
        qCWarning(lcVideo) << "could not stop the stream on dispose:" << error.what();
        healthy = false;
    }
    const std::shared_ptr<MpvCorePool> pool = _pool.lock();
    if (healthy && pool)
        pool->park(std::move(_core));
    _core.reset();
}

} // namespace kestrel
