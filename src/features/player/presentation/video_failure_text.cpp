/*
 * Maps each failure kind to one sentence of the catalogue passed in, keeping no state of its own.
 */
#include "video_failure_text.h"

namespace kestrel {

QString videoFailureText(VideoFailureKind kind, const AppStrings &strings)
{
    switch (kind) {
    case VideoFailureKind::Unreachable:
        return strings.streamServerUnreachable();
    case VideoFailureKind::Refused:
        return strings.streamServerRefused();
    case VideoFailureKind::UnreadableMedia:
        return strings.streamContentUnreadable();
    case VideoFailureKind::TimedOut:
        return strings.streamDidNotRespondInTime();
    case VideoFailureKind::SourceEnded:
        return strings.streamSourceStoppedSending();
    case VideoFailureKind::UnplayableAddress:
        return strings.streamAddressUnplayable();
    case VideoFailureKind::BackendFailed:
        break;
    }
    // Reached by BackendFailed through its break, and by a value that matches no case, so each
    // path returns a text.
    return strings.videoPlayerFailed();
}

} // namespace kestrel
