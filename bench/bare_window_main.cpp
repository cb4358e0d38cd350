#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <clocale>
#include <cstdio>

// A bare Qt Quick Controls window, set up as the application sets itself up (OpenGL, the dark Material style,
// numbers in the C locale): the baseline of the memory benchmark. Prints "shown" once its first frame is on
// screen, then runs until it is ended.
int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                    "ApplicationWindow { visible: true; width: 1280; height: 720; Material.theme: Material.Dark }\n");
    auto *window
        = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    bool shown = false;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &application,
        [&shown]() {
            if (!shown) {
                shown = true;
                std::printf("shown\n");
                std::fflush(stdout);
            }
        },
        Qt::QueuedConnection);
    return QGuiApplication::exec();
}
