#pragma once

#include "core/state/providers.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace kestrel {

// The application's one "now playing" record and the remote commands aimed at it, whatever delivers them
// (MPRIS on Linux desktops; a platform media session elsewhere later).
//
// Intended use: the player screen publishes into the session while it plays (title: the channel's name;
// artUrl: the channel's logo address; playbackStatus, following the player; canGoNext/canGoPrevious: whether
// the lineup has another playable channel; canPlay/canPause: what the player can do now) and handles the
// *Requested signals (next/previous switch channel, play/pause/stop drive the player). When the player
// screen closes it sets the status to Stopped, clears the title and logo and turns every capability off, so
// that the desktop shows nothing playing and sends nothing.
//
// Remote commands arrive through the request*() calls, which drop a command the session cannot take now
// (Next while canGoNext is false, Play while canPlay is false, Pause or PlayPause while canPause is false).
class MediaSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged FINAL)
    Q_PROPERTY(QUrl artUrl READ artUrl WRITE setArtUrl NOTIFY artUrlChanged FINAL)
    Q_PROPERTY(
        PlaybackStatus playbackStatus READ playbackStatus WRITE setPlaybackStatus NOTIFY playbackStatusChanged FINAL)
    Q_PROPERTY(bool canGoNext READ canGoNext WRITE setCanGoNext NOTIFY canGoNextChanged FINAL)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious WRITE setCanGoPrevious NOTIFY canGoPreviousChanged FINAL)
    Q_PROPERTY(bool canPlay READ canPlay WRITE setCanPlay NOTIFY canPlayChanged FINAL)
    Q_PROPERTY(bool canPause READ canPause WRITE setCanPause NOTIFY canPauseChanged FINAL)

public:
    enum class PlaybackStatus { Stopped, Playing, Paused };
    Q_ENUM(PlaybackStatus)

    using QObject::QObject;

    [[nodiscard]] QString title() const { return _title; }
    [[nodiscard]] QUrl artUrl() const { return _artUrl; }
    [[nodiscard]] PlaybackStatus playbackStatus() const { return _playbackStatus; }
    [[nodiscard]] bool canGoNext() const { return _canGoNext; }
    [[nodiscard]] bool canGoPrevious() const { return _canGoPrevious; }
    [[nodiscard]] bool canPlay() const { return _canPlay; }
    [[nodiscard]] bool canPause() const { return _canPause; }

    void setTitle(const QString &title);
    void setArtUrl(const QUrl &artUrl);
    void setPlaybackStatus(PlaybackStatus status);
    void setCanGoNext(bool can);
    void setCanGoPrevious(bool can);
    void setCanPlay(bool can);
    void setCanPause(bool can);

    void requestPlay();
    void requestPause();
    void requestPlayPause();
    void requestStop();
    void requestNext();
    void requestPrevious();

signals:
    void titleChanged();
    void artUrlChanged();
    void playbackStatusChanged();
    void canGoNextChanged();
    void canGoPreviousChanged();
    void canPlayChanged();
    void canPauseChanged();

    void playRequested();
    void pauseRequested();
    void playPauseRequested();
    void stopRequested();
    void nextRequested();
    void previousRequested();

private:
    QString _title;
    QUrl _artUrl;
    PlaybackStatus _playbackStatus = PlaybackStatus::Stopped;
    bool _canGoNext = false;
    bool _canGoPrevious = false;
    bool _canPlay = false;
    bool _canPause = false;
};

// The application's media session, one for the application.
extern const Provider<std::shared_ptr<MediaSession>> mediaSessionProvider;

} // namespace kestrel
