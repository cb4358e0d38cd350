/*
 * Carries traffic both ways over one media session: its requests become calls on the player screen
 * and the zapping state, and changes in those or in the running video are published back. The
 * container, the screen and the zapping state may arrive in any order. Each arrival ends in
 * _publish, which does nothing until start has fetched the session and then writes the whole
 * state, with blanks for what is absent.
 */
#include "player_media_session_link.h"

namespace kestrel {

PlayerMediaSessionLink::PlayerMediaSessionLink(QObject *parent) : ScopedObject(parent) {}

PlayerMediaSessionLink::~PlayerMediaSessionLink()
{
    if (!_mediaSession)
        return;
    // Disconnected before the session is emptied, so that no request reaches an object already
    // being destroyed.
    QObject::disconnect(_mediaSession.get(), nullptr, this, nullptr);
    _mediaSession->setPlaybackStatus(MediaSession::PlaybackStatus::Stopped);
    _mediaSession->setTitle(QString());
    _mediaSession->setArtUrl(QUrl());
    _mediaSession->setCanGoNext(false);
    _mediaSession->setCanGoPrevious(false);
    _mediaSession->setCanPlay(false);
    _mediaSession->setCanPause(false);
}

void PlayerMediaSessionLink::start(ProviderContainer &container)
{
    // A second start would connect each request twice, and one press of next would then move two
    // channels.
    if (_mediaSession)
        return;
    _mediaSession = container.read(mediaSessionProvider);
    MediaSession *media = _mediaSession.get();
    connect(media, &MediaSession::nextRequested, this, [this]() {
        if (_zap)
            _zap->zapBy(1);
    });
    connect(media, &MediaSession::previousRequested, this, [this]() {
        if (_zap)
            _zap->zapBy(-1);
    });
    connect(media, &MediaSession::playRequested, this, [this]() {
        if (_session)
            _session->setPausedByUser(false);
    });
    connect(media, &MediaSession::pauseRequested, this, [this]() {
        if (_session)
            _session->setPausedByUser(true);
    });
    connect(media, &MediaSession::playPauseRequested, this, [this]() {
        if (_session)
            _session->togglePausedByUser();
    });
    connect(media, &MediaSession::stopRequested, this, [this]() {
        if (_session)
            _session->requestExit();
    });
    _followPlayer();
}

void PlayerMediaSessionLink::setSession(PlayerScreenState *session)
{
    if (_session == session)
        return;
    if (_session)
        QObject::disconnect(_session, nullptr, this, nullptr);
    _session = session;
    if (_session)
        connect(_session, &PlayerScreenState::playerChanged, this, &PlayerMediaSessionLink::_followPlayer);
    emit sessionChanged();
    _followPlayer();
}

void PlayerMediaSessionLink::setZap(PlayerZapState *zap)
{
    if (_zap == zap)
        return;
    if (_zap)
        QObject::disconnect(_zap, nullptr, this, nullptr);
    _zap = zap;
    if (_zap)
        connect(_zap, &PlayerZapState::playingChanged, this, &PlayerMediaSessionLink::_publish);
    emit zapChanged();
    _publish();
}

void PlayerMediaSessionLink::_followPlayer()
{
    VideoPlayer *player = _session ? _session->player() : nullptr;
    if (player != _player) {
        // Without this the player left behind would go on setting off _publish next to the new
        // one.
        QObject::disconnect(_playerConnection);
        _player = player;
        if (_player)
            _playerConnection = connect(_player, &VideoPlayer::valueChanged, this, &PlayerMediaSessionLink::_publish);
    }
    _publish();
}

void PlayerMediaSessionLink::_publish()
{
    if (!_mediaSession)
        return;
    const bool playing = _player && _player->value().isPlaying;
    const bool canZap = _zap && _zap->canZap();
    _mediaSession->setTitle(_zap ? _zap->channelName() : QString());
    _mediaSession->setArtUrl(_zap ? QUrl(_zap->channelLogoUrl()) : QUrl());
    _mediaSession->setPlaybackStatus(!_player      ? MediaSession::PlaybackStatus::Stopped
                                         : playing ? MediaSession::PlaybackStatus::Playing
                                                   : MediaSession::PlaybackStatus::Paused);
    _mediaSession->setCanGoNext(canZap);
    _mediaSession->setCanGoPrevious(canZap);
    // A paused video offers play only, a running one pause only, and with no player neither is
    // offered.
    _mediaSession->setCanPlay(_player && !playing);
    _mediaSession->setCanPause(playing);
}

} // namespace kestrel
