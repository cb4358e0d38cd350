#pragma once

#include "support/local_http_server.h"

#include <QByteArray>
#include <QMap>
#include <QUrl>

#include <memory>

namespace kestrel::testing {

// A live HLS stream of sound alone, served from memory on 127.0.0.1, its segments encoded by the ffmpeg
// command when it is made (about a second). The master playlist also names a subtitle rendition, at an address
// in the style of a packager that puts the format in its paths; ffmpeg's reader warns that it cannot support
// it: a harmless line, printed while the stream opens, that names a format not supported. The media playlist
// never grows, so once its few seconds have played, playback waits for data.
class AudioOnlyHls
{
public:
    AudioOnlyHls();

    // The segments are encoded and the server listens.
    [[nodiscard]] bool isReady() const { return !_segments.isEmpty(); }
    [[nodiscard]] QUrl masterUrl() const;
    // The variant playlist the master playlist names, relative to it or absolute; "media.m3u8" by default.
    void setVariant(const QByteArray &variant) { _variant = variant; }

private:
    [[nodiscard]] LocalHttpServer::Answer answer(const LocalHttpServer::Request &request) const;

    QByteArray _mediaPlaylist;
    QMap<QByteArray, QByteArray> _segments; // by path
    QByteArray _variant = "media.m3u8";
    std::unique_ptr<LocalHttpServer> _server;
};

} // namespace kestrel::testing
