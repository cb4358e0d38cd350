#pragma once

namespace kestrel {

// What kind of failure stopped a stream, as far as the back end can tell; the application words it for the
// user, the back end's own text goes to the log.
enum class VideoFailureKind {
    Unreachable, // the stream's server could not be reached (no connection, unknown host)
    Refused, // the stream's server answered with an HTTP error (4xx, 5xx)
    UnreadableMedia, // what was fetched is no stream the player can read or decode
    TimedOut, // the stream sent nothing within the start or stall time limit
    SourceEnded, // the live stream's source stopped sending
    UnplayableAddress, // the address or its headers are refused before anything is fetched
    BackendFailed, // the video back end itself failed
};

} // namespace kestrel
