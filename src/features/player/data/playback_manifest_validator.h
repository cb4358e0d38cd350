#pragma once

#include "core/localization/app_strings.h"
#include "core/network/http_client.h"
#include "features/channels/domain/models/playback_url.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>

namespace kestrel {

// A stream address that is not a URI at all.
class StreamAddressFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Checks that the stream behind a play answer (as a rule an HLS manifest) can be fetched before a player is
// started on it.
class PlaybackManifestValidator
{
public:
    // Both the send and the receive time-out of the manifest request; the connect time-out stays the client's.
    static constexpr Milliseconds manifestTimeout{12'000};
    // The most of the body read: a playlist is usually whole by then, and a plain MPEG-TS stream, which never
    // ends, is proven to flow.
    static constexpr qint64 bodyPrefixBytes = 4096;

    PlaybackManifestValidator(std::shared_ptr<HttpClient> httpClient, AppStrings strings);

    // One GET of the address with the answer's headers, read up to the end of the body or bodyPrefixBytes of
    // it, whichever comes first; the body is not looked at. A failure of the request throws ApiException
    // naming the host (and the status when an answer came); an address that is not a URI throws
    // StreamAddressFormatError without sending anything.
    [[nodiscard]] QCoro::Task<void> validate(PlaybackUrl playbackUrl) const;

private:
    std::shared_ptr<HttpClient> _httpClient;
    AppStrings _strings;
};

} // namespace kestrel
