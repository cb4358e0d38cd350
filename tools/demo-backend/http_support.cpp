/*
 * Shared helpers for answering requests and for reading untrusted text such as headers,
 * identifiers and bodies. The error replies are built as JSON and go through sendJson to sendBody,
 * so the handling of empty bodies and of compression sits in one place. The parsers do not throw
 * on malformed input: they fall back to an empty value or a default that the caller can test.
 */
#include "http_support.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace kestrel::demo {

namespace {

bool isHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool isDigits(std::string_view text)
{
    // An empty text is refused, so "host:" with nothing after the colon does not pass. Five digits
    // are enough for the largest port, 65535.
    return !text.empty() && text.size() <= 5
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// host, host:port, [v6] or [v6]:port with a name or address made of the characters such a host can have.
bool isPlainHost(std::string_view host)
{
    if (host.empty() || host.size() > 255) {
        return false;
    }
    std::string_view name = host;
    std::string_view port;
    // Bracketed addresses contain colons themselves, so they are handled before the search for a
    // port separator below.
    if (host.front() == '[') {
        const auto close = host.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        const auto inner = host.substr(1, close - 1);
        const bool v6 = !inner.empty() && std::all_of(inner.begin(), inner.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
        });
        if (!v6) {
            return false;
        }
        const auto rest = host.substr(close + 1);
        if (rest.empty()) {
            return true;
        }
        return rest.front() == ':' && isDigits(rest.substr(1));
    }
    // Splits at the first colon; a further one lands in the port and fails isDigits. So
    // "tv.local:8080" passes, while "a:1:2" and an unbracketed "::1" do not.
    if (const auto colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        port = host.substr(colon + 1);
        if (!isDigits(port)) {
            return false;
        }
    }
    return !name.empty() && std::all_of(name.begin(), name.end(), isHostCharacter);
}

} // namespace

void sendBody(httplib::Response &res, int status, std::shared_ptr<const std::string> body,
              const std::string &contentType)
{
    res.status = status;
    if (body->empty()) { // a provider of no bytes would go out without any Content-Length
        res.set_content(std::string(), contentType);
        return;
    }
    // Read before the lambda takes over `body`: function arguments are evaluated in no fixed
    // order, so calling body->size() inside the call could meet a pointer already moved from. The
    // lambda's reference then keeps the bytes alive while the library sends them.
    const auto size = body->size();
    res.set_content_provider(size, contentType,
                             [body = std::move(body)](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
                                 return sink.write(body->data() + offset, length);
                             });
}

void sendJson(httplib::Response &res, int status, const Json &body)
{
    // Text that came from clients (recorded requests) may be malformed UTF-8: replace rather than fail.
    sendBody(res, status,
             std::make_shared<const std::string>(body.dump(-1, ' ', false, Json::error_handler_t::replace)), kJsonType);
}

void sendMessage(httplib::Response &res, int status, std::string_view message)
{
    sendJson(res, status, Json{{"message", message}});
}

void sendValidationErrors(httplib::Response &res, const Json &errors)
{
    // `errors` must hold at least one field, and its first field at least one text. Json keeps
    // insertion order, so the field added first supplies the message; with three fields it ends in
    // "(and 2 more errors)".
    std::string message = errors.begin().value().front().get<std::string>();
    if (errors.size() > 1) {
        const auto more = errors.size() - 1;
        message += " (and " + std::to_string(more) + (more == 1 ? " more error)" : " more errors)");
    }
    sendJson(res, 422, Json{{"message", message}, {"errors", errors}});
}

std::string requestOrigin(const httplib::Request &req)
{
    // A missing header reads as an empty string, which isPlainHost refuses, so such requests also
    // get the fallback address.
    const auto host = req.get_header_value("Host");
    if (isPlainHost(host)) {
        return "http://" + host;
    }
    return "http://127.0.0.1:" + std::to_string(req.local_port);
}

std::pair<std::string, int> socketAddress(int fd, bool peer)
{
    // Large enough for either address family; which one it is becomes known only after the call,
    // from ss_family.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int result = peer ? getpeername(fd, reinterpret_cast<sockaddr *>(&address), &length)
                            : getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    if (result != 0) {
        return {};
    }
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(&address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        return {text, ntohs(v4->sin_port)};
    }
    if (address.ss_family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(&address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        return {text, ntohs(v6->sin6_port)};
    }
    return {};
}

bool isLoopbackAddress(std::string_view address)
{
    // Compares text, so it expects a numeric address as socketAddress returns it. The last form is
    // an IPv4 loopback address mapped into IPv6.
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

std::optional<std::int64_t> parseId(std::string_view text)
{
    std::int64_t value = 0;
    const auto *end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12a" is caught by ptr != end,
    // and a number too large for 64 bits by `error`. "0" and "-5" parse but are not positive. The
    // empty test comes first because front() needs a character.
    if (text.empty() || error != std::errc{} || ptr != end || value <= 0 || text.front() == '+') {
        return std::nullopt;
    }
    return value;
}

Json bodyObject(const httplib::Request &req)
{
    // With exceptions turned off, malformed text gives a discarded value, for which is_object() is
    // false.
    auto body = Json::parse(req.body, nullptr, false);
    return body.is_object() ? body : Json::object();
}

std::string isoUtc(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // gmtime_r fills the caller's own structure; gmtime would share one between request threads.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace kestrel::demo
