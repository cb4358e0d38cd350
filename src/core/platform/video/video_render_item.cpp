#include "video_render_item.h"

#include "mpv_video_player.h"
#include "video_logging.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>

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

// Runs on the render thread with the scene graph's OpenGL context current. It owns one mpv render context
// at a time and keeps that context's core alive until it has freed the context. While the item shows no
// other core, the context of a core parked in the pool is kept for the core's next player, and black is drawn.
class MpvRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit MpvRenderer(std::shared_ptr<VideoUpdateBridge> bridge) : _bridge(std::move(bridge)) {}
    ~MpvRenderer() override { releaseContext(); }
    MpvRenderer(const MpvRenderer &) = delete;
    MpvRenderer &operator=(const MpvRenderer &) = delete;

    void synchronize(QQuickFramebufferObject *item) override
    {
        const auto *renderItem = static_cast<VideoRenderItem *>(item);
        if (renderItem->playerSerial() != _playerSerial) {
            _playerSerial = renderItem->playerSerial();
            _firstFrameReported = false;
        }
        MpvVideoPlayer *player = renderItem->mpvPlayer();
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

    void render() override
    {
        if (!_drawing) {
            QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        QOpenGLFramebufferObject *target = framebufferObject();
        mpv_opengl_fbo fbo{int(target->handle()), target->width(), target->height(), 0};
        int flipY = 0;
        mpv_render_param params[]{{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                  {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                  {MPV_RENDER_PARAM_INVALID, nullptr}};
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

private:
    void createContext(const std::shared_ptr<MpvCore> &core)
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

    void releaseContext()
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

    std::shared_ptr<VideoUpdateBridge> _bridge;
    std::shared_ptr<MpvCore> _core;
    mpv_render_context *_context = nullptr;
    bool _drawing = false; // the context draws the core of the item's player
    quint64 _playerSerial = 0;
    quint64 _readySerial = 0; // the last player told that the context is ready
    bool _firstFrameReported = false;
};

} // namespace

void VideoUpdateBridge::requestUpdate()
{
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
    : QQuickFramebufferObject(parent), _bridge(std::make_shared<VideoUpdateBridge>(this))
{}

VideoRenderItem::~VideoRenderItem()
{
    _bridge->detach();
}

QQuickFramebufferObject::Renderer *VideoRenderItem::createRenderer() const
{
    return new MpvRenderer(_bridge);
}

void VideoRenderItem::setPlayer(VideoPlayer *player)
{
    if (player == _player)
        return;
    disconnect(_coreConnection);
    _player = player;
    ++_playerSerial;
    if (auto *mpvPlayer = qobject_cast<MpvVideoPlayer *>(player))
        _coreConnection = connect(mpvPlayer, &MpvVideoPlayer::renderCoreChanged, this, &QQuickItem::update);
    update();
    emit playerChanged();
}

void VideoRenderItem::firstFrameReported(quint64 playerSerial)
{
    if (playerSerial == _playerSerial)
        emit firstFrameDrawn();
}

MpvVideoPlayer *VideoRenderItem::mpvPlayer() const
{
    return qobject_cast<MpvVideoPlayer *>(_player.data());
}

} // namespace kestrel
