#pragma once

#include "video_failure_kind.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <deque>

namespace kestrel {

// The warnings and errors mpv has logged in the current stage of playback, kept apart by the part of mpv
// that logged them, so that a failure is described by the lines of the part that failed and not by harmless
// lines of another (a demuxer skipping a subtitle rendition it cannot read, a decoder declining hardware
// decoding).
class MpvFailureLog
{
public:
    // Where a failure lies: fetching the stream (the network and HTTP), or reading and playing what was
    // fetched (demuxers, decoders, outputs, the player core).
    enum class Origin { Source, Media };

    // The origin of a line logged under this module prefix, judging by the line where the prefix is shared:
    // ffmpeg's network protocols log under "ffmpeg" with their name before the text ("http: HTTP error 404").
    [[nodiscard]] static Origin originOf(QByteArrayView prefix, const QString &line);

    // Keeps a line with its module prefix ("stream", "ffmpeg", "ffmpeg/demuxer", "vd", ...). Addresses in it
    // lose their query, which can carry a signed token.
    void record(QByteArrayView prefix, QString line);
    // A new stage of playback begins: the lines logged before it explain nothing that fails in it.
    void clear();
    // The most recent lines from the origin, oldest first, joined with "; "; empty when there are none.
    [[nodiscard]] QString linesOf(Origin origin) const;
    // The kind of a failure from the origin that mpv reports as stated: a source whose lines name an HTTP
    // error refused the request, one whose lines name a failed connection could not be reached; otherwise
    // the stated kind.
    [[nodiscard]] VideoFailureKind kindOf(Origin origin, VideoFailureKind stated) const;

private:
    std::array<std::deque<QString>, 2> _lines;
};

} // namespace kestrel
