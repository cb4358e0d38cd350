#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <mutex>

struct mpv_handle;

namespace kestrel {

// One mpv core. It is shared: the player that drives it on the UI thread, and the renderer that draws it on
// the render thread, which must free its render context before the core goes. The last owner destroys it.
class MpvCore
{
public:
    // Throws VideoPlayerException when libmpv cannot make a core.
    MpvCore();
    ~MpvCore();
    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    [[nodiscard]] mpv_handle *handle() const { return _handle; }

    // Options and properties; a value mpv refuses throws VideoPlayerException naming it.
    void setOption(const char *name, const QString &value) const;
    void setProperty(const char *name, const QString &value) const;
    // A list-valued property set as a node array, so that no item is split at commas.
    void setStringList(const char *name, const QStringList &values) const;
    [[nodiscard]] QByteArray property(const char *name) const; // empty when mpv has none
    // A property in its own type: a number, flag or text, a list or a map of them; invalid when mpv has none.
    [[nodiscard]] QVariant value(const char *name) const;
    // Runs an mpv command such as {"loadfile", url}; throws VideoPlayerException when mpv refuses it.
    void command(const QStringList &arguments) const;

    // News of the render context, from the render thread. mpv drops the video track when a context is freed
    // while playing: the track it had is kept here until the next context takes it back.
    void renderContextCreated();
    void renderContextFreed(const QByteArray &videoTrack);
    [[nodiscard]] bool hasRenderContext() const;
    [[nodiscard]] QByteArray takeVideoTrackToRestore();

private:
    mpv_handle *_handle = nullptr;
    mutable std::mutex _renderMutex;
    bool _hasRenderContext = false;
    QByteArray _videoTrackToRestore;
};

} // namespace kestrel
