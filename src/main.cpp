#include "app/qml_modules.h"
#include "app/qt_translations.h"
#include "core/config/app_config.h"
#include "core/state/provider_container.h"
#include "core/state/provider_scope.h"
#include "core/window/desktop_window_io.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <clocale>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// The API base URL the user named, from --api-base-url or else the environment; --help and --version answer
// and exit here. A named address that is not an http or https URL ends the program with status 2.
std::optional<kestrel::AppConfig> appConfigFromCommandLine()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Watch live TV channels from a catalogue API."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption baseUrlOption(
        QStringLiteral("api-base-url"),
        QStringLiteral("Base URL of the catalogue API, for example https://tv.example.org/api/v1/ (also "
                       "the environment variable %1).")
            .arg(QString::fromLatin1(kestrel::AppConfig::baseUrlEnvironmentVariable)),
        QStringLiteral("url"));
    parser.addOption(baseUrlOption);
    parser.process(*QCoreApplication::instance());

    const QString named = parser.isSet(baseUrlOption)
        ? parser.value(baseUrlOption)
        : qEnvironmentVariable(kestrel::AppConfig::baseUrlEnvironmentVariable);
    if (named.trimmed().isEmpty())
        return std::nullopt;
    if (!kestrel::AppConfig::isUsableBaseUrl(named)) {
        std::fprintf(stderr, "kestrel: not an http or https address: %s\n", qPrintable(named));
        std::exit(2);
    }
    return kestrel::AppConfig::fromBaseUrl(named);
}

struct Application
{
    std::unique_ptr<kestrel::ProviderContainer> container;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<kestrel::QtTranslations> translations;
};

// Starts the state container with the root object once the window manager is ready.
QCoro::Task<> startApplication(Application &app, std::optional<kestrel::AppConfig> appConfig)
{
    co_await kestrel::ensureDesktopWindowInitialized();
    std::vector<kestrel::ProviderOverride> overrides;
    if (appConfig)
        overrides.push_back(kestrel::appConfigProvider.overrideWithValue(*appConfig));
    app.container = std::make_unique<kestrel::ProviderContainer>(std::move(overrides));
    app.engine = std::make_unique<QQmlApplicationEngine>();
    app.engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    kestrel::provider_scope::attach(*app.engine, *app.container);
    app.translations = std::make_unique<kestrel::QtTranslations>(*app.container, *app.engine);
    QObject::connect(
        app.engine.get(), &QQmlApplicationEngine::objectCreationFailed, qApp, []() { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    app.engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Kestrel/App/IptvApp.qml")));
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt Quick draws through OpenGL, which the video item renders into.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral(KESTREL_APP_NAME));
    QGuiApplication::setApplicationDisplayName(QStringLiteral(KESTREL_APP_NAME));
    QGuiApplication::setOrganizationName(QStringLiteral("Kestrel"));
    QGuiApplication::setApplicationVersion(QStringLiteral(KESTREL_VERSION));
    // Number formatting stays in the C locale (the video back end parses numbers with it).
    std::setlocale(LC_NUMERIC, "C");
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const std::optional<kestrel::AppConfig> appConfig = appConfigFromCommandLine();

    Application app;
    startApplication(app, appConfig);
    const int status = QGuiApplication::exec();
    // The engine goes before the container its QML objects read from.
    app.engine.reset();
    app.translations.reset();
    app.container.reset();
    return status;
}
