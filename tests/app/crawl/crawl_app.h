#pragma once

#include "core/network/caching_network_access.h"
#include "core/state/provider_container.h"
#include "stepped_animation_driver.h"
#include "support/fake_clock.h"
#include "support/fake_url_launcher.h"
#include "support/fake_video_player.h"

#include <QQmlApplicationEngine>
#include <QTemporaryDir>

#include <memory>

class QQuickWindow;

namespace kestrel {
class AppRouter;
}

namespace kestrel::testing {

class DemoBackend;

// The whole application as a user starts it, for a walk with the remote: the real QML and providers against
// the demo backend, a preference file of its own that already holds the TV form and the language, a window
// of 1280x720 that has the focus of the desktop, and no web engine (a plain item stands in for the ad pages).
// The video players are fakes that start at once: the walk is about the interface, not the pictures. Time
// is the walk's: the application's clock and Qt Quick's animations move only in step().
class CrawlApp
{
public:
    CrawlApp(const DemoBackend &backend, const QString &language);
    ~CrawlApp();
    CrawlApp(const CrawlApp &) = delete;
    CrawlApp &operator=(const CrawlApp &) = delete;

    [[nodiscard]] QQuickWindow *window() const { return _window; }
    [[nodiscard]] AppRouter &router() const { return *_router; }
    [[nodiscard]] FakeClock &clock() { return _clock; }
    // How many outside addresses the application asked to open (an ad's target, the update download).
    [[nodiscard]] int addressesOpened() const { return int(_urlLauncher->requests().size()); }

    // Lets ms of the user's time pass: the application's timers fire, answers of the backend are taken in, and
    // animations and layouts run frame by frame (16 ms a frame).
    void step(int ms);

private:
    QTemporaryDir _dir;
    SteppedAnimationDriver _animations;
    FakeClock _clock;
    FakeVideoPlayerFactory _players;
    std::shared_ptr<FakeUrlLauncher> _urlLauncher = std::make_shared<FakeUrlLauncher>();
    CachingNetworkAccessFactory _networkAccess;
    std::unique_ptr<ProviderContainer> _container;
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QQuickWindow *_window = nullptr;
    std::shared_ptr<AppRouter> _router;
};

} // namespace kestrel::testing
