#pragma once

#include "video_player.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <mutex>

namespace kestrel {

class MpvVideoPlayer;

// Lets mpv's threads ask an item for a new frame. The item detaches itself when it goes; the renderer,
// which can outlive the item, keeps the bridge and so never reaches a destroyed item.
class VideoUpdateBridge
{
public:
    explicit VideoUpdateBridge(QQuickItem *item) : _item(item) {}

    // Any thread: schedules the item's update on the UI thread.
    void requestUpdate();
    // UI thread, from the item's destructor.
    void detach();

private:
    std::mutex _mutex;
    QQuickItem *_item;
};

// Draws a video player's picture, stretched to the item's size. Only libmpv players draw; any other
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

    // For the renderer, while the UI thread waits for it.
    [[nodiscard]] MpvVideoPlayer *mpvPlayer() const;

signals:
    void playerChanged();

private:
    std::shared_ptr<VideoUpdateBridge> _bridge;
    QPointer<VideoPlayer> _player;
    QMetaObject::Connection _coreConnection;
};

} // namespace kestrel
