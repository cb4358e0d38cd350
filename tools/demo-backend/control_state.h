#pragma once

#include "http_support.h"

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::demo {

// An answer planned for the next requests of one path, in place of (or, with status 0, before) the normal one.
struct InjectedFailure
{
    std::string path;
    int remaining = 1;
    int status = 503;
    std::string body;
    std::string contentType = kJsonType;
    int delayMs = 0;
    bool drop = false; // close the connection without an answer
};

// Failures armed through the control interface. Shared by every request thread.
class FailurePlan
{
public:
    void add(InjectedFailure failure);
    // The failure armed for this path, counted as used; nothing when none is armed.
    [[nodiscard]] std::optional<InjectedFailure> take(const std::string &path);
    // 0 clears: segment requests of that channel are answered normally again.
    void setSegmentStatus(std::int64_t channelId, int status);
    [[nodiscard]] int segmentStatus(std::int64_t channelId) const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<InjectedFailure> _failures;
    std::map<std::int64_t, int> _segmentStatus;
};

// What clients sent, in arrival order: every request outside the control interface, and the heartbeats.
// The oldest requests are forgotten beyond kMaxRequests so that a demo left running stays small.
class RequestLog
{
public:
    static constexpr std::size_t kMaxRequests = 20000;

    // `received`: when the request arrived, on the steady clock (CLOCK_MONOTONIC, shared by every process).
    void record(const httplib::Request &req, std::chrono::steady_clock::time_point received);
    void recordHeartbeat(std::int64_t channelId, const std::string &sessionId, const std::string &state);
    // [{"method", "path", "query", "headers": {lower-case name: value}, "body", "received_ms"}], only `path`
    // when given, and only from the `from`-th request recorded since the last clear (counted from 0, the
    // forgotten ones included); received_ms is the arrival time in milliseconds on the steady clock, with a
    // fraction.
    [[nodiscard]] Json requests(const std::optional<std::string> &path, std::size_t from = 0) const;
    // How many requests were recorded since the last clear, the forgotten ones included.
    [[nodiscard]] std::size_t requestCount() const;
    // [{"channel_id", "playback_session_id", "state"}]
    [[nodiscard]] Json heartbeats() const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::deque<Json> _requests;
    std::size_t _forgotten = 0;
    Json _heartbeats = Json::array();
};

} // namespace kestrel::demo
