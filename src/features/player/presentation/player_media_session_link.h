#pragma once

#include "core/platform/media_session.h"
#include "core/state/scoped_object.h"
#include "player_screen_state.h"
#include "player_zap_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace kestrel {

// The player screen in the application's media session, which the desktop's media controls (MPRIS) show and
// command: the playing channel's name and logo, whether the video plays or is paused, and what can be done.
// Next and previous switch channels as Channel Down and Up do, play and pause drive the video, stop leaves
// the player. When the screen goes, the session is left empty (stopped, no title, nothing possible).
class PlayerMediaSessionLink : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    // The screen's session and zapping state; either may be missing (nothing of it is published then).
    Q_PROPERTY(kestrel::PlayerScreenState *session READ session WRITE setSession NOTIFY sessionChanged FINAL)
    Q_PROPERTY(kestrel::PlayerZapState *zap READ zap WRITE setZap NOTIFY zapChanged FINAL)

public:
    explicit PlayerMediaSessionLink(QObject *parent = nullptr);
    ~PlayerMediaSessionLink() override;

    // Publishes into this container's media session.
    void start(ProviderContainer &container) override;

    [[nodiscard]] PlayerScreenState *session() const { return _session; }
    void setSession(PlayerScreenState *session);
    [[nodiscard]] PlayerZapState *zap() const { return _zap; }
    void setZap(PlayerZapState *zap);

signals:
    void sessionChanged();
    void zapChanged();

private:
    void _followPlayer();
    void _publish();

    std::shared_ptr<MediaSession> _mediaSession;
    QPointer<PlayerScreenState> _session;
    QPointer<PlayerZapState> _zap;
    QPointer<VideoPlayer> _player; // the running video whose changes are followed
    QMetaObject::Connection _playerConnection;
};

} // namespace kestrel
