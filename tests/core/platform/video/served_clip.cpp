/*
 * Encodes a lavfi picture into an MPEG-TS clip with the ffmpeg command and serves it from memory
 * over a local HTTP server. The constructor does all the work and blocks until ffmpeg ends. A step
 * that fails returns early, with the clip empty and no server made, so check isReady() before
 * calling url(), which uses the server. The two factories supply ready-made pictures and
 * encodings.
 */
#include "served_clip.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace kestrel::testing {

ServedClip::ServedClip(const QString &picture, const QStringList &encoding, int seconds)
{
    // The folder and the file in it go when the constructor returns, so the clip is read into
    // memory first.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clip.ts"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                             QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), picture,
                             QStringLiteral("-t"), QString::number(seconds)}
                     + encoding + QStringList{QStringLiteral("-f"), QStringLiteral("mpegts"), path});
    // waitForFinished() is also false when ffmpeg could not be started.
    if (!ffmpeg.waitForFinished(60'000) || ffmpeg.exitCode() != 0)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    _clip = file.readAll();
    // The handler reads _clip through this, so the object must stay at its address while the
    // server runs.
    _server = std::make_unique<LocalHttpServer>([this](const LocalHttpServer::Request &request) {
        return request.target == "/clip.ts" ? LocalHttpServer::answer(200, "video/mp2t", _clip)
                                            : LocalHttpServer::answer(404, "text/plain", "not found");
    });
}

QUrl ServedClip::url() const
{
    return QUrl(QString::fromUtf8(_server->baseUrl() + "clip.ts"));
}

std::unique_ptr<ServedClip> ServedClip::fourByThreeWithTopBand()
{
    // The band is 40 of 480 lines, one twelfth.
    return std::make_unique<ServedClip>(
        QStringLiteral("color=c=gray:size=640x480:rate=25,drawbox=x=0:y=0:w=iw:h=40:color=white:t=fill"),
        QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg2video"), QStringLiteral("-q:v"), QStringLiteral("4")});
}

std::unique_ptr<ServedClip> ServedClip::interlaced576()
{
    // 25 frames a second carry 50 fields.
    return std::make_unique<ServedClip>(QStringLiteral("testsrc2=size=720x576:rate=25,setfield=tff"),
                                        QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg2video"),
                                                    QStringLiteral("-flags"), QStringLiteral("+ilme+ildct"),
                                                    QStringLiteral("-top"), QStringLiteral("1"), QStringLiteral("-b:v"),
                                                    QStringLiteral("4M")});
}

} // namespace kestrel::testing
