/*
 * Keeps one channel's picture mode in step between the stored preferences, the attached video
 * player and the view. The container and the channel id may arrive in either order, and the second
 * of them sets off the load. Loads and choices both go through _setMode, which hands the mode to
 * the player even when it is unchanged but announces only a change. The preferences are awaited,
 * so a load checks _generation before it applies what it read.
 */
#include "aspect_mode_state.h"

#include "core/localization/app_strings.h"
#include "core/storage/local_preferences.h"
#include "features/player/data/channel_aspect_modes.h"
#include "player_logging.h"

namespace kestrel {

AspectModeState::AspectModeState(QObject *parent) : ScopedObject(parent) {}

void AspectModeState::start(ProviderContainer &container)
{
    _container = &container;
    _load();
}

void AspectModeState::setChannelId(const QVariant &channelId)
{
    bool isNumber = false;
    const qint64 id = channelId.toLongLong(&isNumber);
    if (!isNumber || _channelId == id)
        return;
    _channelId = id;
    emit channelIdChanged();
    _load();
}

void AspectModeState::setPlayer(VideoPlayer *player)
{
    if (player == _player)
        return;
    _player = player;
    emit playerChanged();
    _apply();
}

QString AspectModeState::modeName() const
{
    const AppStrings strings = AppStrings::of(this);
    switch (_mode) {
    case VideoAspectMode::fill:
        return strings.aspectModeFill();
    case VideoAspectMode::zoom:
        return strings.aspectModeZoom();
    case VideoAspectMode::fit:
        break;
    }
    return strings.aspectModeFit();
}

void AspectModeState::selectNextMode()
{
    ++_generation;
    // Set before the note is built, because modeName reads _mode: the other way round the note
    // would name the mode just left.
    _setMode(nextAspectMode(_mode));
    _note = AppStrings::of(this).pictureModeNote(modeName());
    emit noteChanged();
    if (_container) {
        _noteTimer = _container->clock().singleShot(noteDuration, this, [this]() {
            _note.clear();
            emit noteChanged();
        });
    }
    if (_channelId)
        _save(*_channelId, _mode);
}

QCoro::Task<> AspectModeState::_load()
{
    if (!_container || !_channelId)
        co_return;
    const QPointer<AspectModeState> self(this);
    const quint64 generation = ++_generation;
    const qint64 channelId = *_channelId;
    // Until its own mode is read, a channel is not drawn in the one before's.
    _setMode(VideoAspectMode::fit);
    try {
        const auto store = co_await _container->future(sharedPreferencesProvider);
        // self is tested first, since _generation is a member and the object may have gone during
        // the wait.
        if (self && generation == _generation)
            _setMode(channel_aspect_modes::read(*store, channelId));
    } catch (const std::exception &error) {
        qCWarning(lcPlayer) << "the aspect mode of channel" << channelId << "could not be read:" << error.what();
    }
}

QCoro::Task<> AspectModeState::_save(qint64 channelId, VideoAspectMode mode)
{
    // After the wait only parameters and locals are used, so a save begun just before the screen
    // closes can still finish.
    ProviderContainer *container = _container;
    if (!container)
        co_return;
    try {
        const auto store = co_await container->future(sharedPreferencesProvider);
        channel_aspect_modes::write(*store, channelId, mode);
    } catch (const std::exception &error) {
        qCWarning(lcPlayer) << "the aspect mode" << codeOf(mode) << "of channel" << channelId
                            << "could not be saved:" << error.what();
    }
}

void AspectModeState::_setMode(VideoAspectMode mode)
{
    const bool changed = mode != _mode;
    _mode = mode;
    _apply();
    if (changed)
        emit modeChanged();
}

void AspectModeState::_apply()
{
    if (_player)
        _player->setAspectMode(_mode);
}

} // namespace kestrel
