// The floor of a video start: libmpv's client API alone (no Qt, no rendering, no sound) with the options and
// HTTP headers the application's player sets, on one live stream, a new mpv core for every run.
//
//   mpv_floor_client [--runs N] [--play-seconds S] [--header "Name: value"]... URL
//
// Each run times loadfile to MPV_EVENT_PLAYBACK_RESTART: mpv sends it once the first video frame is decoded
// and handed to the video output and playback starts running (with vo=null nothing is drawn, so no later
// moment exists; it is also the event that ends the application player's buffering). Prints one line per
// run (after one warm-up run), then the median and the 90th percentile. With --play-seconds, the last run then plays on
// for that long and prints the CPU time (user + system, /proc/self/stat) the process used meanwhile.
#include <mpv/client.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Arguments
{
    int runs = 10;
    double playSeconds = 0;
    std::vector<std::string> headers;
    std::string url;
};

std::optional<Arguments> parse(int argc, char **argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--runs" && hasValue) {
            arguments.runs = std::atoi(argv[++i]);
        } else if (argument == "--play-seconds" && hasValue) {
            arguments.playSeconds = std::atof(argv[++i]);
        } else if (argument == "--header" && hasValue) {
            arguments.headers.emplace_back(argv[++i]);
        } else if (arguments.url.empty() && !argument.starts_with("--")) {
            arguments.url = argument;
        } else {
            return std::nullopt;
        }
    }
    if (arguments.url.empty() || arguments.runs < 1 || arguments.playSeconds < 0)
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

bool set(mpv_handle *mpv, const char *name, const std::string &value)
{
    if (const int status = mpv_set_option_string(mpv, name, value.c_str()); status < 0) {
        std::fprintf(stderr, "mpv refused %s=%s: %s\n", name, value.c_str(), mpv_error_string(status));
        return false;
    }
    return true;
}

// The options of the application's player without display and sound, except that the stream starts
// playing at once: the application opens it paused and starts it once loaded, which is its own cost.
bool configure(mpv_handle *mpv, const Arguments &arguments)
{
    std::vector<mpv_node> items;
    std::string userAgent;
    for (const std::string &header : arguments.headers) {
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
    const bool configured = set(mpv, "config", "no") && set(mpv, "vo", "null") && set(mpv, "gpu-hwdec-interop", "no")
        && set(mpv, "ao", "null") && set(mpv, "keepaspect", "no") && set(mpv, "ytdl", "no")
        && set(mpv, "load-scripts", "no") && set(mpv, "osc", "no") && set(mpv, "input-default-bindings", "no")
        && set(mpv, "input-vo-keyboard", "no") && set(mpv, "idle", "yes") && set(mpv, "pause", "no")
        && set(mpv, "demuxer-lavf-format", "hls") && set(mpv, "demuxer-lavf-o", "live_start_index=-2")
        && (userAgent.empty() || set(mpv, "user-agent", userAgent));
    if (!configured || mpv_set_option(mpv, "http-header-fields", MPV_FORMAT_NODE, &fields) < 0)
        return false;
    if (mpv_initialize(mpv) < 0)
        return false;
    mpv_request_log_messages(mpv, "warn");
    return true;
}

// Waits for the next event of one of the ids given, at most until the deadline; MPV_EVENT_NONE on time-out.
mpv_event_id waitFor(mpv_handle *mpv, std::initializer_list<mpv_event_id> ids, SteadyClock::time_point deadline)
{
    for (;;) {
        const double left = std::chrono::duration<double>(deadline - SteadyClock::now()).count();
        if (left <= 0)
            return MPV_EVENT_NONE;
        const mpv_event *event = mpv_wait_event(mpv, left);
        if (event->event_id == MPV_EVENT_LOG_MESSAGE) {
            const auto *message = static_cast<const mpv_event_log_message *>(event->data);
            std::fprintf(stderr, "mpv %s: %s", message->prefix, message->text);
        }
        if (std::find(ids.begin(), ids.end(), event->event_id) != ids.end())
            return event->event_id;
    }
}

// One start on a new core; the milliseconds from loadfile to the restart, negative when it failed. Plays on
// for playSeconds after it and reports the CPU time of that span in cpuUsed.
double measureOnce(const Arguments &arguments, double playSeconds, double &cpuUsed)
{
    mpv_handle *mpv = mpv_create();
    if (!mpv || !configure(mpv, arguments)) {
        mpv_terminate_destroy(mpv);
        return -1;
    }
    const char *load[] = {"loadfile", arguments.url.c_str(), nullptr};
    const auto start = SteadyClock::now();
    double elapsedMs = -1;
    if (mpv_command(mpv, load) >= 0) {
        const mpv_event_id event
            = waitFor(mpv, {MPV_EVENT_PLAYBACK_RESTART, MPV_EVENT_END_FILE}, start + std::chrono::seconds(30));
        if (event == MPV_EVENT_PLAYBACK_RESTART)
            elapsedMs = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    }
    if (elapsedMs >= 0 && playSeconds > 0) {
        const double before = cpuSeconds();
        const auto end = SteadyClock::now()
            + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(playSeconds));
        if (waitFor(mpv, {MPV_EVENT_END_FILE}, end) == MPV_EVENT_END_FILE)
            std::fprintf(stderr, "the stream ended while playing\n");
        cpuUsed = cpuSeconds() - before;
    }
    mpv_terminate_destroy(mpv);
    return elapsedMs;
}

// The value at fraction q of the values, nearest rank.
double percentile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const auto rank = std::size_t(std::ceil(q * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Arguments> arguments = parse(argc, argv);
    if (!arguments) {
        std::fprintf(stderr, "usage: %s [--runs N] [--play-seconds S] [--header \"Name: value\"]... URL\n", argv[0]);
        return 2;
    }
    std::vector<double> times;
    double cpuUsed = -1;
    // Run 0 is a warm-up, not counted: libraries loaded, the stream's segments encoded and cached.
    for (int run = 0; run <= arguments->runs; ++run) {
        const bool last = run == arguments->runs;
        const double ms = measureOnce(*arguments, last ? arguments->playSeconds : 0, cpuUsed);
        if (ms < 0) {
            std::fprintf(stderr, "run %d: the stream did not start\n", run);
            return 1;
        }
        std::printf("run %d%s: %.1f ms\n", run, run == 0 ? " (warm-up)" : "", ms);
        if (run > 0)
            times.push_back(ms);
    }
    std::printf("libmpv floor: median %.1f ms, p90 %.1f ms over %d runs\n", percentile(times, 0.5),
                percentile(times, 0.9), arguments->runs);
    if (arguments->playSeconds > 0)
        std::printf("libmpv cpu: %.2f s over %.0f s of playback\n", cpuUsed, arguments->playSeconds);
    return 0;
}
