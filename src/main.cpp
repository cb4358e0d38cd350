#include "app/app_routes.h"
#include "app/launch_options.h"
#include "app/qml_modules.h"
#include "app/qt_translations.h"
#include "app/window_screenshot.h"
#include "core/config/app_config.h"
#include "core/network/api_client.h"
#include "core/network/caching_network_access.h"
#include "core/platform/disk_cache_room.h"
#include "core/platform/media_session.h"
#include "core/platform/mpris/mpris_service.h"
#include "core/platform/termination_signals.h"
#include "core/platform/web_view/web_view_initialization.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/state/provider_scope.h"
#include "core/window/desktop_window_io.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The command line; --help and --version answer and exit here, a value that cannot be used ends the program
// with status 2.
kestrel::LaunchOptions launchOptionsFromCommandLine()
{
    try {
        kestrel::LaunchOptionsParser parser;
        return parser.process(*QCoreApplication::instance(),
                              qEnvironmentVariable(kestrel::AppConfig::baseUrlEnvironmentVariable));
    } catch (const kestrel::LaunchOptionError &error) {
        std::fprintf(stderr, "kestrel: %s\n", error.what());
        std::exit(2);
    }
}

// The application's overrides, and those the options ask for: the named base URL and start location.
std::vector<kestrel::ProviderOverride> providerOverrides(const kestrel::LaunchOptions &options)
{
    std::vector<kestrel::ProviderOverride> overrides = kestrel::appProviderOverrides();
    if (options.appConfig)
        overrides.push_back(kestrel::appConfigProvider.overrideWithValue(*options.appConfig));
    if (options.initialRoute)
        overrides.push_back(kestrel::initialLocationProvider.overrideWithValue(*options.initialRoute));
    return overrides;
}

// Brings the window to the front, out of the taskbar when minimised, keeping its full-screen state.
void raiseWindow(QQuickWindow &window)
{
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.requestActivate();
}

// Offers the media session to the desktop's media controls (Linux desktops only), raising the window on request.
std::unique_ptr<kestrel::MprisService> startMediaControls(kestrel::ProviderContainer &container, QQuickWindow &window)
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    auto service = std::make_unique<kestrel::MprisService>(
        container.read(kestrel::mediaSessionProvider), QDBusConnection::sessionBus(),
        kestrel::MprisIdentity{QStringLiteral(KESTREL_APP_NAME), QStringLiteral(KESTREL_APP_ID)});
    QObject::connect(service.get(), &kestrel::MprisService::raiseRequested, &window,
                     [&window] { raiseWindow(window); });
    return service;
#else
    Q_UNUSED(container);
    Q_UNUSED(window);
    return nullptr;
#endif
}

struct Application
{
    // The engine's network access, images included; it must outlive the engine, which never owns it.
    std::unique_ptr<kestrel::CachingNetworkAccessFactory> networkAccess;
    std::unique_ptr<kestrel::ProviderContainer> container;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<kestrel::QtTranslations> translations;
    std::unique_ptr<kestrel::MprisService> mediaControls;
    kestrel::TimerHandle screenshot;
};

// The pages' last reports (a player's "stopped") are still on their way when the pages go: the event loop
// runs on until every request of the shared client has ended, for 2 s at most.
void finishRunningRequests(const kestrel::HttpClient &client)
{
    using namespace std::chrono_literals;
    const kestrel::RunningRequests &running = client.runningRequests();
    if (running.count() == 0)
        return;
    QEventLoop loop;
    QObject::connect(&running, &kestrel::RunningRequests::allFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(2s, &loop, &QEventLoop::quit);
    loop.exec();
}

// Starts the state container with the root object once the window manager is ready.
QCoro::Task<> startApplication(Application &app, kestrel::LaunchOptions options)
{
    co_await kestrel::ensureDesktopWindowInitialized();
    app.container = std::make_unique<kestrel::ProviderContainer>(providerOverrides(options));
    app.networkAccess = std::make_unique<kestrel::CachingNetworkAccessFactory>(
        kestrel::cacheFolderWithRoom(kestrel::defaultImageCacheDirectory()));
    app.engine = std::make_unique<QQmlApplicationEngine>();
    kestrel::installCachingNetworkAccess(*app.engine, *app.networkAccess);
    app.engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    kestrel::provider_scope::attach(*app.engine, *app.container);
    app.translations = std::make_unique<kestrel::QtTranslations>(*app.container, *app.engine);
    QObject::connect(
        app.engine.get(), &QQmlApplicationEngine::objectCreationFailed, qApp, []() { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    app.engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Kestrel/App/IptvApp.qml")));

    const QList<QObject *> roots = app.engine->rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!window)
        co_return; // the failed load has already ended the application
    app.mediaControls = startMediaControls(*app.container, *window);
    if (options.windowSize)
        window->setGeometry(QRect(QPoint(0, 0), *options.windowSize));
    if (options.screenshot)
        app.screenshot = kestrel::scheduleWindowScreenshot(*window, *options.screenshot, app.container->clock());
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt Quick draws through OpenGL, which the video item renders into.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // The web engine shares OpenGL contexts with Qt Quick: it starts before the application object.
    kestrel::initializeWebView();
    // The names place the application's folders (its caches among them) before the application object,
    // which may create the first GL context: the GL driver and Qt write their shader caches from the first
    // frame, and one mapped into memory on a full disk ends the program with SIGBUS.
    QGuiApplication::setApplicationName(QStringLiteral(KESTREL_APP_NAME));
    QGuiApplication::setOrganizationName(QStringLiteral("Kestrel"));
    kestrel::turnOffGraphicsDiskCachesWithoutRoom();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral(KESTREL_APP_NAME));
    QGuiApplication::setApplicationVersion(QStringLiteral(KESTREL_VERSION));
    // The window names its desktop entry, so that Wayland and X11 shells show the entry's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTREL_APP_ID));
    // Number formatting stays in the C locale (the video back end parses numbers with it).
    std::setlocale(LC_NUMERIC, "C");
    QQuickStyle::setStyle(QStringLiteral("Material"));
    kestrel::LaunchOptions options = launchOptionsFromCommandLine();

    Application app;
    // A termination signal quits as closing the window does.
    const kestrel::TerminationSignals terminationSignals([&app] {
        if (app.container)
            app.container->read(kestrel::quitApplicationProvider)();
        else
            QCoreApplication::quit();
    });
    startApplication(app, std::move(options));
    const int status = QGuiApplication::exec();
    // The media controls and the engine go before the container they read from.
    app.mediaControls.reset();
    app.engine.reset();
    app.translations.reset();
    if (app.container)
        finishRunningRequests(*app.container->read(kestrel::httpClientProvider));
    app.container.reset();
    app.networkAccess.reset();
    return status;
}
