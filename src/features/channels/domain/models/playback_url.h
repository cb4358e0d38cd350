#pragma once

#include "core/localization/app_strings.h"
#include "core/network/json_parsing.h"

#include <QString>

#include <optional>

namespace kestrel {

// The play endpoint's answer: where the stream is, the backend's playback session that heartbeats report
// against, and the HTTP headers every request for the stream carries.
class PlaybackUrl
{
public:
    // url must not be empty; an empty session id is given as none.
    PlaybackUrl(QString url, std::optional<QString> playbackSessionId, StringPairs headers);

    // Reads the answer object (its "data" envelope already removed). An answer without a stream address
    // throws ApiException: the server's message or the offline text when it says the stream is offline,
    // else the missing-address text.
    [[nodiscard]] static PlaybackUrl fromJson(const Json &json, const AppStrings &strings);

    [[nodiscard]] const QString &url() const { return _url; }
    [[nodiscard]] const std::optional<QString> &playbackSessionId() const { return _playbackSessionId; }
    [[nodiscard]] const StringPairs &headers() const { return _headers; }

private:
    QString _url;
    std::optional<QString> _playbackSessionId;
    StringPairs _headers;
};

} // namespace kestrel
