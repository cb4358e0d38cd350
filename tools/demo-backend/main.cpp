// kestrel-demo-backend: a local stand-in for the public API and the stream servers of Kestrel TV.

#include "api_routes.h"
#include "control_routes.h"
#include "pipelining_server.h"
#include "stream_routes.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

using namespace kestrel::demo;

// Goes to stdout for --help and to stderr after a mistake. The option names and the default folder
// are repeated in parseOptions and defaultCacheDir, so they have to change together.
constexpr const char *kUsage = R"(Usage: kestrel-demo-backend [options]

Serves the Kestrel TV API, its configuration document and live streams on 127.0.0.1.

  --port N          listen on port N (0 or absent: a free port)
  --channels N      a generated catalogue of N channels instead of the sample one,
                    one category per 500 channels
  --cache-dir DIR   where encoded streams are kept
                    (default: $XDG_CACHE_HOME/kestrel-demo-backend or ~/.cache/kestrel-demo-backend)
  --help            show this text

The first line on stdout is "kestrel-demo-backend listening on http://127.0.0.1:PORT"; then one line per request.
)";

struct Options
{
    int port = 0;
    std::int64_t channels = 0; // 0: the sample catalogue
    std::filesystem::path cacheDir;
};

// Tries XDG_CACHE_HOME, then HOME, then the system's temporary folder. A variable that is set but
// empty counts as absent, which avoids a path relative to the working directory.
std::filesystem::path defaultCacheDir()
{
    if (const char *xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "kestrel-demo-backend";
    }
    if (const char *home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".cache" / "kestrel-demo-backend";
    }
    return std::filesystem::temp_directory_path() / "kestrel-demo-backend";
}

// Exits with 2, while a failure to listen gives 1. Being noreturn, it lets callers use a value
// after their check without another branch.
[[noreturn]] void usageError(const std::string &message)
{
    std::cerr << "kestrel-demo-backend: " << message << "\n\n" << kUsage;
    std::exit(2);
}

std::int64_t numberArgument(const std::string &option, const std::string &text, std::int64_t min, std::int64_t max)
{
    // parseId refuses 0, which is a valid port here, so "0" is recognised first. The bounds are
    // inclusive: "--channels 0" gets past this line but fails against its minimum of 1.
    const auto value = text == "0" ? std::optional<std::int64_t>(0) : parseId(text);
    if (!value || *value < min || *value > max) {
        usageError(option + " needs a number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return *value;
}

Options parseOptions(int argc, char **argv)
{
    Options options;
    options.cacheDir = defaultCacheDir();
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        std::string value;
        // Accepts "--port=80" as well as "--port 80". Only the first equals sign splits, so
        // "--cache-dir=/tmp/a=b" keeps "/tmp/a=b" as its value. A new option that takes a value
        // must also be named in the branch below, or its separate form would not consume the next
        // argument.
        if (const auto equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        } else if (option == "--port" || option == "--channels" || option == "--cache-dir") {
            if (i + 1 >= argc) {
                usageError(option + " needs a value");
            }
            value = argv[++i];
        }
        if (option == "--help" || option == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else if (option == "--port") {
            options.port = static_cast<int>(numberArgument(option, value, 0, 65535));
        } else if (option == "--channels") {
            options.channels = numberArgument(option, value, 1, 1000000);
        } else if (option == "--cache-dir") {
            if (value.empty()) {
                usageError("--cache-dir needs a folder");
            }
            options.cacheDir = value;
        } else {
            usageError("unknown option " + option);
        }
    }
    // When an option is repeated, the last one counts.
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parseOptions(argc, argv);
    std::signal(SIGPIPE, SIG_IGN); // a client that hangs up must not end the server

    // The artwork is drawn with Qt; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reads the platform name while it is constructed, so the variable has to be set before this
    // line. The options are parsed earlier still, so --help and usage errors end the program
    // without starting Qt.
    QGuiApplication application(argc, argv);

    // Declared before the server and the routes, which refer to it: locals are destroyed in
    // reverse order, so the state outlives both.
    BackendState state(options.channels > 0 ? generatedCatalogue(options.channels) : sampleCatalogue(),
                       options.cacheDir);
    PipeliningServer server;
    // Players keep connections open and some requests wait for an encoding: more threads than the default.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    RequestPipeline routes(server, state.failures, state.log);
    addApiRoutes(routes, state);
    addStreamRoutes(routes, state);
    addControlRoutes(routes, state);
    routes.finish();

    // One call returns a port and the other a bool; both are reduced to a port number or a value
    // that is not positive, so a single check covers them.
    const int port = options.port == 0 ? server.bind_to_any_port("127.0.0.1")
                                       : (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1);
    if (port <= 0) {
        std::cerr << "kestrel-demo-backend: cannot listen on 127.0.0.1:" << options.port << "\n";
        return 1;
    }
    // Printed once the port is bound, because with port 0 the number is not known earlier, and
    // before listen_after_bind, which blocks while the server runs. Without the flush, a script
    // reading this line through a pipe could wait for it indefinitely.
    std::printf("kestrel-demo-backend listening on http://127.0.0.1:%d\n", port);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
