#pragma once

#include "control_state.h"

#include <functional>
#include <mutex>

namespace kestrel::demo {

// Every route goes through here: the request is recorded, an armed failure is applied, and one log line per
// answer goes to stdout.
class RequestPipeline
{
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;

    RequestPipeline(httplib::Server &server, FailurePlan &failures, RequestLog &log);

    void get(const std::string &pattern, Handler handler);
    void post(const std::string &pattern, Handler handler);
    // Control routes: loopback peers only, never recorded, never failed on purpose.
    void controlGet(const std::string &pattern, Handler handler);
    void controlPost(const std::string &pattern, Handler handler);
    // Answers 404 JSON for everything no route matched; call after every other route.
    void finish();

private:
    [[nodiscard]] Handler observed(Handler handler);
    [[nodiscard]] static Handler loopbackOnly(Handler handler);
    void logLine(const httplib::Request &req, int status);

    httplib::Server &_server;
    FailurePlan &_failures;
    RequestLog &_log;
    std::mutex _outputMutex;
};

} // namespace kestrel::demo
