/*
 * Keeps the playback record and filters remote commands by its capability flags. The request
 * methods change nothing in the record: they only emit a signal, and the record follows once
 * whoever handles it calls the setters.
 */
#include "media_session.h"

namespace kestrel {

namespace {

// Stores value in field and emits the change signal when it really changes.
template<typename T>
void assign(MediaSession &session, T &field, const T &value, void (MediaSession::*changed)())
{
    if (field == value)
        return;
    // Stored before the signal, so a directly connected slot that reads the session already gets
    // the new value.
    field = value;
    emit(session.*changed)();
}

} // namespace

const Provider<std::shared_ptr<MediaSession>> mediaSessionProvider([](const Ref &) {
    return std::make_shared<MediaSession>();
});

void MediaSession::setTitle(const QString &title)
{
    assign(*this, _title, title, &MediaSession::titleChanged);
}

void MediaSession::setArtUrl(const QUrl &artUrl)
{
    assign(*this, _artUrl, artUrl, &MediaSession::artUrlChanged);
}

void MediaSession::setPlaybackStatus(PlaybackStatus status)
{
    assign(*this, _playbackStatus, status, &MediaSession::playbackStatusChanged);
}

void MediaSession::setCanGoNext(bool can)
{
    assign(*this, _canGoNext, can, &MediaSession::canGoNextChanged);
}

void MediaSession::setCanGoPrevious(bool can)
{
    assign(*this, _canGoPrevious, can, &MediaSession::canGoPreviousChanged);
}

void MediaSession::setCanPlay(bool can)
{
    assign(*this, _canPlay, can, &MediaSession::canPlayChanged);
}

void MediaSession::setCanPause(bool can)
{
    assign(*this, _canPause, can, &MediaSession::canPauseChanged);
}

void MediaSession::requestPlay()
{
    if (_canPlay)
        emit playRequested();
}

void MediaSession::requestPause()
{
    if (_canPause)
        emit pauseRequested();
}

void MediaSession::requestPlayPause()
{
    // Only canPause counts here: with canPlay true and canPause false, Play gets through while
    // PlayPause is dropped.
    if (_canPause)
        emit playPauseRequested();
}

void MediaSession::requestStop()
{
    // Stop has no capability flag, so it is passed on even when the status is already Stopped.
    emit stopRequested();
}

void MediaSession::requestNext()
{
    if (_canGoNext)
        emit nextRequested();
}

void MediaSession::requestPrevious()
{
    if (_canGoPrevious)
        emit previousRequested();
}

} // namespace kestrel
