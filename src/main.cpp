#include "app/qml_modules.h"
#include "app/qt_translations.h"
#include "core/state/provider_container.h"
#include "core/state/provider_scope.h"
#include "core/window/desktop_window_io.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <clocale>
#include <memory>

namespace {

struct Application
{
    std::unique_ptr<kestrel::ProviderContainer> container;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<kestrel::QtTranslations> translations;
};

// Starts the state container with the root object once the window manager is ready.
QCoro::Task<> startApplication(Application &app)
{
    co_await kestrel::ensureDesktopWindowInitialized();
    app.container = std::make_unique<kestrel::ProviderContainer>();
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

    Application app;
    startApplication(app);
    const int status = QGuiApplication::exec();
    // The engine goes before the container its QML objects read from.
    app.engine.reset();
    app.translations.reset();
    app.container.reset();
    return status;
}
