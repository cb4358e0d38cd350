#include "api_exception.h"

#include "core/network/http_client_exception.h"
#include "core/network/json_parsing.h"

namespace kestrel {

namespace {

// A message the server put in an error body: "message", else "error", else the first validation error.
std::optional<QString> messageFromResponseData(const Json &body)
{
    if (body.is_object()) {
        auto found = body.find("message");
        if (found == body.end() || found->is_null())
            found = body.find("error");
        if (found != body.end() && !found->is_null())
            return cappedTextForm(*found, TextCap::description);
        const auto errors = body.find("errors");
        if (errors != body.end() && errors->is_object() && !errors->empty()) {
            const Json &first = errors->begin().value();
            return cappedTextForm(first.is_array() && !first.empty() ? first.front() : first, TextCap::description);
        }
        return std::nullopt;
    }
    if (body.is_string()) {
        QString text = cappedTextForm(body, TextCap::description);
        if (!text.trimmed().isEmpty())
            return text;
    }
    return std::nullopt;
}

QString messageFor(HttpFailureKind kind, std::optional<int> statusCode, const AppStrings &strings)
{
    switch (kind) {
    case HttpFailureKind::badResponse:
        if (statusCode == 429)
            return strings.publicApiRateLimited();
        if (statusCode && *statusCode >= 500 && *statusCode <= 599)
            return strings.iptvServerUnavailable();
        return strings.serverReturnedError(statusCode);
    case HttpFailureKind::connectionTimeout:
    case HttpFailureKind::sendTimeout:
    case HttpFailureKind::receiveTimeout:
        return strings.serverTookTooLong();
    case HttpFailureKind::connectionError:
        return strings.noConnectionToApi();
    case HttpFailureKind::untrustedCertificate:
        return strings.serverCertificateUntrusted();
    case HttpFailureKind::cancelled:
        return strings.requestCancelled();
    case HttpFailureKind::answerTooLarge:
        return strings.serverAnswerTooLarge();
    case HttpFailureKind::other:
        break;
    }
    return strings.contactingApiFailed();
}

} // namespace

ApiException ApiException::fromHttpClientError(const HttpClientException &failure,
                                               const std::optional<AppStrings> &strings)
{
    const auto &response = failure.response();
    // A failure without a response, such as a lost connection, has neither a status nor a server
    // message, so its kind alone decides the text.
    const std::optional<int> statusCode = response ? std::optional<int>(response->statusCode) : std::nullopt;
    std::optional<QString> message = response ? messageFromResponseData(response->body) : std::nullopt;
    if (!message || message->isEmpty())
        message = messageFor(failure.kind(), statusCode, strings.value_or(AppStrings::fromLanguage(AppLanguage::en)));
    return ApiException(*message);
}

void rethrowAsApiException(std::exception_ptr failure, const std::optional<AppStrings> &strings)
{
    try {
        // An exception_ptr cannot be examined directly, so it is thrown again and sorted by the
        // handlers. It must not be null, as rethrowing a null pointer is undefined behaviour.
        std::rethrow_exception(failure);
    } catch (const HttpClientException &httpFailure) {
        throw ApiException::fromHttpClientError(httpFailure, strings);
    } catch (const JsonFormatError &formatError) {
        // A format error keeps its own message; the string catalogue plays no part here.
        throw ApiException(formatError.message());
    }
}

} // namespace kestrel
