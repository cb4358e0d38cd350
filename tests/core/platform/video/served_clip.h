#pragma once

#include "support/local_http_server.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace kestrel::testing {

// A short MPEG-TS clip made by the ffmpeg command from a lavfi picture when it is made (a second or two), and
// served whole, as one `video/mp2t` file, from memory on 127.0.0.1.
class ServedClip
{
public:
    // picture: a lavfi source graph ("testsrc2=size=720x576:rate=25"); encoding: ffmpeg's video encoding
    // options ("-c:v mpeg2video ...").
    ServedClip(const QString &picture, const QStringList &encoding, int seconds = 10);

    // The clip is encoded and the server listens.
    [[nodiscard]] bool isReady() const { return !_clip.isEmpty(); }
    [[nodiscard]] QUrl url() const;

    // A 640×480 (4:3) grey picture with a white band across its top twelfth.
    [[nodiscard]] static std::unique_ptr<ServedClip> fourByThreeWithTopBand();
    // A 720×576 picture, interlaced top field first, as a 576i broadcast sends it.
    [[nodiscard]] static std::unique_ptr<ServedClip> interlaced576();

private:
    QByteArray _clip;
    std::unique_ptr<LocalHttpServer> _server;
};

} // namespace kestrel::testing
