#pragma once

#include "core/config/app_config.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <stdexcept>

class QCoreApplication;

namespace kestrel {

// A grab of the window that a developer asked for: where the PNG goes and how long after start-up it is
// taken.
struct ScreenshotRequest
{
    QString path;
    std::chrono::milliseconds delay{3000};

    bool operator==(const ScreenshotRequest &) const = default;
};

// What the command line asks of one run of the application. Every field is empty when its option is absent.
struct LaunchOptions
{
    std::optional<AppConfig> appConfig; // the base URL the user named, from the option or the environment
    std::optional<QString> initialRoute; // the router location to open instead of the splash
    std::optional<ScreenshotRequest> screenshot;
    std::optional<QSize> windowSize; // the window is placed at the top-left corner of the screen with this size
};

// A value on the command line that cannot be used; the message says which and why.
class LaunchOptionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The application's command line: the catalogue address and the developer options.
class LaunchOptionsParser
{
public:
    LaunchOptionsParser();

    // Reads the running application's arguments. --help, --version and an unknown option answer and end
    // the program here, as in every Qt program; a value that cannot be used throws LaunchOptionError.
    [[nodiscard]] LaunchOptions process(const QCoreApplication &application, const QString &environmentBaseUrl);
    // Reads an argument list (the program name first) without ending the program: an unknown option or a
    // value that cannot be used throws LaunchOptionError.
    [[nodiscard]] LaunchOptions parse(const QStringList &arguments, const QString &environmentBaseUrl);

private:
    [[nodiscard]] LaunchOptions read(const QString &environmentBaseUrl) const;

    QCommandLineParser _parser;
    const QCommandLineOption _baseUrl;
    const QCommandLineOption _initialRoute;
    const QCommandLineOption _screenshot;
    const QCommandLineOption _screenshotDelay;
    const QCommandLineOption _windowSize;
};

} // namespace kestrel
