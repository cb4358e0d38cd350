#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <mutex>

struct mpv_handle;

namespace kestrel {

// Told by a core when the render context it holds should be looked at again (the core was parked, taken by a
// player, or let go by the pool). Any thread.
class MpvRenderWatcher
{
public:
    virtual ~MpvRenderWatcher() = default;
    virtual void renderStateChanged() = 0;
};

// Who frees what, on which thread (the one account of it for the video back end; the other files refer here):
// - mpv's own threads free nothing of ours. They call back only to post to the UI thread: the wake-up callback
//   (MpvVideoPlayer) and the render update callback (VideoUpdateBridge).
// - MpvVideoPlayer, UI thread. It detaches its wake-up callback from the core before it parks or drops the core
//   (mpv_set_wakeup_callback returns only once no call of the old one is running), so no mpv thread reaches
//   a player that is going; wake-ups it posted to itself go with it (a QObject's posted events are removed
//   when it is destroyed). A core serves one player at a time; a player disposed with its core healthy
//   stops the stream and parks the core in the MpvCorePool, from which the next player with the same
//   options takes it.
// - MpvStartWakeup, UI thread: shared by the player, its waiting initialize() and a wake-up in flight, freed
//   by the last of them; it resumes the coroutine through a handle it clears first, so no late wake-up
//   reaches a coroutine that has gone on or ended.
// - MpvCore, shared by shared_ptr among the player, the pool (UI thread) and the renderer (render thread; the
//   MpvRenderer of the VideoRenderItem's scene-graph node, made and destroyed with that node, whichever way
//   it draws), and destroyed by the last of them: on the UI thread, or on the render thread when the renderer
//   lets go last. The renderer holds the core's one render context and keeps the core alive until it has
//   freed that context (mpv requires it). While the core is parked the renderer may keep the context, ready
//   for the next player; once the core is taken elsewhere or let go, it is told through its MpvRenderWatcher
//   and frees the context at its next synchronization.
// - The render context, render thread: made and freed by the renderer, its update callback detached first.
// - VideoUpdateBridge: shared by the VideoRenderItem (UI thread) and its renderer, which may outlive the item;
//   the item detaches it under its mutex in its destructor, so nothing posts to a destroyed item.
// The flags below are read and written under one mutex.
class MpvCore
{
public:
    // What a core is made for; only a player with the same options may take a parked core.
    struct Options
    {
        bool renderVideo = true;
        bool playAudio = true;

        friend bool operator==(const Options &, const Options &) = default;
    };

    // Makes and initializes the core. Throws VideoPlayerException when libmpv cannot make one.
    explicit MpvCore(Options options);
    ~MpvCore();
    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    [[nodiscard]] mpv_handle *handle() const { return _handle; }
    [[nodiscard]] const Options &options() const { return _options; }
    // A number of its own among the cores of this process.
    [[nodiscard]] quint64 id() const { return _id; }
    // The User-Agent mpv sends when none is given.
    [[nodiscard]] const QString &defaultUserAgent() const { return _defaultUserAgent; }
    // A new number on each call, for the reply ids of the player that takes the core.
    [[nodiscard]] quint64 nextGeneration() { return ++_generation; }

    // Options and properties; a value mpv refuses throws VideoPlayerException naming it.
    void setOption(const char *name, const QString &value) const;
    void setProperty(const char *name, const QString &value) const;
    // A list-valued property set as a node array, so that no item is split at commas.
    void setStringList(const char *name, const QStringList &values) const;
    [[nodiscard]] QByteArray property(const char *name) const; // empty when mpv has none
    // A property in its own type: a number, flag or text, a list or a map of them; invalid when mpv has none.
    [[nodiscard]] QVariant value(const char *name) const;
    // Runs an mpv command such as {"stop"}; throws VideoPlayerException when mpv refuses it.
    void command(const QStringList &arguments) const;
    // Loads a stream in place of the current one; returns its playlist entry id, which mpv's start and end
    // events of that stream carry.
    [[nodiscard]] qint64 loadFile(const QString &address) const;

    // News of the render context, from the render thread. mpv drops the video track when a context is freed
    // while playing: the track it had is kept here until the next context takes it back.
    void renderContextCreated(std::weak_ptr<MpvRenderWatcher> watcher);
    void renderContextFreed(const QByteArray &videoTrack);
    // True when the core has no render context; otherwise the watcher is told once that context is freed.
    [[nodiscard]] bool waitForRenderContext(std::weak_ptr<MpvRenderWatcher> watcher);
    [[nodiscard]] QByteArray takeVideoTrackToRestore();
    // How many render contexts have been made for the core (a surface that keeps its context makes none).
    [[nodiscard]] int renderContextsMade() const;

    // Set by the pool: the core waits there, stopped, for its next player.
    void setParked(bool parked);
    [[nodiscard]] bool isParked() const;

private:
    mpv_handle *_handle = nullptr;
    Options _options;
    quint64 _id;
    QString _defaultUserAgent;
    quint64 _generation = 0;
    mutable std::mutex _renderMutex;
    bool _hasRenderContext = false;
    int _renderContextsMade = 0;
    bool _parked = false;
    std::weak_ptr<MpvRenderWatcher> _renderWatcher; // of the renderer holding the context
    std::weak_ptr<MpvRenderWatcher> _contextWaiter; // of a renderer waiting to make one
    QByteArray _videoTrackToRestore;
};

} // namespace kestrel
