/*
 * Translates D-Bus property reads and method calls into calls on the service and the media
 * session. Session values are not cached here, so a read gives the state of that moment. Commands
 * are forwarded without a check, because the session's request methods decide whether to pass them
 * on.
 */
#include "mpris_adaptors.h"

#include "core/platform/media_session.h"
#include "mpris_service.h"

namespace kestrel {

// The service is the adaptor's parent: Qt finds the adaptors to export among the registered
// object's children, and the parent deletes them.
MprisRootAdaptor::MprisRootAdaptor(MprisService &service) : QDBusAbstractAdaptor(&service), _service(service) {}

QString MprisRootAdaptor::identity() const
{
    return _service.identity().name;
}

QString MprisRootAdaptor::desktopEntry() const
{
    return _service.identity().desktopEntry;
}

void MprisRootAdaptor::Raise()
{
    emit _service.raiseRequested();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService &service, MediaSession &session)
    : QDBusAbstractAdaptor(&service), _session(session)
{
    // Clearing the title counts too: the titles "A", "" and "B" give track/1, NoTrack and track/3.
    connect(&session, &MediaSession::titleChanged, this, [this] { ++_track; });
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    switch (_session.playbackStatus()) {
    case MediaSession::PlaybackStatus::Playing:
        return QStringLiteral("Playing");
    case MediaSession::PlaybackStatus::Paused:
        return QStringLiteral("Paused");
    case MediaSession::PlaybackStatus::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    const QString title = _session.title();
    const QString trackId = title.isEmpty() ? QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack")
                                            : QStringLiteral("/org/kestrel_tv/track/%1").arg(_track);
    // The id is wrapped as QDBusObjectPath so that it travels as a D-Bus object path; a plain
    // QString would be sent as a string.
    QVariantMap metadata{{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId))},
                         {QStringLiteral("xesam:title"), title}};
    // Without a logo the key is left out instead of being sent empty.
    if (!_session.artUrl().isEmpty())
        metadata.insert(QStringLiteral("mpris:artUrl"), _session.artUrl().toString());
    return metadata;
}

bool MprisPlayerAdaptor::canGoNext() const
{
    return _session.canGoNext();
}

bool MprisPlayerAdaptor::canGoPrevious() const
{
    return _session.canGoPrevious();
}

bool MprisPlayerAdaptor::canPlay() const
{
    return _session.canPlay();
}

bool MprisPlayerAdaptor::canPause() const
{
    return _session.canPause();
}

void MprisPlayerAdaptor::Play()
{
    _session.requestPlay();
}

void MprisPlayerAdaptor::Pause()
{
    _session.requestPause();
}

void MprisPlayerAdaptor::PlayPause()
{
    _session.requestPlayPause();
}

void MprisPlayerAdaptor::Stop()
{
    _session.requestStop();
}

void MprisPlayerAdaptor::Next()
{
    _session.requestNext();
}

void MprisPlayerAdaptor::Previous()
{
    _session.requestPrevious();
}

} // namespace kestrel
