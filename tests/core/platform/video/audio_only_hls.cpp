/*
 * Encodes a short tone into HLS segments with the ffmpeg command, loads the result into memory and
 * serves it from a local HTTP server. The constructor does this in order: it encodes, rewrites the
 * playlist, reads the segments and then starts the server, which passes its requests to answer().
 * The temporary folder is deleted when the constructor returns, so requests are answered from the
 * members alone.
 */
#include "audio_only_hls.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace kestrel::testing {

// An early return leaves _segments empty and _server null, so isReady() has to be checked before
// masterUrl(), which uses the server.
AudioOnlyHls::AudioOnlyHls()
{
    QTemporaryDir folder;
    QProcess ffmpeg;
    // The output names below are relative, so this puts the playlist and the segments into the
    // temporary folder.
    ffmpeg.setWorkingDirectory(folder.path());
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"),
                  QStringLiteral("-loglevel"),
                  QStringLiteral("error"),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:sample_rate=48000"),
                  QStringLiteral("-t"),
                  QStringLiteral("4"),
                  QStringLiteral("-c:a"),
                  QStringLiteral("aac"),
                  QStringLiteral("-b:a"),
                  QStringLiteral("64k"),
                  QStringLiteral("-f"),
                  QStringLiteral("hls"),
                  QStringLiteral("-hls_time"),
                  QStringLiteral("1"),
                  QStringLiteral("-hls_playlist_type"),
                  QStringLiteral("vod"),
                  QStringLiteral("-hls_segment_filename"),
                  QStringLiteral("seg-%d.ts"),
                  QStringLiteral("index.m3u8")});
    // The wait also returns false when ffmpeg could not be started, for example because it is not
    // installed.
    if (!ffmpeg.waitForFinished(60'000) || ffmpeg.exitCode() != 0)
        return;
    QFile playlist(folder.filePath(QStringLiteral("index.m3u8")));
    if (!playlist.open(QIODevice::ReadOnly))
        return;
    // ffmpeg's playlist, made live: without its end and its type, a player keeps asking for more.
    for (const QByteArray &line : playlist.readAll().split('\n')) {
        if (!line.startsWith("#EXT-X-ENDLIST") && !line.startsWith("#EXT-X-PLAYLIST-TYPE"))
            _mediaPlaylist += line + '\n';
    }
    // Keys get a leading slash to match request paths: seg-0.ts is stored as /seg-0.ts.
    for (const QString &name : QDir(folder.path()).entryList({QStringLiteral("seg-*.ts")})) {
        QFile segment(folder.filePath(name));
        if (segment.open(QIODevice::ReadOnly))
            _segments.insert('/' + name.toUtf8(), segment.readAll());
    }
    // The handler keeps this pointer, so the object must stay at its address while the server
    // lives.
    _server = std::make_unique<LocalHttpServer>(
        [this](const LocalHttpServer::Request &request) { return answer(request); });
}

QUrl AudioOnlyHls::masterUrl() const
{
    // The name is appended without a separator, which relies on baseUrl() ending in a slash.
    return QUrl(QString::fromUtf8(_server->baseUrl() + "master.m3u8"));
}

LocalHttpServer::Answer AudioOnlyHls::answer(const LocalHttpServer::Request &request) const
{
    // The query is cut off, so /media.m3u8?x=1 is answered like /media.m3u8.
    const QByteArray path = request.target.split('?').value(0);
    if (path == "/master.m3u8") {
        // The variant is read on each request, so setVariant() also takes effect after the server
        // has started.
        return LocalHttpServer::answer(200, "application/vnd.apple.mpegurl",
                                       "#EXTM3U\n#EXT-X-VERSION:3\n"
                                       "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"subs\",NAME=\"English\",LANGUAGE=\"en\","
                                       "URI=\"Manifest(textstream_eng,format=m3u8-aapl)\"\n"
                                       "#EXT-X-STREAM-INF:BANDWIDTH=80000,CODECS=\"mp4a.40.2\",SUBTITLES=\"subs\"\n"
                                           + _variant + '\n');
    }
    if (path == "/media.m3u8")
        return LocalHttpServer::answer(200, "application/vnd.apple.mpegurl", _mediaPlaylist);
    if (const auto segment = _segments.constFind(path); segment != _segments.cend())
        return LocalHttpServer::answer(200, "video/mp2t", *segment);
    // The subtitle playlist named in the master playlist ends up here too, as nothing is stored
    // under its path.
    return LocalHttpServer::answer(404, "text/plain", "not found");
}

} // namespace kestrel::testing
