#pragma once

#include "core/platform/video/video_player.h"
#include "core/state/provider_container.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace kestrel {

// Plays one channel with nothing around it: asks the backend for the channel's stream, then starts a video
// player for it with the answer's headers. A developer's way to watch a stream until the player screen with
// its recovery exists; a failure is shown as it is and not retried.
class StreamPreview : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qint64 channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
    Q_PROPERTY(kestrel::VideoPlayer *player READ player NOTIFY playerChanged FINAL)
    // Waiting for the stream or for data.
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged FINAL)
    // Why the stream does not play; empty while all is well.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged FINAL)

public:
    explicit StreamPreview(QObject *parent = nullptr);
    ~StreamPreview() override;

    // Plays the channel with this container's providers, once the channel is set; QML calls it through
    // componentComplete.
    void start(ProviderContainer &container);

    [[nodiscard]] qint64 channelId() const { return _channelId; }
    void setChannelId(qint64 channelId);
    [[nodiscard]] VideoPlayer *player() const { return _player.get(); }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] QString message() const { return _message; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void channelIdChanged();
    void playerChanged();
    void stateChanged();

private:
    void startWhenReady();
    QCoro::Task<> play(ProviderContainer &container);
    void showValue();
    void setState(bool busy, const QString &message);

    ProviderContainer *_container = nullptr;
    qint64 _channelId = 0;
    bool _started = false;
    bool _busy = true;
    QString _message;
    std::unique_ptr<VideoPlayer> _player;
};

} // namespace kestrel
