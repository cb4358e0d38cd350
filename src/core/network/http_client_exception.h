#pragma once

#include "http_response.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace kestrel {

enum class HttpFailureKind {
    connectionTimeout, // no connection within the connect timeout
    sendTimeout, // sending the request took too long
    receiveTimeout, // the response data took longer than the receive timeout
    untrustedCertificate,
    badResponse, // a status outside the accepted ones; the response is kept
    cancelled,
    connectionError, // refused, unreachable, name not resolved, connection dropped
    answerTooLarge, // the answer, once inflated, is larger than the client allows
    other,
};

// A failed request of the HTTP client. what() is a diagnostic for developers, never shown to users.
class HttpClientException : public std::runtime_error
{
public:
    HttpClientException(HttpFailureKind kind, const std::string &diagnostic,
                        std::optional<HttpResponse> response = std::nullopt)
        : std::runtime_error(diagnostic), _kind(kind), _response(std::move(response))
    {}

    [[nodiscard]] HttpFailureKind kind() const { return _kind; }
    [[nodiscard]] const std::optional<HttpResponse> &response() const { return _response; }

private:
    HttpFailureKind _kind;
    std::optional<HttpResponse> _response;
};

} // namespace kestrel
