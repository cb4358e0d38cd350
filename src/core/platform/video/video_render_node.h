#pragma once

#include "mpv_core.h"

#include <QSGNode>
#include <QSize>

#include <memory>

class QOpenGLFramebufferObject;
class QQuickWindow;
class QSGSimpleTextureNode;

struct mpv_render_context;

namespace kestrel {

class VideoRenderItem;
class VideoUpdateBridge;

// Runs on the render thread with the scene graph's OpenGL context current. It owns one mpv render context
// at a time and keeps that context's core alive until it has freed the context. While the item shows no
// other core, the context of a core parked in the pool is kept for the core's next player, and black is drawn.
class MpvRenderer
{
public:
    explicit MpvRenderer(std::shared_ptr<VideoUpdateBridge> bridge) : _bridge(std::move(bridge)) {}
    ~MpvRenderer() { releaseContext(); }
    MpvRenderer(const MpvRenderer &) = delete;
    MpvRenderer &operator=(const MpvRenderer &) = delete;

    // While the UI thread waits: follows the item's player.
    void synchronize(const VideoRenderItem &item);
    // Draws the picture (or black, without one) over the whole of an OpenGL framebuffer of that size; flipY
    // for a framebuffer shown as it is, upward rows first.
    void draw(int framebuffer, QSize size, bool flipY);

private:
    void createContext(const std::shared_ptr<MpvCore> &core);
    void releaseContext();

    std::shared_ptr<VideoUpdateBridge> _bridge;
    std::shared_ptr<MpvCore> _core;
    mpv_render_context *_context = nullptr;
    bool _drawing = false; // the context draws the core of the item's player
    quint64 _playerSerial = 0;
    quint64 _readySerial = 0; // the last player told that the context is ready
    bool _firstFrameReported = false;
};

// The item's node: draws through the renderer either into the window's frame, as the window's render pass
// begins (under the whole scene), or into a buffer of the item's size, before the frame, that a texture child
// shows in the item's place. Made, synchronized and destroyed on the render thread.
class VideoRenderNode final : public QSGNode
{
public:
    VideoRenderNode(QQuickWindow *window, std::shared_ptr<VideoUpdateBridge> bridge);
    ~VideoRenderNode() override;
    VideoRenderNode(const VideoRenderNode &) = delete;
    VideoRenderNode &operator=(const VideoRenderNode &) = delete;

    void synchronize(const VideoRenderItem &item);

private:
    void drawIntoBuffer();
    void drawIntoWindow();
    void dropBuffer();

    QQuickWindow *_window;
    MpvRenderer _renderer;
    bool _intoWindow = false;
    bool _bufferPending = false; // the item asked for a new frame since the buffer was last drawn
    std::unique_ptr<QOpenGLFramebufferObject> _buffer;
    QSGSimpleTextureNode *_texture = nullptr; // a child, while there is a buffer
    QMetaObject::Connection _beforeRendering;
    QMetaObject::Connection _beforePass;
};

} // namespace kestrel
