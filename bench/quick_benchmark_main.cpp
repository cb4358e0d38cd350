#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <clocale>

// The main of the benchmarks that show Qt Quick windows, set up as the application sets itself up: OpenGL,
// the Material style and numbers in the C locale.
int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QQuickStyle::setStyle(QStringLiteral("Material"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
