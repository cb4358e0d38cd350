/*
 * Steps through the aspect modes and converts them to and from their stored codes; decoding
 * compares with codeOf's own output, so both directions share one spelling.
 */
#include "video_aspect_mode.h"

namespace kestrel {

VideoAspectMode nextAspectMode(VideoAspectMode mode)
{
    switch (mode) {
    case VideoAspectMode::fit:
        return VideoAspectMode::fill;
    case VideoAspectMode::fill:
        return VideoAspectMode::zoom;
    case VideoAspectMode::zoom:
        break;
    }
    // Zoom gets here through its break, which closes the cycle.
    return VideoAspectMode::fit;
}

QString codeOf(VideoAspectMode mode)
{
    switch (mode) {
    case VideoAspectMode::fill:
        return QStringLiteral("fill");
    case VideoAspectMode::zoom:
        return QStringLiteral("zoom");
    case VideoAspectMode::fit:
        break;
    }
    return QStringLiteral("fit");
}

std::optional<VideoAspectMode> decodeVideoAspectMode(const QString &code)
{
    // A mode left out of this list would encode but never decode.
    for (const VideoAspectMode mode : {VideoAspectMode::fit, VideoAspectMode::fill, VideoAspectMode::zoom}) {
        if (code == codeOf(mode))
            return mode;
    }
    return std::nullopt;
}

} // namespace kestrel
