#pragma once

#include "core/network/caching_network_access.h"
#include "core/state/provider_container.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

class QQuickItem;

namespace kestrel {

class AppRouter;
class VideoRenderItem;

namespace testing {
class DemoBackend;
}

namespace bench {

// The first item under root (root included), in the item tree, with that object name; null when none.
[[nodiscard]] QQuickItem *findItem(QQuickItem *root, const QString &objectName);

// Nanoseconds on the steady clock (CLOCK_MONOTONIC), the clock of the demo backend's arrival times.
[[nodiscard]] qint64 steadyNs();

// The application as main() builds it (IptvApp.qml over the application's providers and network access, a
// real clock) in this process, against the demo backend, in the phone form, with its preferences and image
// cache in a folder of its own. Two departures: the ads' web pages are a plain item (no web engine), and the
// last channel opened is already `channelId`, so that opening it never shows the start-up interstitial.
class PlayerAppScene
{
public:
    PlayerAppScene(const testing::DemoBackend &backend, qint64 channelId, const QString &initialLocation);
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

// The first video frame drawn by any video item of the window, on the window's every frame: items that
// appear are watched from the frame they are first synchronized in, so none of their frames is missed.
class FirstFrameWatch
{
public:
    explicit FirstFrameWatch(QQuickWindow &window);
    ~FirstFrameWatch();
    FirstFrameWatch(const FirstFrameWatch &) = delete;
    FirstFrameWatch &operator=(const FirstFrameWatch &) = delete;

    // Forgets the frame seen; the next first frame counts.
    void reset() { _drawnNs.reset(); }
    // steadyNs() when a video item reported its first frame since the last reset.
    [[nodiscard]] std::optional<qint64> drawnNs() const { return _drawnNs; }

private:
    void watchNewItems();

    QQuickWindow &_window;
    QMetaObject::Connection _frameConnection;
    std::vector<QPointer<VideoRenderItem>> _watched;
    std::optional<qint64> _drawnNs;
};

// Resident memory in megabytes and open descriptors of this process; negative when /proc cannot be read.
[[nodiscard]] double residentMb();
[[nodiscard]] int openDescriptors();
// CPU time used by a process so far (user + system, /proc/PID/stat); negative when it cannot be read.
[[nodiscard]] double cpuSeconds(const QString &pid = QStringLiteral("self"));

} // namespace bench
} // namespace kestrel
