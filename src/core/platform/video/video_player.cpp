#include "video_player.h"

#include "mpv_video_player.h"

#include <QRegularExpression>

namespace kestrel {

VideoFormatHint formatHintFor(const QString &address)
{
    // Parsed tolerantly: a character that a strict parser refuses (a "|" in a signed query) changes nothing. An
    // address that does not parse even so is looked at up to its query or fragment.
    static const QRegularExpression queryOrFragment(QStringLiteral("[?#]"));
    const QUrl url(address, QUrl::TolerantMode);
    const QString path = (url.isValid() ? url.path() : address.left(address.indexOf(queryOrFragment))).toLower();
    if (path.endsWith(u".m3u8"))
        return VideoFormatHint::Hls;
    if (path.endsWith(u".mpd"))
        return VideoFormatHint::Dash;
    if (path.endsWith(u".ism") || path.endsWith(u".isml"))
        return VideoFormatHint::SmoothStreaming;
    return VideoFormatHint::None;
}

VideoPlayerException::VideoPlayerException(VideoFailureKind kind, QString message, std::optional<QString> details)
    : std::runtime_error(details ? (message + QStringLiteral(": ") + *details).toStdString() : message.toStdString()),
      _kind(kind),
      _message(std::move(message)),
      _details(std::move(details))
{}

const Provider<bool> mpvCoreReuseProvider([](const Ref &) { return true; });

const Provider<VideoPlayerFactory> videoPlayerFactoryProvider([](const Ref &ref) -> VideoPlayerFactory {
    Clock *clock = &ref.clock();
    // The players hold the pool weakly: it goes with this factory, and its parked core with it.
    auto pool = ref.watch(mpvCoreReuseProvider) ? std::make_shared<MpvCorePool>(*clock) : nullptr;
    return [clock, pool](const QUrl &address, VideoFormatHint hint, const VideoHttpHeaders &headers) {
        return std::make_unique<MpvVideoPlayer>(address, hint, headers, *clock, MpvVideoPlayer::Options{}, pool);
    };
});

} // namespace kestrel
