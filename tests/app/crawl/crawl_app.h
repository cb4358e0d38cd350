#pragma once

#include "core/network/caching_network_access.h"
#include "core/state/provider_container.h"
#include "stepped_animation_driver.h"
#include "support/fake_clock.h"
#include "support/fake_url_launcher.h"
#include "support/fake_video_player.h"

#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class QQuickWindow;

namespace kestrel {
class AppRouter;
}

namespace kestrel::testing {

class DemoBackend;

// The whole application as a user starts it, for a walk with the remote or the pointer: the real QML and
// providers against an API (the demo backend's, or a test's own server), a preference file of its own that
// already holds the form and the language, a window of 1280x720 that has the focus
// of the desktop, and no web engine (a plain item stands in for the ad pages). The video
// players are fakes that start at once: the walk is about the interface, not the pictures. Time is the walk's:
// the application's clock and Qt Quick's animations move only in step().
class CrawlApp
{
public:
    struct Setup
    {
        QString language = QStringLiteral("en");
        QString form = QStringLiteral("tv"); // or "phone"
        // Requests time out on the walk's clock too; the walk then lets no time pass while an answer is on its
        // way (settle()), so that only a test that moves the clock on purpose sees a time-out.
        bool requestTimeoutsOnWalkClock = false;
    };

    CrawlApp(const QUrl &apiBaseUrl, const Setup &setup);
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
    // animations and layouts run frame by frame (16 ms a frame, unless a long wait asks for longer ones).
    void step(int ms, int frame = 16);
    // Like step, but while one of the application's API requests is on its way, an answer is being read on a
    // worker thread, or a picture of the API's server is being fetched, the user's time stands still and the
    // walk waits in real time (up to 20 s a frame): the time that passes is the application's own (re-runs,
    // back-offs, animations), whatever the network and the machine take.
    void settle(int ms, int frame = 16);

    // Points the application at another API, as a new configuration would: everything read from the API is
    // read again from there.
    void pointAt(const QUrl &apiBaseUrl);
    // Whether settle() waits for answers (on unless turned off, for an answer held back past its time-out).
    void setAnswerWait(bool on) { _answerWait = on; }

    [[nodiscard]] const Setup &setup() const { return _setup; }
    [[nodiscard]] bool tvForm() const { return _setup.form == u"tv"; }
    // The application's preference file.
    [[nodiscard]] QString preferencesFile() const { return _dir.filePath(QStringLiteral("preferences.ini")); }
    // The API requests made and not yet ended.
    [[nodiscard]] int requestsRunning() const;
    // Whether an image of the window still waits for a picture from the API's server.
    [[nodiscard]] bool picturesPending() const;

private:
    Setup _setup;
    QUrl _apiBaseUrl;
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
    bool _answerWait = true;
};

} // namespace kestrel::testing
