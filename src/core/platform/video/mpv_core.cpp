#include "mpv_core.h"

#include "video_player.h"

#include <QCoreApplication>

#include <mpv/client.h>

#include <atomic>
#include <utility>
#include <vector>

namespace kestrel {

namespace {

void check(int status, const char *what, const char *name)
{
    if (status < 0) {
        throw VideoPlayerException(
            VideoFailureKind::BackendFailed,
            QStringLiteral("The video back end refused %1 %2").arg(QLatin1String(what), QLatin1String(name)),
            QString::fromUtf8(mpv_error_string(status)));
    }
}

// Copies deeply, recursing into lists and maps, so the caller may free the node afterwards. A
// format without a case gives an invalid QVariant.
QVariant toVariant(const mpv_node &node)
{
    switch (node.format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG:
        return node.u.flag != 0;
    case MPV_FORMAT_INT64:
        return qint64(node.u.int64);
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList items;
        for (int i = 0; i < node.u.list->num; ++i)
            items.append(toVariant(node.u.list->values[i]));
        return items;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap entries;
        for (int i = 0; i < node.u.list->num; ++i)
            entries.insert(QString::fromUtf8(node.u.list->keys[i]), toVariant(node.u.list->values[i]));
        return entries;
    }
    default:
        return {};
    }
}

// Atomic, so cores made on different threads still get different ids; the first core gets 1.
std::atomic<quint64> lastCoreId = 0;

// Makes an argument vector for mpv out of texts that outlive it.
std::vector<const char *> argumentsOf(const std::vector<QByteArray> &texts)
{
    std::vector<const char *> argv;
    argv.reserve(texts.size() + 1);
    for (const QByteArray &text : texts)
        argv.push_back(text.constData());
    // mpv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    return argv;
}

std::vector<QByteArray> utf8(const QStringList &arguments)
{
    std::vector<QByteArray> texts;
    texts.reserve(arguments.size());
    for (const QString &argument : arguments)
        texts.push_back(argument.toUtf8());
    return texts;
}

} // namespace

MpvCore::MpvCore(Options options) : _handle(mpv_create()), _options(options), _id(++lastCoreId)
{
    if (!_handle)
        throw VideoPlayerException(VideoFailureKind::BackendFailed,
                                   QStringLiteral("The video back end could not be started"));
    try {
        setOption("config", QStringLiteral("no"));
        setOption("vo", options.renderVideo ? QStringLiteral("libmpv") : QStringLiteral("null"));
        // Decoding stays in software: no hardware decoder interop is probed (CUDA, VA-API, VDPAU) when the
        // render context is made.
        setOption("gpu-hwdec-interop", QStringLiteral("no"));
        if (!options.playAudio)
            setOption("ao", QStringLiteral("null"));
        // An audio device that cannot be opened leaves a stream of sound alone (a radio) nothing to play: mpv
        // would end it at once, and it would be started again and again. It plays on silently instead, as a
        // picture plays on without its sound.
        setOption("audio-fallback-to-null", QStringLiteral("yes"));
        setOption("audio-client-name", QCoreApplication::applicationName());
        // Interlaced broadcast pictures (576i, 1080i) are deinterlaced field by field, 50i playing as 50p.
        // libmpv 0.35's own deinterlace option, once on, filters every frame (it has no "auto"); bwdif told
        // "interlaced" deinterlaces only the frames flagged so and passes progressive ones through untouched.
        setOption("vf", QStringLiteral("bwdif=deint=interlaced"));
        setOption("ytdl", QStringLiteral("no"));
        setOption("load-scripts", QStringLiteral("no"));
        setOption("osc", QStringLiteral("no"));
        setOption("input-default-bindings", QStringLiteral("no"));
        setOption("input-vo-keyboard", QStringLiteral("no"));
        setOption("idle", QStringLiteral("yes"));
        // Live TV never seeks back. By default mpv keeps up to 50 MiB of played packets for seeking, and
        // lends them the unused part of its 150 MiB read-ahead as well, so a channel that plays holds on to
        // everything it played, up to 200 MiB (about 6 MB a minute at the demo streams' bit rate). A few
        // seconds back are kept (a track switch reads them again); the read-ahead, short of a live window
        // anyway, gets a cap of its own.
        setOption("demuxer-max-back-bytes", QStringLiteral("4MiB"));
        setOption("demuxer-donate-buffer", QStringLiteral("no"));
        setOption("demuxer-max-bytes", QStringLiteral("32MiB"));
        if (const int status = mpv_initialize(_handle); status < 0) {
            throw VideoPlayerException(VideoFailureKind::BackendFailed,
                                       QStringLiteral("The video back end could not be started"),
                                       QString::fromUtf8(mpv_error_string(status)));
        }
        // Warnings and errors carry the cause of a failure (an HTTP status, a refused connection).
        mpv_request_log_messages(_handle, "warn");
        _defaultUserAgent = QString::fromUtf8(property("user-agent"));
    } catch (...) {
        mpv_terminate_destroy(_handle);
        throw;
    }
}

MpvCore::~MpvCore()
{
    mpv_terminate_destroy(_handle);
}

void MpvCore::setOption(const char *name, const QString &value) const
{
    check(mpv_set_option_string(_handle, name, value.toUtf8().constData()), "the option", name);
}

void MpvCore::setProperty(const char *name, const QString &value) const
{
    check(mpv_set_property_string(_handle, name, value.toUtf8().constData()), "the property", name);
}

void MpvCore::setStringList(const char *name, const QStringList &values) const
{
    std::vector<QByteArray> texts;
    texts.reserve(values.size());
    for (const QString &value : values)
        texts.push_back(value.toUtf8());
    // The nodes borrow the bytes in texts, and the list borrows the nodes; all of them must live
    // until mpv_set_property returns.
    std::vector<mpv_node> items(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        items[i].format = MPV_FORMAT_STRING;
        items[i].u.string = texts[i].data();
    }
    mpv_node_list list{int(items.size()), items.data(), nullptr};
    mpv_node node{};
    node.format = MPV_FORMAT_NODE_ARRAY;
    node.u.list = &list;
    check(mpv_set_property(_handle, name, MPV_FORMAT_NODE, &node), "the property", name);
}

QByteArray MpvCore::property(const char *name) const
{
    char *value = mpv_get_property_string(_handle, name);
    if (!value)
        return {};
    QByteArray text(value);
    // mpv allocated the string, so mpv has to free it once it is copied.
    mpv_free(value);
    return text;
}

QVariant MpvCore::value(const char *name) const
{
    mpv_node node{};
    if (mpv_get_property(_handle, name, MPV_FORMAT_NODE, &node) < 0)
        return {};
    QVariant result = toVariant(node);
    mpv_free_node_contents(&node);
    return result;
}

void MpvCore::command(const QStringList &arguments) const
{
    // A named local, because argv points into its bytes while the command runs.
    const std::vector<QByteArray> texts = utf8(arguments);
    std::vector<const char *> argv = argumentsOf(texts);
    check(mpv_command(_handle, argv.data()), "the command", argv.front());
}

qint64 MpvCore::loadFile(const QString &address) const
{
    const std::vector<QByteArray> texts = utf8({QStringLiteral("loadfile"), address, QStringLiteral("replace")});
    std::vector<const char *> argv = argumentsOf(texts);
    mpv_node result{};
    check(mpv_command_ret(_handle, argv.data(), &result), "the command", "loadfile");
    qint64 entryId = -1;
    if (result.format == MPV_FORMAT_NODE_MAP) {
        const mpv_node_list *map = result.u.list;
        for (int i = 0; i < map->num; ++i) {
            if (qstrcmp(map->keys[i], "playlist_entry_id") == 0 && map->values[i].format == MPV_FORMAT_INT64)
                entryId = map->values[i].u.int64;
        }
    }
    mpv_free_node_contents(&result);
    if (entryId < 0) {
        throw VideoPlayerException(VideoFailureKind::BackendFailed,
                                   QStringLiteral("The video back end refused the command loadfile"),
                                   QStringLiteral("it named no playlist entry"));
    }
    return entryId;
}

void MpvCore::renderContextCreated(std::weak_ptr<MpvRenderWatcher> watcher)
{
    const std::lock_guard lock(_renderMutex);
    _hasRenderContext = true;
    ++_renderContextsMade;
    _renderWatcher = std::move(watcher);
}

int MpvCore::renderContextsMade() const
{
    const std::lock_guard lock(_renderMutex);
    return _renderContextsMade;
}

void MpvCore::renderContextFreed(const QByteArray &videoTrack)
{
    std::shared_ptr<MpvRenderWatcher> waiter;
    {
        const std::lock_guard lock(_renderMutex);
        _hasRenderContext = false;
        _renderWatcher.reset();
        // Taken out as it is read, so a waiter is told once; one that has died gives null.
        waiter = std::exchange(_contextWaiter, {}).lock();
        // An empty value or "no" names no track and leaves an earlier one in place: after "1", a
        // "no" still restores "1".
        if (!videoTrack.isEmpty() && videoTrack != "no")
            _videoTrackToRestore = videoTrack;
    }
    // Called without the mutex, which is not recursive: a waiter that calls back into the core
    // would otherwise deadlock.
    if (waiter)
        waiter->renderStateChanged();
}

bool MpvCore::waitForRenderContext(std::weak_ptr<MpvRenderWatcher> watcher)
{
    // Testing and registering under one lock leaves no gap in which the context could be freed
    // unnoticed. A later waiter replaces an earlier one.
    const std::lock_guard lock(_renderMutex);
    if (!_hasRenderContext)
        return true;
    _contextWaiter = std::move(watcher);
    return false;
}

QByteArray MpvCore::takeVideoTrackToRestore()
{
    const std::lock_guard lock(_renderMutex);
    // Emptied as it is read, so one freed context's track is restored at most once.
    return std::exchange(_videoTrackToRestore, {});
}

void MpvCore::setParked(bool parked)
{
    std::shared_ptr<MpvRenderWatcher> watcher;
    {
        const std::lock_guard lock(_renderMutex);
        _parked = parked;
        // The shared pointer keeps the watcher alive through the call below, even if its owner
        // lets go meanwhile.
        watcher = _renderWatcher.lock();
    }
    if (watcher)
        watcher->renderStateChanged();
}

bool MpvCore::isParked() const
{
    const std::lock_guard lock(_renderMutex);
    return _parked;
}

} // namespace kestrel
