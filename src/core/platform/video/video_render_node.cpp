#include "video_render_node.h"

#include "mpv_video_player.h"
#include "video_logging.h"
#include "video_render_item.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <qsgtexture_platform.h>

#include <mpv/render_gl.h>

namespace kestrel {

namespace {

void *glProcAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

void requestItemUpdate(void *bridge)
{
    static_cast<VideoUpdateBridge *>(bridge)->requestUpdate();
}

} // namespace

void MpvRenderer::synchronize(const VideoRenderItem &item)
{
    if (item.playerSerial() != _playerSerial) {
        _playerSerial = item.playerSerial();
        _firstFrameReported = false;
    }
    MpvVideoPlayer *player = item.mpvPlayer();
    std::shared_ptr<MpvCore> core = player ? player->renderCore() : nullptr;
    const bool keepParked = !core && _core && _core->isParked();
    if (core != _core && !keepParked) {
        releaseContext();
        if (core)
            createContext(core);
    }
    _drawing = _context && core && core == _core;
    if (_drawing && _readySerial != _playerSerial) {
        // Made for this player or kept from the core's earlier one: either way the player may load.
        _readySerial = _playerSerial;
        QMetaObject::invokeMethod(
            player,
            [player = QPointer(player)]() {
                if (player)
                    player->renderContextReady();
            },
            Qt::QueuedConnection);
    }
}

void MpvRenderer::draw(int framebuffer, QSize size, bool flipY)
{
    // mpv expects OpenGL's default state, not what the scene's last frame left (blending, depth test).
    QQuickOpenGLUtils::resetOpenGLState();
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    if (!_drawing) {
        gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
        gl->glViewport(0, 0, size.width(), size.height());
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        QQuickOpenGLUtils::resetOpenGLState();
        return;
    }
    mpv_opengl_fbo fbo{framebuffer, size.width(), size.height(), 0};
    int flip = flipY ? 1 : 0;
    mpv_render_param params[]{
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo}, {MPV_RENDER_PARAM_FLIP_Y, &flip}, {MPV_RENDER_PARAM_INVALID, nullptr}};
    // Asked before drawing: afterwards the frame is no longer "next". A redraw repeats what was drawn.
    mpv_render_frame_info next{};
    mpv_render_param info{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next};
    const bool newFrame = mpv_render_context_get_info(_context, info) >= 0
        && (next.flags & MPV_RENDER_FRAME_INFO_PRESENT) && !(next.flags & MPV_RENDER_FRAME_INFO_REDRAW);
    mpv_render_context_render(_context, params);
    QQuickOpenGLUtils::resetOpenGLState();
    if (newFrame && !_firstFrameReported) {
        _firstFrameReported = true;
        _bridge->reportFirstFrame(_playerSerial);
    }
}

void MpvRenderer::createContext(const std::shared_ptr<MpvCore> &core)
{
    // mpv allows one render context per core: another item's renderer lets go of it first and then
    // wakes this one.
    if (!core->waitForRenderContext(_bridge))
        return;
    mpv_opengl_init_params glInit{&glProcAddress, nullptr};
    mpv_render_param params[]{{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
                              {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
                              {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (const int error = mpv_render_context_create(&_context, core->handle(), params); error < 0) {
        // The player's start runs into its time limit and reports it to the screen.
        qCWarning(lcVideo) << "could not create the mpv render context:" << mpv_error_string(error);
        _context = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(_context, &requestItemUpdate, _bridge.get());
    core->renderContextCreated(_bridge);
    _core = core;
}

void MpvRenderer::releaseContext()
{
    if (_context) {
        const QByteArray videoTrack = _core->property("vid");
        mpv_render_context_set_update_callback(_context, nullptr, nullptr);
        mpv_render_context_free(_context);
        _context = nullptr;
        _core->renderContextFreed(videoTrack);
    }
    _core.reset(); // the last owner of a disposed player's core destroys it here
}

VideoRenderNode::VideoRenderNode(QQuickWindow *window, std::shared_ptr<VideoUpdateBridge> bridge)
    : _window(window), _renderer(std::move(bridge))
{
    // Emitted on the render thread, which also destroys the node and with it the connections.
    _beforeRendering = QObject::connect(
        window, &QQuickWindow::beforeRendering, window, [this]() { drawIntoBuffer(); }, Qt::DirectConnection);
    _beforePass = QObject::connect(
        window, &QQuickWindow::beforeRenderPassRecording, window, [this]() { drawIntoWindow(); }, Qt::DirectConnection);
}

VideoRenderNode::~VideoRenderNode()
{
    QObject::disconnect(_beforeRendering);
    QObject::disconnect(_beforePass);
    dropBuffer();
}

void VideoRenderNode::synchronize(const VideoRenderItem &item)
{
    _renderer.synchronize(item);
    _intoWindow = item.drawsIntoWindow();
    const QSize size = (item.size() * _window->effectiveDevicePixelRatio()).toSize();
    if (_intoWindow || size.isEmpty()) {
        dropBuffer();
        return;
    }
    if (!_buffer || _buffer->size() != size) {
        dropBuffer();
        _buffer = std::make_unique<QOpenGLFramebufferObject>(size);
        _texture = new QSGSimpleTextureNode;
        _texture->setOwnsTexture(true);
        _texture->setFiltering(QSGTexture::Linear);
        _texture->setTexture(QNativeInterface::QSGOpenGLTexture::fromNative(_buffer->texture(), _window, size,
                                                                            QQuickWindow::TextureIsOpaque));
        appendChildNode(_texture);
    }
    _texture->setRect(item.boundingRect());
    _bufferPending = true;
}

void VideoRenderNode::drawIntoBuffer()
{
    if (!_buffer || !_bufferPending)
        return;
    _bufferPending = false;
    _window->beginExternalCommands();
    _renderer.draw(int(_buffer->handle()), _buffer->size(), false);
    _window->endExternalCommands();
    _texture->markDirty(QSGNode::DirtyMaterial);
}

void VideoRenderNode::drawIntoWindow()
{
    if (!_intoWindow)
        return;
    _window->beginExternalCommands();
    // The framebuffer the window's render pass has just begun on, cleared: the window's own, or the one it
    // is redirected to.
    GLint framebuffer = 0;
    QOpenGLContext::currentContext()->functions()->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    _renderer.draw(framebuffer, (QSizeF(_window->size()) * _window->effectiveDevicePixelRatio()).toSize(), true);
    _window->endExternalCommands();
}

void VideoRenderNode::dropBuffer()
{
    if (_texture) {
        removeChildNode(_texture);
        delete _texture;
        _texture = nullptr;
    }
    _buffer.reset();
}

} // namespace kestrel
