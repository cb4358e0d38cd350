/*
 * Keeps what the control interface arms and what it reads back: planned failures for request
 * paths, a forced status for a channel's segments, and a record of requests and heartbeats.
 * Request threads share both classes, so each method takes the mutex of its own object, and the
 * getters hand out copies that stay valid after the lock is released. Failures are used up as they
 * are taken, while a segment status stays until it is set to 0 or the plan is cleared.
 */
#include "control_state.h"

#include <algorithm>
#include <cctype>

namespace kestrel::demo {

void FailurePlan::add(InjectedFailure failure)
{
    const std::lock_guard lock(_mutex);
    _failures.push_back(std::move(failure));
}

std::optional<InjectedFailure> FailurePlan::take(const std::string &path)
{
    const std::lock_guard lock(_mutex);
    // The first match wins, so several failures armed for one path are used up in the order they
    // were added.
    const auto it = std::find_if(_failures.begin(), _failures.end(),
                                 [&](const InjectedFailure &failure) { return failure.path == path; });
    if (it == _failures.end()) {
        return std::nullopt;
    }
    // Copied before the count drops, because erasing the entry invalidates `it`. With remaining =
    // 2, the first call returns 2 and stores 1; the second returns 1 and removes the entry.
    InjectedFailure taken = *it;
    if (--it->remaining <= 0) {
        _failures.erase(it);
    }
    return taken;
}

void FailurePlan::setSegmentStatus(std::int64_t channelId, int status)
{
    const std::lock_guard lock(_mutex);
    if (status == 0) {
        _segmentStatus.erase(channelId);
    } else {
        _segmentStatus[channelId] = status;
    }
}

int FailurePlan::segmentStatus(std::int64_t channelId) const
{
    const std::lock_guard lock(_mutex);
    const auto it = _segmentStatus.find(channelId);
    return it == _segmentStatus.end() ? 0 : it->second;
}

void FailurePlan::clear()
{
    const std::lock_guard lock(_mutex);
    _failures.clear();
    _segmentStatus.clear();
}

void RequestLog::record(const httplib::Request &req, std::chrono::steady_clock::time_point received)
{
    Json headers = Json::object();
    for (const auto &[name, value] : req.headers) {
        std::string key = name;
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        // The HTTP library adds the connection's addresses as headers of its own.
        if (key == "remote_addr" || key == "remote_port" || key == "local_addr" || key == "local_port") {
            continue;
        }
        // A header sent more than once arrives as separate entries; their values are joined under
        // one lower-case key.
        if (headers.contains(key)) {
            headers[key] = headers[key].get<std::string>() + ", " + value;
        } else {
            headers[key] = value;
        }
    }
    const auto mark = req.target.find('?');
    Json entry{{"method", req.method},
               {"path", req.path},
               {"query", mark == std::string::npos ? std::string() : req.target.substr(mark + 1)},
               {"headers", std::move(headers)},
               {"body", req.body},
               {"received_ms", std::chrono::duration<double, std::milli>(received.time_since_epoch()).count()}};
    // The entry is built before locking, so copying a large body does not hold up other threads.
    const std::lock_guard lock(_mutex);
    _requests.push_back(std::move(entry));
    if (_requests.size() > kMaxRequests) {
        _requests.pop_front();
        ++_forgotten;
    }
}

void RequestLog::recordHeartbeat(std::int64_t channelId, const std::string &sessionId, const std::string &state)
{
    const std::lock_guard lock(_mutex);
    _heartbeats.push_back(Json{{"channel_id", channelId}, {"playback_session_id", sessionId}, {"state", state}});
}

Json RequestLog::requests(const std::optional<std::string> &path, std::size_t from) const
{
    const std::lock_guard lock(_mutex);
    Json list = Json::array();
    // `from` counts forgotten requests too. With 50 forgotten, from = 60 starts at index 10 and
    // from = 40 at index 0; a value past the end is clamped and gives an empty list.
    const std::size_t first = from > _forgotten ? std::min(from - _forgotten, _requests.size()) : 0;
    for (auto entry = _requests.begin() + static_cast<std::ptrdiff_t>(first); entry != _requests.end(); ++entry) {
        if (!path || (*entry)["path"] == *path) {
            list.push_back(*entry);
        }
    }
    return list;
}

std::size_t RequestLog::requestCount() const
{
    const std::lock_guard lock(_mutex);
    return _forgotten + _requests.size();
}

Json RequestLog::heartbeats() const
{
    const std::lock_guard lock(_mutex);
    return _heartbeats;
}

void RequestLog::clear()
{
    const std::lock_guard lock(_mutex);
    _requests.clear();
    _forgotten = 0;
    _heartbeats = Json::array();
}

} // namespace kestrel::demo
