#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kestrel::demo {

using Json = nlohmann::ordered_json;

inline constexpr const char *kJsonType = "application/json";

// Sends `body` as it is. The HTTP library would gzip JSON for clients that accept it, and it does that slowly
// enough (about a minute for a list of 100 000 channels) to matter, so bodies go out uncompressed.
void sendBody(httplib::Response &res, int status, std::shared_ptr<const std::string> body,
              const std::string &contentType);
void sendJson(httplib::Response &res, int status, const Json &body);
// {"message": message}, the error body every client of this API understands.
void sendMessage(httplib::Response &res, int status, std::string_view message);
// A Laravel-style validation failure: {"message": ..., "errors": {field: [text]}}.
void sendValidationErrors(httplib::Response &res, const Json &errors);

// "http://host:port" as the client addressed this server, so that absolute addresses in answers work on any
// port and behind a forwarded port. A Host header that is not a plain host[:port] is ignored in favour of
// the address the connection came in on: it must not be able to rewrite the addresses we hand out.
[[nodiscard]] std::string requestOrigin(const httplib::Request &req);
[[nodiscard]] bool isLoopbackAddress(std::string_view address);
// The address and port of a socket's own end, or of its peer's; empty when it has none.
[[nodiscard]] std::pair<std::string, int> socketAddress(int fd, bool peer);
// A positive decimal identifier, nothing else.
[[nodiscard]] std::optional<std::int64_t> parseId(std::string_view text);
// The request body as a JSON object; an empty or malformed body or a non-object gives an empty object.
[[nodiscard]] Json bodyObject(const httplib::Request &req);
// An ISO 8601 UTC time, e.g. 2026-01-01T12:00:00Z.
[[nodiscard]] std::string isoUtc(std::chrono::system_clock::time_point time);

} // namespace kestrel::demo
