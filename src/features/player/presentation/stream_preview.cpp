/*
 * Requests a channel's stream, builds a player for it and reports its condition as a busy flag and
 * a message. The container and the channel id may arrive in either order; startWhenReady runs play
 * once both are there, and once per object. From then on the player's value changes drive the
 * state through showValue, while an exception on the way ends the wait with its text.
 */
#include "stream_preview.h"

#include "core/errors/api_exception.h"
#include "core/state/provider_scope.h"
#include "features/channels/presentation/channels_providers.h"

#include <QPointer>
#include <QQmlEngine>

namespace kestrel {

StreamPreview::StreamPreview(QObject *parent) : QObject(parent) {}

StreamPreview::~StreamPreview()
{
    if (_player)
        static_cast<void>(_player->dispose()); // completes at once; the player is destroyed right after
}

void StreamPreview::setChannelId(qint64 channelId)
{
    if (channelId == _channelId)
        return;
    _channelId = channelId;
    emit channelIdChanged();
    startWhenReady();
}

void StreamPreview::componentComplete()
{
    start(provider_scope::containerFor(qmlEngine(this)));
}

void StreamPreview::start(ProviderContainer &container)
{
    _container = &container;
    startWhenReady();
}

void StreamPreview::startWhenReady()
{
    // The page sets the channel after the object is complete.
    if (!_container || _channelId <= 0 || std::exchange(_started, true))
        return;
    play(*_container);
}

QCoro::Task<> StreamPreview::play(ProviderContainer &container)
{
    // The object can be destroyed during a wait, so this pointer is checked before members are
    // used again.
    const QPointer<StreamPreview> self(this);
    try {
        const PlaybackUrl playback = co_await container.read(channelRepositoryProvider)->requestPlaybackUrl(_channelId);
        if (!self)
            co_return;
        VideoHttpHeaders headers(playback.headers().begin(), playback.headers().end());
        _player
            = container.read(videoPlayerFactoryProvider)(QUrl(playback.url()), formatHintFor(playback.url()), headers);
        // Connected before initialize, so that value changes during the opening already reach
        // showValue.
        connect(_player.get(), &VideoPlayer::valueChanged, this, &StreamPreview::showValue);
        emit playerChanged();
        VideoPlayer *player = _player.get();
        co_await player->initialize();
        if (!self)
            co_return;
        co_await player->setVolume(1.0);
        co_await player->play();
    } catch (const ApiException &error) {
        if (self)
            setState(false, error.message());
    } catch (const std::exception &error) {
        if (self)
            setState(false, QString::fromStdString(error.what()));
    }
}

void StreamPreview::showValue()
{
    // An error outranks the flags; without one, a player that is not playing or is buffering
    // counts as busy, and an earlier message is cleared.
    const VideoPlayerValue value = _player->value();
    if (value.errorDescription)
        setState(false, *value.errorDescription);
    else
        setState(!value.isPlaying || value.isBuffering, QString());
}

void StreamPreview::setState(bool busy, const QString &message)
{
    if (busy == _busy && message == _message)
        return;
    _busy = busy;
    _message = message;
    emit stateChanged();
}

} // namespace kestrel
