/*
 * Sends one limited GET for a stream address and turns a failed request into a text for the user.
 * validate hands copies of the client and the texts to a free coroutine, which parses the address
 * before it sends anything and finishes without a result when the stream answers.
 */
#include "playback_manifest_validator.h"

#include "core/errors/api_exception.h"

namespace kestrel {

namespace {

// Holds its own references, so that a check outlives a validator replaced meanwhile.
QCoro::Task<void> fetchManifest(std::shared_ptr<HttpClient> client, AppStrings strings, PlaybackUrl playbackUrl)
{
    const QUrl address(playbackUrl.url(), QUrl::StrictMode);
    if (!address.isValid())
        throw StreamAddressFormatError("not a stream address: " + address.errorString().toStdString());

    HttpRequestOptions options;
    for (const auto &[name, value] : playbackUrl.headers())
        options.headers.append({name.toUtf8(), value.toUtf8()});
    options.plainTextBody = true;
    options.bodyPrefixBytes = PlaybackManifestValidator::bodyPrefixBytes;
    options.sendTimeout = PlaybackManifestValidator::manifestTimeout;
    options.receiveTimeout = PlaybackManifestValidator::manifestTimeout;
    try {
        co_await client->get(playbackUrl.url(), std::move(options));
    } catch (const HttpClientException &failure) {
        // A failure without a response leaves the status empty, so the message names the host
        // alone; with a response, a 404 for instance is passed on too.
        const std::optional<int> status
            = failure.response() ? std::optional(failure.response()->statusCode) : std::nullopt;
        throw ApiException(strings.manifestLoadFailure(address.host(), status));
    }
}

} // namespace

PlaybackManifestValidator::PlaybackManifestValidator(std::shared_ptr<HttpClient> httpClient, AppStrings strings)
    : _httpClient(std::move(httpClient)), _strings(std::move(strings))
{}

QCoro::Task<void> PlaybackManifestValidator::validate(PlaybackUrl playbackUrl) const
{
    return fetchManifest(_httpClient, _strings, std::move(playbackUrl));
}

} // namespace kestrel
