#pragma once

#include "mpv_core.h"
#include "video_player.h"

#include <QPointer>
#include <QQuickItem>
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

    // Any thread: schedules the item's update, and so the window's next frame, on the UI thread.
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

// Draws a video player's picture on the item, in the player's aspect mode, through OpenGL. Only libmpv players
// draw; any other player (or none) leaves the item to what lies behind it.
// While the item covers its window, fully opaque, and shows a libmpv player, mpv draws straight into the
// window's frame before the scene is drawn (drawsIntoWindow): the item itself draws nothing, the items in
// front of it are drawn over the picture, and nothing behind it may paint, or it would hide the picture.
// Otherwise (a smaller or moving item, one fading in or out) mpv draws into a buffer of the item's own,
// which the scene then draws in the item's place.
class VideoRenderItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kestrel::VideoPlayer *player READ player WRITE setPlayer NOTIFY playerChanged FINAL)
    Q_PROPERTY(bool drawsIntoWindow READ drawsIntoWindow NOTIFY drawsIntoWindowChanged FINAL)

public:
    explicit VideoRenderItem(QQuickItem *parent = nullptr);
    ~VideoRenderItem() override;

    [[nodiscard]] VideoPlayer *player() const { return _player; }
    void setPlayer(VideoPlayer *player);
    [[nodiscard]] bool drawsIntoWindow() const { return _drawsIntoWindow; }

    // For the renderer, while the UI thread waits for it: the player, and its number among the players given
    // to this item (a new number for each change of player).
    [[nodiscard]] MpvVideoPlayer *mpvPlayer() const;
    [[nodiscard]] quint64 playerSerial() const { return _playerSerial; }

signals:
    void playerChanged();
    void drawsIntoWindowChanged();
    // The first video frame of the player given has been drawn, ready for the window's next swap; again after
    // each change of player (also when the same player is given back).
    void firstFrameDrawn();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    friend class VideoUpdateBridge;
    // UI thread: emits firstFrameDrawn unless the player has changed since that frame.
    void firstFrameReported(quint64 playerSerial);
    // Before each frame is synchronized, and when the player or its core changes.
    void updateDrawingMode();
    // mpv draws through OpenGL only: under another graphics back end (the software one of headless tests)
    // the item draws nothing.
    [[nodiscard]] bool drawsWithOpenGL() const;
    [[nodiscard]] bool coversWindow() const;

    std::shared_ptr<VideoUpdateBridge> _bridge;
    QPointer<VideoPlayer> _player;
    quint64 _playerSerial = 0;
    bool _drawsIntoWindow = false;
    QMetaObject::Connection _coreConnection;
    QMetaObject::Connection _frameConnection;
};

} // namespace kestrel
