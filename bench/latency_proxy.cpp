// A reverse proxy in front of a local HTTP server that makes it look far away: every request waits one
// round-trip time before it is passed on, and the first request on a new connection one more (the TCP
// handshake). The Host header is passed on as the client sent it, so a server whose addresses follow it
// (the demo backend's do) sends the client back through the proxy.
//
//   latency_proxy --upstream-port N --rtt-ms MS
//
// The first line on stdout is "latency_proxy listening on http://127.0.0.1:PORT"; after it, one line per
// request once answered:
//   request START_NS END_NS NEW_CONNECTION METHOD TARGET STATUS
// with the times of its arrival and of its answer on the monotonic clock (CLOCK_MONOTONIC, nanoseconds),
// NEW_CONNECTION 1 for the first request of a connection, STATUS 0 when the server did not answer.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace {

long long steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isHopByHop(const std::string &name)
{
    for (const char *header : {"Connection", "Keep-Alive", "Content-Length", "Transfer-Encoding"}) {
        if (strcasecmp(name.c_str(), header) == 0)
            return true;
    }
    return false;
}

class LatencyProxy
{
public:
    LatencyProxy(int upstreamPort, std::chrono::milliseconds rtt) : _upstreamPort(upstreamPort), _rtt(rtt) {}

    void handle(const httplib::Request &request, httplib::Response &response)
    {
        const long long startNs = steadyNs();
        const bool newConnection = isNewConnection(request);
        std::this_thread::sleep_for(newConnection ? 2 * _rtt : _rtt);
        const int status = forward(request, response);
        const std::lock_guard lock(_outputMutex);
        std::printf("request %lld %lld %d %s %s %d\n", startNs, steadyNs(), newConnection ? 1 : 0,
                    request.method.c_str(), request.target.c_str(), status);
        std::fflush(stdout);
    }

private:
    bool isNewConnection(const httplib::Request &request)
    {
        const std::lock_guard lock(_connectionMutex);
        return _connections.emplace(request.remote_addr, request.remote_port).second;
    }

    int forward(const httplib::Request &request, httplib::Response &response) const
    {
        httplib::Client upstream("127.0.0.1", _upstreamPort);
        upstream.set_keep_alive(false);
        upstream.set_read_timeout(60, 0);
        httplib::Headers headers;
        for (const auto &[name, value] : request.headers) {
            if (!isHopByHop(name) && name.rfind("REMOTE_", 0) != 0 && name.rfind("LOCAL_", 0) != 0)
                headers.emplace(name, value);
        }
        httplib::Request passed;
        passed.method = request.method;
        passed.path = request.target;
        passed.headers = std::move(headers);
        passed.body = request.body;
        const httplib::Result result = upstream.send(passed);
        if (!result) {
            response.status = 502;
            return 0;
        }
        response.status = result->status;
        std::string contentType = "application/octet-stream";
        for (const auto &[name, value] : result->headers) {
            if (strcasecmp(name.c_str(), "Content-Type") == 0)
                contentType = value;
            else if (!isHopByHop(name))
                response.headers.emplace(name, value);
        }
        response.set_content(result->body, contentType);
        return result->status;
    }

    int _upstreamPort;
    std::chrono::milliseconds _rtt;
    std::mutex _connectionMutex;
    std::set<std::pair<std::string, int>> _connections;
    std::mutex _outputMutex;
};

} // namespace

int main(int argc, char **argv)
{
    int upstreamPort = 0;
    int rttMs = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--upstream-port")
            upstreamPort = std::atoi(argv[i + 1]);
        else if (option == "--rtt-ms")
            rttMs = std::atoi(argv[i + 1]);
    }
    if (upstreamPort <= 0 || rttMs < 0 || argc != 5) {
        std::fprintf(stderr, "usage: %s --upstream-port N --rtt-ms MS\n", argv[0]);
        return 2;
    }
    LatencyProxy proxy(upstreamPort, std::chrono::milliseconds(rttMs));
    httplib::Server server;
    // Each request sleeps on its thread: enough threads that concurrent requests never queue behind each other.
    server.new_task_queue = []() { return new httplib::ThreadPool(64); };
    const auto handler
        = [&proxy](const httplib::Request &request, httplib::Response &response) { proxy.handle(request, response); };
    server.Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler).Options(".*", handler);
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "latency_proxy: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::printf("latency_proxy listening on http://127.0.0.1:%d\n", port);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
