#pragma once

#include "bench/mpv_restart_watch.h"
#include "core/network/caching_network_access.h"
#include "core/state/provider_container.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QQuickItem;

namespace kestrel {

class AppRouter;
class MpvCore;

namespace bench {

// The first item under root (root included), in the item tree, with that object name; null when none.
[[nodiscard]] QQuickItem *findItem(QQuickItem *root, const QString &objectName);

// Nanoseconds on the steady clock (CLOCK_MONOTONIC), the clock of the demo backend's arrival times.
[[nodiscard]] qint64 steadyNs();

// The application as main() builds it (IptvApp.qml over the application's providers and network access, a
// real clock) in this process, against the demo backend at apiBaseUrl (its own, or a proxy in front of it), in the
// phone form, with its preferences and image cache in a folder of its own. Two departures: the ads' web pages are a
// plain item (no web engine), and the last channel opened is already `channelId`, so that opening it never shows the
// start-up interstitial.
class PlayerAppScene
{
public:
    PlayerAppScene(const QUrl &apiBaseUrl, qint64 channelId, const QString &initialLocation);
    ~PlayerAppScene();
    PlayerAppScene(const PlayerAppScene &) = delete;
    PlayerAppScene &operator=(const PlayerAppScene &) = delete;

    [[nodiscard]] bool isReady() const { return _window != nullptr; }
    [[nodiscard]] QQuickWindow &window() const { return *_window; }
    [[nodiscard]] AppRouter &router() const;
    // The page on top of the stack.
    [[nodiscard]] QQuickItem *currentPage() const;
    // Waits until the router is at the location and the page stack has finished its transition.
    [[nodiscard]] bool settleAt(const QString &location, int timeoutMs) const;

private:
    QTemporaryDir _dir;
    std::unique_ptr<CachingNetworkAccessFactory> _networkAccess;
    std::unique_ptr<ProviderContainer> _container;
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QQuickWindow *_window = nullptr;
};

// The first frame on screen of a stream started since the last reset, in any video item of the window: the
// first buffer swap of the window after mpv's playback-restart of that stream (see MpvRestartWatch), which
// is the swap that shows the stream's first frame or a later one, never a frame of the stream it replaced.
// The cores of the window's video items are followed from the frame they first appear in, before they load
// anything. Also keeps the window's swaps since the reset, for the longest gap between two of them.
class FirstFrameWatch
{
public:
    explicit FirstFrameWatch(QQuickWindow &window);
    ~FirstFrameWatch();
    FirstFrameWatch(const FirstFrameWatch &) = delete;
    FirstFrameWatch &operator=(const FirstFrameWatch &) = delete;

    // Forgets the stream and the swaps seen; the next stream to start counts.
    void reset();
    // steadyNs() of the swap that put that stream on screen.
    [[nodiscard]] std::optional<qint64> drawnNs() const;
    // The longest time between two swaps of the window from the last one before the reset to the one that
    // put the stream on screen (to the last one so far, before that).
    [[nodiscard]] double longestGapMs() const;

private:
    void watchNewCores();

    QQuickWindow &_window;
    QMetaObject::Connection _frameConnection;
    QMetaObject::Connection _swapConnection;
    std::vector<std::pair<std::weak_ptr<MpvCore>, std::unique_ptr<MpvRestartWatch>>> _cores;
    // Shared with the render thread's handler, which may still run as the watch goes.
    struct Swaps
    {
        std::mutex mutex;
        std::vector<qint64> timesNs; // the last swap before the reset first, when there was one
    };
    std::shared_ptr<Swaps> _swaps = std::make_shared<Swaps>();
};

// Resident memory in megabytes and open descriptors of this process; negative when /proc cannot be read.
[[nodiscard]] double residentMb();
[[nodiscard]] int openDescriptors();
// CPU time used by a process so far (user + system, /proc/PID/stat); negative when it cannot be read.
[[nodiscard]] double cpuSeconds(const QString &pid = QStringLiteral("self"));

} // namespace bench
} // namespace kestrel
