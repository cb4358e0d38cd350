#pragma once

#include "core/platform/video/video_player.h"
#include "core/state/provider_container.h"
#include "core/state/scoped_object.h"
#include "core/time/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrel {

// How the player draws the playing channel's picture: the aspect mode chosen for that channel (fit until one
// is chosen), read from the device when the channel changes and given to the video player drawn. Choosing
// the next mode applies it at once, shows its name for a moment and saves it for the channel; a save that
// fails is logged and the choice holds for the run.
class AspectModeState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    // The channel played, a whole number; anything else leaves the mode as it is.
    Q_PROPERTY(QVariant channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
    // The video player drawn on the surface; none is fine.
    Q_PROPERTY(kestrel::VideoPlayer *player READ player WRITE setPlayer NOTIFY playerChanged FINAL)
    Q_PROPERTY(kestrel::video_aspect::VideoAspectMode mode READ mode NOTIFY modeChanged FINAL)
    // The mode's name in the interface's language.
    Q_PROPERTY(QString modeName READ modeName NOTIFY modeChanged FINAL)
    // "Picture: Zoom" for a few seconds after the user changes the mode, else empty.
    Q_PROPERTY(QString note READ note NOTIFY noteChanged FINAL)

public:
    static constexpr Milliseconds noteDuration{3'000};

    explicit AspectModeState(QObject *parent = nullptr);

    void start(ProviderContainer &container) override;

    [[nodiscard]] QVariant channelId() const { return _channelId ? QVariant(*_channelId) : QVariant(); }
    void setChannelId(const QVariant &channelId);
    [[nodiscard]] VideoPlayer *player() const { return _player; }
    void setPlayer(VideoPlayer *player);
    [[nodiscard]] VideoAspectMode mode() const { return _mode; }
    [[nodiscard]] QString modeName() const;
    [[nodiscard]] QString note() const { return _note; }

    // The user's choice: the mode after the current one, for the playing channel.
    Q_INVOKABLE void selectNextMode();

signals:
    void channelIdChanged();
    void playerChanged();
    void modeChanged();
    void noteChanged();

private:
    QCoro::Task<> _load();
    QCoro::Task<> _save(qint64 channelId, VideoAspectMode mode);
    void _setMode(VideoAspectMode mode);
    void _apply();

    ProviderContainer *_container = nullptr;
    std::optional<qint64> _channelId;
    QPointer<VideoPlayer> _player;
    VideoAspectMode _mode = VideoAspectMode::fit;
    // A new number for each load and each choice: a load that comes back late does not undo a later one.
    quint64 _generation = 0;
    QString _note;
    TimerHandle _noteTimer;
};

} // namespace kestrel
