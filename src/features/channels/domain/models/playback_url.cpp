/*
 * Turns the play endpoint's answer into a PlaybackUrl, or into an ApiException when it has no
 * address. Only in that second case is the offline signal read, to choose the text of the
 * exception.
 */
#include "playback_url.h"

#include "core/errors/api_exception.h"

namespace kestrel {

PlaybackUrl::PlaybackUrl(QString url, std::optional<QString> playbackSessionId, StringPairs headers)
    : _url(std::move(url)), _playbackSessionId(std::move(playbackSessionId)), _headers(std::move(headers))
{
    // Checked in debug builds only; fromJson meets it by constructing the object only after its
    // own empty test.
    Q_ASSERT(!_url.isEmpty());
}

PlaybackUrl PlaybackUrl::fromJson(const Json &json, const AppStrings &strings)
{
    QString url = readString(json, {"url", "playback_url", "playbackUrl", "hls_url", "signed_url"}, TextCap::address);
    if (!url.isEmpty()) {
        // An address wins over any offline signal.
        QString sessionId
            = readString(json, {"playback_session_id", "playbackSessionId", "session_id"}, TextCap::address);
        return PlaybackUrl(std::move(url), sessionId.isEmpty() ? std::nullopt : std::optional(std::move(sessionId)),
                           readStringMap(json, {"headers", "http_headers"}));
    }
    // Only an exact "offline" state counts (no trimming); otherwise an "offline" flag may say so.
    const bool offline
        = readString(json, {"state", "status", "stream_state"}, TextCap::label).toLower() == QLatin1String("offline")
        || readBool(json, {"offline"});
    if (!offline)
        throw ApiException(strings.publicPlayEndpointMissingHlsUrl());
    // A null message gives the localized offline text; other values are used in their text form,
    // capped in length. So {"state": "OFFLINE", "message": null} ends in the offline text.
    const Json &message = readAny(json, {"message"});
    throw ApiException(message.is_null() ? strings.streamOfflineTryLater()
                                         : cappedTextForm(message, TextCap::description));
}

} // namespace kestrel
