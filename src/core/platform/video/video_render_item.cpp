/*
 * Ties an item on the UI thread to the node that draws its player's picture on the render thread.
 * A change of player or core, or a wake-up through the bridge, schedules an update, and
 * updatePaintNode then passes the item's state to the node. Calls back to the item are queued to
 * the UI thread by the bridge, whose mutex guards the item pointer. Whether mpv draws straight
 * into the window is worked out again on those changes and before each frame.
 */
#include "video_render_item.h"

#include "mpv_video_player.h"
#include "video_render_node.h"

#include <QQuickWindow>

namespace kestrel {

void VideoUpdateBridge::requestUpdate()
{
    // Held over the post as well as the test: detach() takes the same lock, so the item cannot be
    // destroyed between the two.
    const std::lock_guard lock(_mutex);
    if (_item)
        QMetaObject::invokeMethod(_item, &QQuickItem::update, Qt::QueuedConnection);
}

void VideoUpdateBridge::renderStateChanged()
{
    requestUpdate();
}

void VideoUpdateBridge::reportFirstFrame(quint64 playerSerial)
{
    const std::lock_guard lock(_mutex);
    if (_item) {
        QMetaObject::invokeMethod(
            _item, [item = _item, playerSerial]() { item->firstFrameReported(playerSerial); }, Qt::QueuedConnection);
    }
}

void VideoUpdateBridge::detach()
{
    const std::lock_guard lock(_mutex);
    _item = nullptr;
}

VideoRenderItem::VideoRenderItem(QQuickItem *parent)
    : QQuickItem(parent), _bridge(std::make_shared<VideoUpdateBridge>(this))
{
    setFlag(ItemHasContents);
}

VideoRenderItem::~VideoRenderItem()
{
    // Nothing new can be queued after this; calls already queued to the item are discarded when
    // its QObject part is destroyed.
    _bridge->detach();
}

void VideoRenderItem::setPlayer(VideoPlayer *player)
{
    if (player == _player)
        return;
    disconnect(_coreConnection);
    _player = player;
    ++_playerSerial;
    if (auto *mpvPlayer = qobject_cast<MpvVideoPlayer *>(player)) {
        _coreConnection = connect(mpvPlayer, &MpvVideoPlayer::renderCoreChanged, this, [this]() {
            updateDrawingMode();
            update();
        });
    }
    updateDrawingMode();
    update();
    emit playerChanged();
}

void VideoRenderItem::firstFrameReported(quint64 playerSerial)
{
    // The report comes queued, so the player may have changed meanwhile: a frame of player 1
    // arriving when _playerSerial is 2 is dropped.
    if (playerSerial == _playerSerial)
        emit firstFrameDrawn();
}

MpvVideoPlayer *VideoRenderItem::mpvPlayer() const
{
    return qobject_cast<MpvVideoPlayer *>(_player.data());
}

QSGNode *VideoRenderItem::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    if (!drawsWithOpenGL()) {
        delete node; // none is ever made
        return nullptr;
    }
    auto *videoNode = static_cast<VideoRenderNode *>(node);
    if (!videoNode)
        videoNode = new VideoRenderNode(window(), _bridge);
    videoNode->synchronize(*this);
    return videoNode;
}

void VideoRenderItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        disconnect(_frameConnection);
        // Whether the item covers the window depends on its ancestors too, which tell it nothing when they
        // move or fade: it is looked at again before every frame, on the UI thread.
        if (value.window) {
            _frameConnection
                = connect(value.window, &QQuickWindow::afterAnimating, this, &VideoRenderItem::updateDrawingMode);
        }
    }
    QQuickItem::itemChange(change, value);
}

void VideoRenderItem::updateDrawingMode()
{
    const MpvVideoPlayer *player = mpvPlayer();
    const bool intoWindow = player && player->renderCore() && drawsWithOpenGL() && coversWindow();
    if (intoWindow == _drawsIntoWindow)
        return;
    _drawsIntoWindow = intoWindow;
    update();
    emit drawsIntoWindowChanged();
}

bool VideoRenderItem::drawsWithOpenGL() const
{
    const QQuickWindow *frame = window();
    return frame && frame->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL;
}

bool VideoRenderItem::coversWindow() const
{
    const QQuickWindow *frame = window();
    if (!frame || !isVisible())
        return false;
    // Opacity multiplies down the item tree, so one ancestor at 0.9 is enough to make the picture
    // translucent.
    for (const QQuickItem *item = this; item; item = item->parentItem()) {
        if (item->opacity() < 1)
            return false;
    }
    // Compared in scene coordinates: a 1280x720 item at (0, 0) covers a 1280x720 window, at (1, 0)
    // it does not.
    return mapRectToScene(boundingRect()).contains(QRectF(QPointF(0, 0), frame->size()));
}

} // namespace kestrel
