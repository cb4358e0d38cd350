#include "request_pipeline.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <sys/socket.h>

namespace kestrel::demo {

namespace {

// Each request is handled start to end on one pool thread, so what the log line needs can live there.
thread_local std::chrono::steady_clock::time_point requestStart;
// Set by observed and read by the logger. The pre-routing hook clears it, since a pool thread goes
// on to serve other requests.
thread_local bool requestDropped = false;

// The HTTP library does not hand its socket to handlers, so the connection is found among the process's open
// descriptors by its two ends and shut down: the client then sees the connection close without any answer.
void dropConnection(const httplib::Request &req)
{
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception &) {
            continue;
        }
        if (socketAddress(fd, true) == std::pair{req.remote_addr, req.remote_port}
            && socketAddress(fd, false).second == req.local_port) {
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

// Handlers with a body reader run before the library reads the body itself. The library would otherwise wait
// for the end of the connection when a POST has neither Content-Length nor chunked encoding, where HTTP/1.1
// says the body is empty.
httplib::Server::HandlerWithContentReader withBody(RequestPipeline::Handler handler)
{
    return [handler = std::move(handler)](const httplib::Request &req, httplib::Response &res,
                                          const httplib::ContentReader &reader) {
        // The request is const, so the body is gathered in a copy, which also carries the
        // addresses that dropConnection and loopbackOnly compare.
        httplib::Request withBody = req;
        if (req.has_header("Content-Length") || req.has_header("Transfer-Encoding")) {
            reader([&withBody](const char *data, std::size_t length) {
                withBody.body.append(data, length);
                return true;
            });
        }
        handler(withBody, res);
    };
}

} // namespace

// The hooks and the wrapped handlers keep a pointer to this object, so it has to live for as long
// as the server answers requests.
RequestPipeline::RequestPipeline(httplib::Server &server, FailurePlan &failures, RequestLog &log)
    : _server(server), _failures(failures), _log(log)
{
    _server.set_pre_routing_handler([](const httplib::Request &, httplib::Response &) {
        requestStart = std::chrono::steady_clock::now();
        requestDropped = false;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    _server.set_logger([this](const httplib::Request &req, const httplib::Response &res) {
        logLine(req, requestDropped ? 0 : res.status);
    });
    _server.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        sendMessage(res, 500, "Server Error");
    });
}

void RequestPipeline::get(const std::string &pattern, Handler handler)
{
    _server.Get(pattern, observed(std::move(handler)));
}

void RequestPipeline::post(const std::string &pattern, Handler handler)
{
    // The body reader is the outermost wrapper, so that observed records the request with its body
    // filled in.
    _server.Post(pattern, withBody(observed(std::move(handler))));
}

void RequestPipeline::controlGet(const std::string &pattern, Handler handler)
{
    _server.Get(pattern, loopbackOnly(std::move(handler)));
}

void RequestPipeline::controlPost(const std::string &pattern, Handler handler)
{
    _server.Post(pattern, withBody(loopbackOnly(std::move(handler))));
}

// The server tries patterns in the order they were registered, so these take what no earlier route
// matched. They pass through observed too: requests for unknown paths are recorded and can be made
// to fail.
void RequestPipeline::finish()
{
    const auto notFound = [](const httplib::Request &, httplib::Response &res) { sendMessage(res, 404, "Not Found"); };
    get(".*", notFound);
    post(".*", notFound);
    _server.Put(".*", withBody(observed(notFound)));
    _server.Patch(".*", withBody(observed(notFound)));
    _server.Delete(".*", withBody(observed(notFound)));
}

RequestPipeline::Handler RequestPipeline::observed(Handler handler)
{
    return [this, handler = std::move(handler)](const httplib::Request &req, httplib::Response &res) {
        // Comes before the failure plan is asked, so that requests made to fail are recorded as
        // well.
        _log.record(req, requestStart);
        const auto failure = _failures.take(req.path);
        if (!failure) {
            handler(req, res);
            return;
        }
        // The delay comes first, so it can be combined with a drop, a replacement answer or the
        // normal one.
        if (failure->delayMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(failure->delayMs));
        }
        if (failure->drop) {
            requestDropped = true;
            dropConnection(req);
            return;
        }
        // Status 0 stands for no replacement answer: after the delay, if there was one, the
        // request is handled as usual.
        if (failure->status == 0) {
            handler(req, res);
            return;
        }
        sendBody(res, failure->status, std::make_shared<const std::string>(failure->body), failure->contentType);
    };
}

RequestPipeline::Handler RequestPipeline::loopbackOnly(Handler handler)
{
    return [handler = std::move(handler)](const httplib::Request &req, httplib::Response &res) {
        if (!isLoopbackAddress(req.remote_addr)) {
            sendMessage(res, 403, "The control interface answers local clients only.");
            return;
        }
        handler(req, res);
    };
}

void RequestPipeline::logLine(const httplib::Request &req, int status)
{
    // Measured before the lock is taken, so that waiting for another thread's output does not
    // count. This has to run on the thread that handled the request, as requestStart is
    // thread-local.
    const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart);
    const std::lock_guard lock(_outputMutex);
    if (status == 0) {
        std::printf("%s %s dropped %.1f ms\n", req.method.c_str(), req.target.c_str(), elapsed.count());
    } else {
        std::printf("%s %s %d %.1f ms\n", req.method.c_str(), req.target.c_str(), status, elapsed.count());
    }
    std::fflush(stdout);
}

} // namespace kestrel::demo
