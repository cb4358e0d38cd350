/*
 * Runs one accepted connection from its first request to the closing of its socket.
 * process_and_close_socket() keeps a single ConnectionStream for the whole loop and hands it to
 * the library's process_request() once per request, so bytes read too far wait in its buffer for
 * the next round. Between requests, awaitNextRequest() looks at that buffer before it polls the
 * socket. The stream only borrows the descriptor; process_and_close_socket() closes it.
 */
#include "pipelining_server.h"

#include "http_support.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <tuple>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kestrel::demo {

namespace {

using std::chrono::milliseconds;

// Rounds down to whole milliseconds: 5 s and 300500 microseconds give 5300 ms, and less than 1 ms
// becomes 0, with which poll() returns at once.
milliseconds toMilliseconds(time_t seconds, time_t microseconds)
{
    return milliseconds(seconds * 1000 + microseconds / 1000);
}

// True when the socket is ready for `events` within `timeout` (also when the peer hung up: the next read or
// write tells).
bool waitFor(int fd, short events, milliseconds timeout)
{
    pollfd entry{fd, events, 0};
    int result = 0;
    do {
        result = poll(&entry, 1, int(timeout.count()));
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

// One connection's socket, read through a buffer that keeps what arrived beyond the request being read.
class ConnectionStream final : public httplib::Stream
{
public:
    ConnectionStream(int fd, milliseconds readTimeout, milliseconds writeTimeout)
        : _fd(fd), _readTimeout(readTimeout), _writeTimeout(writeTimeout)
    {}

    [[nodiscard]] bool is_readable() const override { return hasBuffered() || waitFor(_fd, POLLIN, _readTimeout); }
    [[nodiscard]] bool is_writable() const override { return waitFor(_fd, POLLOUT, _writeTimeout); }

    ssize_t read(char *ptr, size_t size) override
    {
        // The buffer is refilled only once it is used up, so resetting _begin and _end overwrites
        // no unread bytes. If 700 bytes arrive and the caller asks for 300, later reads get the
        // other 400 without touching the socket.
        if (!hasBuffered()) {
            if (!waitFor(_fd, POLLIN, _readTimeout)) {
                return -1;
            }
            ssize_t received = 0;
            do {
                received = recv(_fd, _buffer.data(), _buffer.size(), 0);
            } while (received < 0 && errno == EINTR);
            if (received <= 0) {
                return received;
            }
            _begin = 0;
            _end = std::size_t(received);
        }
        const std::size_t count = std::min(size, _end - _begin);
        std::memcpy(ptr, _buffer.data() + _begin, count);
        _begin += count;
        return ssize_t(count);
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!is_writable()) {
            return -1;
        }
        ssize_t sent = 0;
        do {
            // MSG_NOSIGNAL makes a write to a closed connection fail with an error; the SIGPIPE
            // sent otherwise ends the whole process by default. Fewer than `size` bytes may go
            // out, which the returned count tells the caller.
            sent = send(_fd, ptr, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        std::tie(ip, port) = socketAddress(_fd, true);
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        std::tie(ip, port) = socketAddress(_fd, false);
    }
    [[nodiscard]] socket_t socket() const override { return _fd; }

    // Waits while the connection is idle between requests: true once the next one has begun to arrive (or
    // the peer closed, which reading it then tells), false after `idle` or when `stillListening` says no.
    template<typename StillListening>
    [[nodiscard]] bool awaitNextRequest(milliseconds idle, StillListening stillListening) const
    {
        // Short slices let a stopping server be noticed within about 100 ms rather than after the
        // whole idle time. The last slice is cut to fit: 250 ms are waited as 100, 100 and 50.
        constexpr milliseconds slice{100};
        for (milliseconds waited{0}; waited < idle && stillListening(); waited += slice) {
            if (hasBuffered() || waitFor(_fd, POLLIN, std::min(slice, idle - waited))) {
                return true;
            }
        }
        return false;
    }

private:
    [[nodiscard]] bool hasBuffered() const { return _begin < _end; }

    const int _fd;
    const milliseconds _readTimeout;
    const milliseconds _writeTimeout;
    std::array<char, 16 * 1024> _buffer{};
    std::size_t _begin = 0;
    std::size_t _end = 0;
};

} // namespace

bool PipeliningServer::process_and_close_socket(socket_t sock)
{
    ConnectionStream stream(sock, toMilliseconds(read_timeout_sec_, read_timeout_usec_),
                            toMilliseconds(write_timeout_sec_, write_timeout_usec_));
    const auto stillListening = [this] { return svr_sock_ != INVALID_SOCKET; };
    bool answered = false;
    // `left == 1` tells the library that this answer is the connection's last. If no request
    // arrives at all, the loop body never runs and the result stays false.
    for (std::size_t left = keep_alive_max_count_;
         left > 0 && stream.awaitNextRequest(milliseconds(keep_alive_timeout_sec_ * 1000), stillListening); --left) {
        bool closed = false;
        answered = process_request(stream, left == 1, closed, nullptr);
        if (!answered || closed) {
            break;
        }
    }
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return answered;
}

} // namespace kestrel::demo
