#pragma once

#include "mpv_core.h"
#include "video_player.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <mutex>

namespace kestrel {

class MpvVideoPlayer;
class VideoRenderItem;

// Lets mpv's threads ask an item for a new frame, and the renderer tell it of its first video frame. The item
// detaches itself when it goes; the renderer, which can outlive the item, keeps the bridge and so never
// reaches a destroyed item.
class VideoUpdateBridge final : public MpvRenderWatcher
{
public:
    explicit VideoUpdateBridge(VideoRenderItem *item) : _item(item) {}

    // Any thread: schedules the item's update on the UI thread.
    void requestUpdate();
    void renderStateChanged() override;
    // Render thread: the first video frame of the item's player number `playerSerial` has been drawn.
    void reportFirstFrame(quint64 playerSerial);
    // UI thread, from the item's destructor.
    void detach();

private:
    std::mutex _mutex;
    VideoRenderItem *_item;
};

// Draws a video player's picture on the item, in the player's aspect mode. Only libmpv players draw; any other
// player (or none) leaves the item black.
class VideoRenderItem : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kestrel::VideoPlayer *player READ player WRITE setPlayer NOTIFY playerChanged FINAL)

public:
    explicit VideoRenderItem(QQuickItem *parent = nullptr);
    ~VideoRenderItem() override;

    [[nodiscard]] Renderer *createRenderer() const override;

    [[nodiscard]] VideoPlayer *player() const { return _player; }
    void setPlayer(VideoPlayer *player);

    // For the renderer, while the UI thread waits for it: the player, and its number among the players given
    // to this item (a new number for each change of player).
    [[nodiscard]] MpvVideoPlayer *mpvPlayer() const;
    [[nodiscard]] quint64 playerSerial() const { return _playerSerial; }

signals:
    void playerChanged();
    // The first video frame of the player given has been drawn into the item, ready for the window's next
    // swap; again after each change of player (also when the same player is given back).
    void firstFrameDrawn();

private:
    friend class VideoUpdateBridge;
    // UI thread: emits firstFrameDrawn unless the player has changed since that frame.
    void firstFrameReported(quint64 playerSerial);

    std::shared_ptr<VideoUpdateBridge> _bridge;
    QPointer<VideoPlayer> _player;
    quint64 _playerSerial = 0;
    QMetaObject::Connection _coreConnection;
};

} // namespace kestrel
