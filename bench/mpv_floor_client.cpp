// The floor of a video start: a bare libmpv client drawing through mpv's OpenGL render API into a plain
// window (no Qt Quick, no scene), with the options of the application's player, on one or two live streams.
//
//   mpv_floor_client [--runs N] [--play-seconds S] [--header "Name: value"]... URL [[--header ...]... URL2]
//
// The headers given before a URL go with that stream. Each run makes a new mpv core and render context and
// loads URL: its "cold" time runs from the core's creation to the first buffer swap after mpv's
// playback-restart of that stream (mpv sends it once the stream's first frame has been drawn; the swap
// after it puts that frame on screen). With URL2, the same core then loads URL2: its "zap" time runs from
// that loadfile to the first swap after URL2's restart. As the application does, a stream opens paused and
// plays once loaded. Prints one line per run (after one warm-up run), then the median and worst of each. With
// --play-seconds, the last run then plays on for that long and prints the CPU time (user + system,
// /proc/self/stat) the process used meanwhile.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWindow>

#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <strings.h>
#include <unistd.h>

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr auto startLimit = std::chrono::seconds(30);

struct Stream
{
    std::vector<std::string> headers;
    std::string url;
};

struct Arguments
{
    int runs = 10;
    double playSeconds = 0;
    std::vector<Stream> streams; // one or two
};

std::optional<Arguments> parse(int argc, char **argv)
{
    Arguments arguments;
    Stream next;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--runs" && hasValue) {
            arguments.runs = std::atoi(argv[++i]);
        } else if (argument == "--play-seconds" && hasValue) {
            arguments.playSeconds = std::atof(argv[++i]);
        } else if (argument == "--header" && hasValue) {
            next.headers.emplace_back(argv[++i]);
        } else if (!argument.starts_with("--")) {
            next.url = argument;
            arguments.streams.push_back(std::move(next));
            next = {};
        } else {
            return std::nullopt;
        }
    }
    if (arguments.streams.empty() || arguments.streams.size() > 2 || !next.headers.empty() || arguments.runs < 1
        || arguments.playSeconds < 0)
        return std::nullopt;
    return arguments;
}

// The process's CPU time so far, user and system, in seconds; negative when /proc cannot be read.
double cpuSeconds()
{
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold spaces: state is field 3,
    // utime field 14 and stime field 15.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::vector<std::string> values{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    if (values.size() < 13)
        return -1;
    return double(std::stoll(values[11]) + std::stoll(values[12])) / double(sysconf(_SC_CLK_TCK));
}

void *glProcAddress(void *context, const char *name)
{
    return reinterpret_cast<void *>(static_cast<QOpenGLContext *>(context)->getProcAddress(name));
}

// One mpv core with its render context drawing into the window, driven from the Qt event loop: mpv's
// wake-ups and frame requests are posted to the UI thread, which reads the events and draws.
class FloorPlayer
{
public:
    FloorPlayer(QWindow &window, QOpenGLContext &gl) : _window(window), _gl(gl), _mpv(mpv_create()) {}
    ~FloorPlayer()
    {
        // No callback runs past this point, and the posted calls not yet served go with _receiver.
        if (!_mpv)
            return;
        mpv_set_wakeup_callback(_mpv, nullptr, nullptr);
        if (_render) {
            mpv_render_context_set_update_callback(_render, nullptr, nullptr);
            _gl.makeCurrent(&_window);
            mpv_render_context_free(_render);
        }
        mpv_terminate_destroy(_mpv);
    }
    FloorPlayer(const FloorPlayer &) = delete;
    FloorPlayer &operator=(const FloorPlayer &) = delete;

    // The application player's options, with a display and sound of their own (vo=libmpv, ao=auto).
    bool start()
    {
        const bool configured = _mpv && set("config", "no") && set("vo", "libmpv") && set("gpu-hwdec-interop", "no")
            && set("keepaspect", "no") && set("ytdl", "no") && set("load-scripts", "no") && set("osc", "no")
            && set("input-default-bindings", "no") && set("input-vo-keyboard", "no") && set("idle", "yes")
            && set("demuxer-max-back-bytes", "4MiB") && set("demuxer-donate-buffer", "no")
            && set("demuxer-max-bytes", "32MiB") && mpv_initialize(_mpv) >= 0;
        if (!configured)
            return false;
        mpv_request_log_messages(_mpv, "warn");
        mpv_set_wakeup_callback(_mpv, &FloorPlayer::post, this);
        if (!_gl.makeCurrent(&_window))
            return false;
        mpv_opengl_init_params glInit{&glProcAddress, &_gl};
        mpv_render_param params[]{{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
                                  {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
                                  {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (mpv_render_context_create(&_render, _mpv, params) < 0) {
            _render = nullptr;
            return false;
        }
        mpv_render_context_set_update_callback(_render, &FloorPlayer::post, this);
        return true;
    }

    // Loads the stream paused, plays it once loaded, and returns when a buffer swap has followed its
    // playback restart; false on failure or after startLimit. Asked asynchronously: a synchronous request
    // would hold this thread, which draws, while mpv stops the stream playing and waits for a frame drawn.
    bool load(const Stream &stream)
    {
        _started = false;
        _restarted = false;
        _failed = false;
        _swappedAfterRestart = false;
        setStreamOptions(stream);
        const char *command[] = {"loadfile", stream.url.c_str(), "replace", nullptr};
        if (mpv_command_async(_mpv, 0, command) < 0)
            return false;
        const auto deadline = SteadyClock::now() + startLimit;
        while (!_swappedAfterRestart && !_failed && SteadyClock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return _swappedAfterRestart;
    }

    // Plays on for the duration; false when the stream ended meanwhile.
    bool playFor(std::chrono::duration<double> duration)
    {
        const auto end = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(duration);
        while (!_failed && SteadyClock::now() < end)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return !_failed;
    }

private:
    static void post(void *self)
    {
        auto *player = static_cast<FloorPlayer *>(self);
        QMetaObject::invokeMethod(
            &player->_receiver, [player]() { player->serve(); }, Qt::QueuedConnection);
    }

    bool set(const char *name, const std::string &value) const
    {
        if (const int status = mpv_set_option_string(_mpv, name, value.c_str()); status < 0) {
            std::fprintf(stderr, "mpv refused %s=%s: %s\n", name, value.c_str(), mpv_error_string(status));
            return false;
        }
        return true;
    }

    // mpv answers the requests in order: all of them are set before the stream loads.
    void setStreamOptions(const Stream &stream) const
    {
        std::vector<mpv_node> items;
        std::string userAgent = "libmpv";
        for (const std::string &header : stream.headers) {
            if (strncasecmp(header.c_str(), "User-Agent:", 11) == 0) {
                userAgent = header.substr(header.find_first_not_of(' ', 11));
                continue;
            }
            mpv_node item{};
            item.format = MPV_FORMAT_STRING;
            item.u.string = const_cast<char *>(header.c_str());
            items.push_back(item);
        }
        mpv_node_list list{int(items.size()), items.data(), nullptr};
        mpv_node fields{};
        fields.format = MPV_FORMAT_NODE_ARRAY;
        fields.u.list = &list;
        setAsync("pause", "yes");
        mpv_set_property_async(_mpv, 0, "http-header-fields", MPV_FORMAT_NODE, &fields);
        setAsync("user-agent", userAgent);
        setAsync("demuxer-lavf-format", "hls");
        setAsync("demuxer-lavf-o", "live_start_index=-2");
    }

    void setAsync(const char *name, const std::string &value) const
    {
        const char *text = value.c_str();
        mpv_set_property_async(_mpv, 0, name, MPV_FORMAT_STRING, &text);
    }

    // UI thread: reads mpv's events, then draws when mpv has a new frame or the stream has just restarted.
    void serve()
    {
        bool restartedNow = false;
        for (const mpv_event *event = mpv_wait_event(_mpv, 0); event->event_id != MPV_EVENT_NONE;
             event = mpv_wait_event(_mpv, 0)) {
            switch (event->event_id) {
            case MPV_EVENT_START_FILE:
                _started = true; // the stream it replaces has ended before
                break;
            case MPV_EVENT_FILE_LOADED:
                if (_started)
                    setAsync("pause", "no");
                break;
            case MPV_EVENT_PLAYBACK_RESTART:
                restartedNow = _started && !_restarted;
                _restarted = _restarted || _started;
                break;
            case MPV_EVENT_END_FILE:
                _failed = _failed || _started; // a live stream never ends
                break;
            case MPV_EVENT_LOG_MESSAGE: {
                const auto *message = static_cast<const mpv_event_log_message *>(event->data);
                std::fprintf(stderr, "mpv %s: %s", message->prefix, message->text);
                break;
            }
            default:
                break;
            }
        }
        if (_render && ((mpv_render_context_update(_render) & MPV_RENDER_UPDATE_FRAME) || restartedNow))
            draw();
    }

    void draw()
    {
        if (!_gl.makeCurrent(&_window))
            return;
        const qreal ratio = _window.devicePixelRatio();
        mpv_opengl_fbo fbo{int(_gl.defaultFramebufferObject()), int(_window.width() * ratio),
                           int(_window.height() * ratio), 0};
        int flipY = 1;
        mpv_render_param params[]{{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                  {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                  {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_render(_render, params);
        _gl.swapBuffers(&_window);
        mpv_render_context_report_swap(_render);
        _swappedAfterRestart = _swappedAfterRestart || _restarted;
    }

    QObject _receiver; // of the calls mpv's threads post to the UI thread
    QWindow &_window;
    QOpenGLContext &_gl;
    mpv_handle *_mpv;
    mpv_render_context *_render = nullptr;
    bool _started = false;
    bool _restarted = false;
    bool _failed = false;
    bool _swappedAfterRestart = false;
};

struct RunTimes
{
    double coldMs = -1;
    double zapMs = -1; // negative without a second stream
    double cpuSeconds = -1;
};

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// One run on a new core; coldMs negative when the first stream did not reach the screen.
RunTimes runOnce(QWindow &window, QOpenGLContext &gl, const Arguments &arguments, double playSeconds)
{
    RunTimes times;
    QElapsedTimer timer;
    timer.start();
    FloorPlayer player(window, gl);
    if (!player.start() || !player.load(arguments.streams.front()))
        return times;
    times.coldMs = elapsedMs(timer);
    if (arguments.streams.size() > 1) {
        timer.start();
        if (!player.load(arguments.streams.back())) {
            times.coldMs = -1;
            return times;
        }
        times.zapMs = elapsedMs(timer);
    }
    if (playSeconds > 0) {
        const double before = cpuSeconds();
        if (!player.playFor(std::chrono::duration<double>(playSeconds)))
            std::fprintf(stderr, "the stream ended while playing\n");
        times.cpuSeconds = cpuSeconds() - before;
    }
    return times;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void printFigure(const char *name, const std::vector<double> &values)
{
    std::printf("libmpv floor %s: median %.1f ms, worst %.1f ms over %zu runs\n", name, median(values),
                *std::max_element(values.begin(), values.end()), values.size());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // mpv refuses to start under another numeric locale
    const std::optional<Arguments> arguments = parse(argc, argv);
    if (!arguments) {
        std::fprintf(stderr,
                     "usage: %s [--runs N] [--play-seconds S] [--header \"Name: value\"]... URL [[--header ...]... "
                     "URL2]\n",
                     argv[0]);
        return 2;
    }
    QWindow window;
    window.setSurfaceType(QSurface::OpenGLSurface);
    window.resize(1280, 720);
    window.show();
    QOpenGLContext gl;
    if (!gl.create()) {
        std::fprintf(stderr, "no OpenGL context\n");
        return 1;
    }
    std::vector<double> cold;
    std::vector<double> zap;
    double cpuUsed = -1;
    // Run 0 is a warm-up, not counted: libraries loaded, the stream's segments encoded and cached.
    for (int run = 0; run <= arguments->runs; ++run) {
        const bool last = run == arguments->runs;
        const RunTimes times = runOnce(window, gl, *arguments, last ? arguments->playSeconds : 0);
        if (times.coldMs < 0) {
            std::fprintf(stderr, "run %d: a stream did not start\n", run);
            return 1;
        }
        std::printf("run %d%s: cold %.1f ms", run, run == 0 ? " (warm-up)" : "", times.coldMs);
        if (times.zapMs >= 0)
            std::printf(", zap %.1f ms", times.zapMs);
        std::printf("\n");
        if (run > 0) {
            cold.push_back(times.coldMs);
            if (times.zapMs >= 0)
                zap.push_back(times.zapMs);
        }
        cpuUsed = times.cpuSeconds;
    }
    printFigure("cold", cold);
    if (!zap.empty())
        printFigure("zap", zap);
    if (arguments->playSeconds > 0)
        std::printf("libmpv cpu: %.2f s over %.0f s of playback\n", cpuUsed, arguments->playSeconds);
    return 0;
}
