#include "crawl_app.h"

#include "app/app_routes.h"
#include "core/ads/revive_banner_state.h"
#include "core/config/app_config.h"
#include "core/network/api_client.h"
#include "core/platform/screen_wake_lock.h"
#include "core/platform/settings_preference_store.h"
#include "core/platform/url_launcher.h"
#include "core/platform/video/video_player.h"
#include "core/router/app_router.h"
#include "core/state/provider_scope.h"
#include "core/window/desktop_window.h"
#include "support/demo_backend/demo_backend.h"
#include "support/fake_desktop_window.h"
#include "support/fake_screen_wake_lock.h"
#include "support/preferences_override.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThreadPool>

#include <algorithm>

namespace kestrel::testing {

namespace {

// Whether an image in `item`'s tree is still fetching a picture from `server`. Qt Quick fetches images on its
// own loader thread, a few at a time and the newest first: an image waits its turn with the status Loading.
bool picturePending(const QQuickItem *item, const QUrl &server)
{
    if (item->inherits("QQuickImageBase")) {
        const QMetaEnum status = item->metaObject()->enumerator(item->metaObject()->indexOfEnumerator("Status"));
        const QUrl source = item->property("source").toUrl();
        if (item->property("status").toInt() == status.keyToValue("Loading") && source.host() == server.host()
            && source.port() == server.port())
            return true;
    }
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&server](const QQuickItem *child) { return picturePending(child, server); });
}

} // namespace

CrawlApp::CrawlApp(const DemoBackend &backend, const QString &language)
    : CrawlApp(backend.baseUrl(), Setup{.language = language})
{}

CrawlApp::CrawlApp(const QUrl &apiBaseUrl, const Setup &setup)
    : _setup(setup), _apiBaseUrl(apiBaseUrl), _networkAccess(_dir.filePath(QStringLiteral("images")))
{
    const QString preferences = preferencesFile();
    {
        SettingsPreferenceStore store(preferences);
        store.setString(QStringLiteral("app_view_mode"), setup.form);
        store.setString(QStringLiteral("app_language"), setup.language);
    }
    std::vector<ProviderOverride> overrides = appProviderOverrides();
    overrides.push_back(preferencesAt(preferences));
    overrides.push_back(
        appConfigProvider.overrideWith([this](const Ref &) { return AppConfig::fromBaseUrl(_apiBaseUrl.toString()); }));
    overrides.push_back(reviveBannerViewBuilderProvider.overrideWithValue(
        QUrl::fromLocalFile(QStringLiteral(KESTREL_TEST_SUPPORT_DIR "/SlotViewStub.qml"))));
    overrides.push_back(videoPlayerFactoryProvider.overrideWithValue(_players.factory()));
    overrides.push_back(screenWakeLockProvider.overrideWithValue(
        std::shared_ptr<ScreenWakeLock>(std::make_shared<FakeScreenWakeLock>())));
    overrides.push_back(
        desktopWindowProvider.overrideWithValue(std::shared_ptr<DesktopWindow>(std::make_shared<FakeDesktopWindow>())));
    overrides.push_back(urlLauncherProvider.overrideWithValue(std::shared_ptr<UrlLauncher>(_urlLauncher)));
    // Unless asked otherwise, requests time out on the real clock: step() runs the walk's clock far ahead of
    // the backend while it encodes a stream for its first viewer.
    Clock &requestClock = setup.requestTimeoutsOnWalkClock ? static_cast<Clock &>(_clock) : SystemClock::instance();
    overrides.push_back(httpClientProvider.overrideWith([&requestClock](const Ref &ref) {
        HttpClient::Options options;
        options.baseUrl = QUrl(ref.watch(appConfigProvider).apiBaseUrl());
        return std::make_shared<HttpClient>(std::move(options), requestClock);
    }));
    _container = std::make_unique<ProviderContainer>(std::move(overrides), _clock);
    _router = _container->read(appRouterProvider);

    _engine = std::make_unique<QQmlApplicationEngine>();
    installCachingNetworkAccess(*_engine, _networkAccess);
    _engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    provider_scope::attach(*_engine, *_container);
    _engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Kestrel/App/IptvApp.qml")));
    const QList<QObject *> roots = _engine->rootObjects();
    _window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!_window)
        return;
    // A user starts with no picture at hand: Qt Quick keeps the pictures of the images an earlier application
    // of the process destroyed (its delegates' last ones among them) for the whole process, by address.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _window->releaseResources();
    _window->setGeometry(0, 0, 1280, 720);
    _window->requestActivate();
    if (!QTest::qWaitForWindowActive(_window))
        qWarning("the crawl window never became active");
}

CrawlApp::~CrawlApp()
{
    // The engine goes before the container it reads from. Requests still on their way outlive both, and they
    // time out on the walk's clock: they end before it goes.
    _engine.reset();
    QElapsedTimer waiting;
    waiting.start();
    while (requestsRunning() > 0 && waiting.elapsed() < 30'000)
        QTest::qWait(5);
    _container.reset();
}

void CrawlApp::step(int ms, int frame)
{
    for (int done = 0; done < ms; done += frame) {
        const int by = std::min(frame, ms - done);
        _clock.advance(Milliseconds(by));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        _animations.step(by);
        // The window's frame (layouts polished, the scene drawn): with QT_QPA_UPDATE_IDLE_TIME=0 its update
        // request is due at once.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void CrawlApp::pointAt(const QUrl &apiBaseUrl)
{
    _apiBaseUrl = apiBaseUrl;
    _container->invalidate(appConfigProvider);
}

void CrawlApp::settle(int ms, int frame)
{
    constexpr int answerWaitLimit = 20'000;
    for (int done = 0; done < ms; done += frame) {
        QElapsedTimer waiting;
        waiting.start();
        while (_answerWait
               && (requestsRunning() > 0 || QThreadPool::globalInstance()->activeThreadCount() > 0 || picturesPending())
               && waiting.elapsed() < answerWaitLimit)
            QTest::qWait(2);
        step(std::min(frame, ms - done), frame);
    }
}

bool CrawlApp::picturesPending() const
{
    return _window && picturePending(_window->contentItem(), _apiBaseUrl);
}

int CrawlApp::requestsRunning() const
{
    return _container->read(httpClientProvider)->runningRequests().count();
}

} // namespace kestrel::testing
