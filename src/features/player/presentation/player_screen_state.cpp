/*
 * Runs a channel's playback from the first request to the exit. A start passes through an optional
 * interstitial and then subscribes to the playback address, whose outcome either builds a video
 * player or arms a retry. Player errors, a lost network and a resumed app lead into the same
 * retry, which invalidates the address so that it is requested again. Much of the work is awaited,
 * so two shared counters, one raised per channel session and one per player start, tell a step
 * that wakes up late that it has been overtaken and must leave the state alone.
 */
#include "player_screen_state.h"

#include "core/ads/playback_startup_ad_service.h"
#include "core/errors/api_exception.h"
#include "core/network/network_status.h"
#include "core/platform/screen_wake_lock.h"
#include "core/platform/system_ui_mode.h"
#include "core/router/app_router.h"
#include "core/storage/app_language_controller.h"
#include "core/storage/app_view_mode_controller.h"
#include "core/time/back_off.h"
#include "core/widgets/frame_end.h"
#include "core/widgets/tv_back_press_gate.h"
#include "core/window/desktop_fullscreen_toggle.h"
#include "features/channels/presentation/channels_providers.h"
#include "playback_providers.h"
#include "player_logging.h"
#include "video_failure_text.h"

#include <QInputDevice>
#include <QLineF>

namespace kestrel {

namespace {

// Compared with the route of a replaced page, so it is the pattern itself and not a filled-in
// location such as /player/42.
const QString playerRoute = QStringLiteral("/player/:channelId");
const QString playingState = QStringLiteral("playing");
const QString stoppedState = QStringLiteral("stopped");

// The steps below outlive the screen when it goes away meanwhile: they hold what they need and never touch
// the screen's state.

QCoro::Task<> sendPlaybackHeartbeat(std::shared_ptr<ChannelRepository> repository, qint64 channelId, QString sessionId,
                                    QString state)
{
    try {
        co_await repository->sendPlaybackHeartbeat(channelId, sessionId, state);
    } catch (const std::exception &e) {
        // A lost report changes nothing about playback.
        qCDebug(lcPlayer) << "playback heartbeat" << state << "for" << sessionId << "not sent:" << e.what();
    }
}

// A std::exception ends in the log here, so the exit, which awaits this step, goes on when the
// platform refuses the change.
QCoro::Task<> applyScreenAwake(std::shared_ptr<ScreenWakeLock> wakeLock, bool enabled)
{
    try {
        // A named task: g++ 12 mishandles a temporary chosen inside co_await.
        QCoro::Task<> change = enabled ? wakeLock->enable() : wakeLock->disable();
        co_await std::move(change);
    } catch (const std::exception &e) {
        qCWarning(lcPlayer) << "screen wake lock" << (enabled ? "on" : "off") << "failed:" << e.what();
    }
}

// Full volume; a player that refuses is left as it is.
QCoro::Task<> stabilizeAudioPlayback(QPointer<VideoPlayer> player)
{
    // The guarded pointer is tested once, before the call; the player is not touched again after
    // the wait, when it may have been disposed.
    if (!player)
        co_return;
    try {
        co_await player->setVolume(1.0);
    } catch (const std::exception &e) {
        qCDebug(lcPlayer) << "volume not set:" << e.what();
    }
}

// Disposes the player and frees it once the disposal has ended.
QCoro::Task<> disposePlayer(std::unique_ptr<VideoPlayer> player)
{
    try {
        // The coroutine's own frame holds the player, so it stays alive during this wait even when
        // the screen that gave it up is destroyed.
        co_await player->dispose();
    } catch (const std::exception &e) {
        qCWarning(lcPlayer) << "video player disposal failed:" << e.what();
    }
}

// For tasks whose result the callers drop: the wrapper owns the task and writes its failure to the
// log, where it would otherwise go unnoticed.
QCoro::Task<> logFailure(QCoro::Task<> task, const char *what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(lcPlayer) << what << "failed:" << e.what();
    }
}

// Lets methods that are not coroutines themselves return a finished task when there is nothing to
// wait for.
QCoro::Task<> completed()
{
    co_return;
}

// The playback address is still being looked for: also while the state container re-runs a failed request by
// itself (loading, carrying the failure), until those re-runs are used up. An entry recomputing after an
// invalidation (the retry's) carries its previous outcome instead.
bool isStillLoading(const LoadState<PlaybackUrl> &state)
{
    return state.isLoading() && !state.isRefreshing();
}

} // namespace

PlayerScreenState::PlayerScreenState(QObject *parent) : ScopedObject(parent)
{
    _shownChanges.record();
}

PlayerScreenState::~PlayerScreenState()
{
    // _container is set in _startSession, so a screen that never received both a container and a
    // channel has nothing to undo.
    if (!_container)
        return;
    // The screen's disposal: nothing of this session runs on, but the "stopped" report still goes out.
    QObject::disconnect(_lifecycleConnection);
    QObject::disconnect(_routeConnection);
    QObject::disconnect(_topReplacedConnection);
    _endChannelSession();
    if (_controller) {
        // Cut off before the disposal starts, because the player may still report changes while
        // this object is being taken apart.
        QObject::disconnect(_controller.get(), nullptr, this, nullptr);
        disposePlayer(std::move(_controller));
    }
    _setScreenAwake(false);
    // When it leaves the mode, this coroutine reads no member after its wait, so it may finish
    // once the screen is gone.
    _applyPlayerMode(false);
}

void PlayerScreenState::start(ProviderContainer &container)
{
    // The container and the channel id may come in either order; whichever is second starts the
    // session, here or in setChannelId.
    _pendingContainer = &container;
    if (_channelId != 0)
        _startSession();
}

void PlayerScreenState::setChannelId(const QVariant &channelId)
{
    // A value that is not a number becomes 0, which stands for no channel: before the start it
    // keeps the session waiting, and after it _switchChannel ignores it.
    const qint64 id = channelId.toLongLong();
    if (_started) {
        _switchChannel(id);
        return;
    }
    if (id == _channelId)
        return;
    _channelId = id;
    emit channelIdChanged();
    if (_pendingContainer && _channelId != 0)
        _startSession();
}

void PlayerScreenState::setPage(QQuickItem *page)
{
    if (_page == page)
        return;
    _page = page;
    emit pageChanged();
}

void PlayerScreenState::_startSession()
{
    if (_started)
        return;
    // From here on setChannelId switches channels instead of starting, and a second call of this
    // method returns at once.
    _started = true;
    _container = _pendingContainer;
    ProviderContainer &container = *_container;
    _clock = &container.clock();
    _router = container.read(appRouterProvider);
    _channelRepository = container.read(channelRepositoryProvider);
    _wakeLock = container.read(screenWakeLockProvider);
    _systemUiMode = container.read(systemUiModeProvider);
    _lifecycle = container.read(appLifecycleProvider);
    // Location and depth together identify this page. A page pushed on top turns a depth of 2 into
    // 3, while a replacement keeps the depth and changes the location; _isCurrentRoute needs both
    // to match.
    _location = _router->location();
    _stackDepth = _router->stack().size();

    _lifecycleConnection
        = connect(_lifecycle.get(), &AppLifecycle::stateChanged, this, &PlayerScreenState::_handleLifecycle);
    _routeConnection
        = connect(_router.get(), &AppRouter::locationChanged, this, &PlayerScreenState::_handleRouteChange);
    _topReplacedConnection
        = connect(_router.get(), &AppRouter::topReplaced, this, &PlayerScreenState::_handleTopReplaced);
    _applyPlayerMode(true);
    _preparePlaybackStartup();
}

AppStrings PlayerScreenState::_strings() const
{
    // Read at each call, so a text is worded in the language of that moment. It needs _container
    // and therefore a started session.
    return AppStrings::fromLanguage(_container->read(resolvedAppLanguageProvider));
}

AppViewMode PlayerScreenState::_viewMode() const
{
    return _container->read(resolvedAppViewModeProvider);
}

// ---- start-up ---------------------------------------------------------------------------------------------

QCoro::Task<> PlayerScreenState::_preparePlaybackStartup()
{
    const QPointer<PlayerScreenState> self(this);
    const auto service = _container->read(playbackStartupAdServiceProvider);
    const qint64 channelId = _channelId;
    // Copied before the wait for comparison afterwards. A switch meanwhile raises the member and
    // begins a start-up of its own, so this one must then end without starting anything.
    const int channelGeneration = _channelGeneration;
    bool showInterstitial = false;
    try {
        const PlaybackStartupAdDecision decision = co_await service->registerChannelOpen(channelId);
        showInterstitial = decision.showInterstitial;
    } catch (const std::exception &e) {
        // A broken store must never keep a channel from playing: play without the interstitial.
        qCWarning(lcPlayer) << "start-up ad decision unavailable, playing at once:" << e.what();
    }
    if (!self || channelGeneration != _channelGeneration)
        co_return;
    if (!showInterstitial) {
        _startPlaybackFlow();
        co_return;
    }
    // The poster stands alone: the picture of a channel played before it goes now.
    _disposeController();
    _showStartupInterstitial = true;
    _isOverlayVisible = true;
    _rebuild();
    // The callback needs no check of the channel, because _endChannelSession cancels this timer
    // before another channel takes over.
    _startupInterstitialTimer = _clock->singleShot(interstitialDuration, this, [this]() {
        _showStartupInterstitial = false;
        _rebuild();
        _startPlaybackFlow();
    });
}

void PlayerScreenState::_startPlaybackFlow()
{
    if (_playbackFlowStarted)
        return;
    _playbackFlowStarted = true;
    _playbackSubscription = _container->listen(
        playbackUrlProvider(_channelId), [this](const LoadState<PlaybackUrl> &state) { _handlePlaybackState(state); },
        true);
    // Loading and error states of the connectivity stream say nothing about the network, so only a
    // data state is passed on.
    _connectivitySubscription = _container->listen(isOnlineChangesProvider, [this](const LoadState<bool> &state) {
        if (state.status() == LoadState<bool>::Status::Data)
            _handleOnline(state.value());
    });
    _rebuild();
}

void PlayerScreenState::_handlePlaybackState(const LoadState<PlaybackUrl> &state)
{
    _playbackState = state;
    // The outcome is handled before the view hears of it: a failure never shows without its retry.
    if (!isStillLoading(state)) {
        if (state.hasError())
            _scheduleAutoRetry(messageFor(state.error(), _strings()));
        else if (state.hasValue())
            _initializePlayer(state.value());
    }
    _rebuild();
}

// ---- the video player ---------------------------------------------------------------------------------------

QCoro::Task<> PlayerScreenState::_disposeController()
{
    // Moved out first, so that _controller is already empty when the view is told and a second
    // call finds nothing left to dispose. Callers may drop the returned task, since the disposal
    // keeps the player itself.
    std::unique_ptr<VideoPlayer> player = std::move(_controller);
    if (!player)
        return completed();
    QObject::disconnect(player.get(), nullptr, this, nullptr);
    // The view lets go of the player before it is freed.
    _rebuild();
    return disposePlayer(std::move(player));
}

QCoro::Task<> PlayerScreenState::_initializePlayer(PlaybackUrl playbackUrl)
{
    // A retry and a channel switch both clear _currentStreamUrl, so after either of them the same
    // address still gets a new player. Without them, a player that is initialized and free of
    // errors is kept.
    if (_currentStreamUrl == playbackUrl.url() && _controller) {
        const VideoPlayerValue value = _controller->value();
        if (value.isInitialized && !value.errorDescription) {
            // The same stream plays already: only the session changes.
            _startPlaybackSessionHeartbeat(playbackUrl.playbackSessionId());
            _showBackOverlayTemporarily();
            co_return;
        }
    }

    const QPointer<PlayerScreenState> self(this);
    // Marks this start as the latest. If start 4 is still waiting when start 5 begins, 4 wakes up,
    // finds 5 in the member, disposes its own player and leaves the screen's state to the newer
    // start.
    const int generation = ++_initGeneration;
    _currentStreamUrl = playbackUrl.url();
    _errorMessage.reset();
    co_await _disposeController();
    if (!self || generation != _initGeneration)
        co_return;

    _overlayHideTimer.cancel();
    _isBuffering = true;
    _isOverlayVisible = true;
    _rebuild();

    const VideoPlayerFactory factory = _container->read(videoPlayerFactoryProvider);
    const QString address = playbackUrl.url();
    std::unique_ptr<VideoPlayer> player = factory(QUrl(address), formatHintFor(address), playbackUrl.headers());
    // Connected before the start, yet _handleVideoValue returns while _controller is empty. A
    // failure during the start is therefore handled once, by the code below.
    connect(player.get(), &VideoPlayer::valueChanged, this, &PlayerScreenState::_handleVideoValue);
    // This pointer does not own the player: the local unique_ptr does until the start succeeds, so
    // the pointer has to be cleared before that player is disposed.
    _startingPlayer = player.get();
    _rebuild();

    // Kept beyond the handlers because C++ allows no co_await inside a catch block, and the failed
    // player's disposal has to be awaited before the failure is acted on.
    std::exception_ptr failure;
    QString failureDetail; // the back end's words, for the log
    try {
        co_await player->initialize();
        co_await player->setVolume(1.0);
        co_await stabilizeAudioPlayback(player.get());
        co_await player->play();
    } catch (const std::exception &e) {
        failure = std::current_exception();
        failureDetail = QString::fromUtf8(e.what());
    } catch (...) {
        failure = std::current_exception();
    }

    if (!failure && self && generation == _initGeneration) {
        _syncScreenAwake(player->value());
        _autoRetryTimer.cancel();
        _startPlaybackSessionHeartbeat(playbackUrl.playbackSessionId());
        _startingPlayer = nullptr;
        _controller = std::move(player);
        // Read afresh, since changes reported during the start were ignored while _controller was
        // empty.
        _isBuffering = _controller->value().isBuffering;
        _isRecovering = false;
        // The next failure counts as a first one again and waits the delay of attempt 0.
        _autoRetryAttempt = 0;
        _statusMessage.reset();
        _rebuild();
        _showBackOverlayTemporarily();
        stabilizeAudioPlayback(_controller.get());
        co_return;
    }

    // Abandoned or failed: this start's player goes.
    const std::optional<QString> message
        = failure && self ? std::optional(playerInitializationMessage(failure, address, _strings())) : std::nullopt;
    if (self) {
        QObject::disconnect(player.get(), nullptr, this, nullptr);
        // A channel switch or a newer start may have changed this pointer already; only this
        // start's own entry is cleared.
        if (_startingPlayer == player.get()) {
            _startingPlayer = nullptr;
            _rebuild();
        }
    }
    co_await disposePlayer(std::move(player));
    // Asked again after the disposal, which may have taken time: an overtaken start must not arm a
    // retry against the one that replaced it.
    if (message && self && generation == _initGeneration) {
        qCWarning(lcPlayer) << "stream start failed:" << failureDetail;
        _handleRecoverablePlayerError(*message);
    }
}

void PlayerScreenState::_handleVideoValue()
{
    if (!_controller)
        return;
    const VideoPlayerValue value = _controller->value();
    _syncScreenAwake(value);
    if (value.errorDescription) {
        qCWarning(lcPlayer) << "playback failed:" << *value.errorDescription;
        _handleRecoverablePlayerError(playbackErrorMessage(value, _strings()));
        return;
    }
    // Past the error check only a change of buffering matters, so other reports end here without a
    // redraw.
    if (_isBuffering == value.isBuffering)
        return;
    _isBuffering = value.isBuffering;
    _rebuild();
    // The overlay stays up while the stream buffers, and its full delay begins anew once the
    // picture runs again.
    if (_isBuffering)
        _overlayHideTimer.cancel();
    else
        _scheduleOverlayHide();
}

// ---- failures and retries -----------------------------------------------------------------------------------

bool PlayerScreenState::looksLikeUnsupportedCodec(const QString &text)
{
    const QString lower = text.toLower();
    // Matches parts of words in lower case: "Format not supported" counts through its last two
    // conditions, while "Invalid format" does not, because nothing in it speaks of support.
    return lower.contains(u"decoder") || lower.contains(u"codec")
        || (lower.contains(u"format") && lower.contains(u"support"));
}

QString PlayerScreenState::playbackErrorMessage(const VideoPlayerValue &value, const AppStrings &strings)
{
    const QString text = value.errorDescription.value_or(QString()).trimmed();
    if (text.isEmpty())
        return strings.playbackConnectionInterrupted();
    const QString lower = text.toLower();
    // Asked before the codec words, so a text with both, such as "Source error: decoder failed",
    // is reported as an interrupted source and not as a stream the device cannot decode.
    if (lower.contains(u"source") || lower.contains(u"unexpected end") || lower.contains(u"connection"))
        return strings.streamSourceConnectionInterrupted();
    if (looksLikeUnsupportedCodec(text))
        return strings.deviceCannotDecodeCurrentStreamProfile();
    return strings.playbackInterrupted(videoFailureText(value.errorKind, strings));
}

QString PlayerScreenState::playerInitializationMessage(const std::exception_ptr &error, const QString &streamAddress,
                                                       const AppStrings &strings)
{
    try {
        // An exception_ptr does not show its type, so the exception is thrown again to let the
        // handlers sort it. The pointer must not be null.
        std::rethrow_exception(error);
    } catch (const VideoPlayerException &platformError) {
        QStringList parts;
        // Empty parts are left out, so the joined text has no stray space at either end from a
        // missing message.
        if (!platformError.message().isEmpty())
            parts.append(platformError.message());
        if (platformError.details())
            parts.append(*platformError.details());
        const QString detail = parts.join(u' ');
        if (streamAddress.startsWith(u"http://") && detail.toLower().contains(u"cleartext"))
            return strings.androidBlockedCleartext();
        // The decode message is what ends retrying: a start that cannot decode the stream says so.
        if (looksLikeUnsupportedCodec(detail))
            return strings.unableToStartHlsWithDetails(strings.deviceCannotDecodeCurrentStreamProfile());
        if (!detail.trimmed().isEmpty())
            return strings.unableToStartHlsWithDetails(videoFailureText(platformError.kind(), strings));
    } catch (...) {}
    // Reached for exceptions that are not a VideoPlayerException, and for one whose message and
    // details are blank.
    return strings.unableToStartHlsRetry();
}

QString PlayerScreenState::messageFor(const std::exception_ptr &error, const AppStrings &strings)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &apiError) {
        // An ApiException brings a text that is shown as it stands; what other exceptions say
        // stays off the screen, and a general sentence takes its place.
        return apiError.message();
    } catch (...) {
        return strings.unableToStartPlaybackRetry();
    }
}

Milliseconds PlayerScreenState::autoRetryDelay(int attempt)
{
    return backOffDelay(attempt);
}

void PlayerScreenState::_handleRecoverablePlayerError(const QString &message)
{
    _overlayHideTimer.cancel();
    // The decision rests on the wording of the message, so a change to the texts that reach this
    // method can change which failures are retried.
    if (!looksLikeUnsupportedCodec(message)) {
        _scheduleAutoRetry(message);
        return;
    }
    // This device cannot play the stream: retrying changes nothing.
    _errorMessage = message;
    // With this off, a resumed app leaves the error standing; a network that comes back still
    // tries again, because _handleOnline also looks at _errorMessage.
    _isRecovering = false;
    _isBuffering = false;
    _isOverlayVisible = true;
    _statusMessage.reset();
    _rebuild();
}

void PlayerScreenState::_scheduleAutoRetry(const QString &message)
{
    _overlayHideTimer.cancel();
    _isRecovering = true;
    _isBuffering = true;
    _errorMessage.reset();
    _isOverlayVisible = true;
    if (_autoRetryTimer.isActive()) {
        // One retry is armed already: only the reason changes.
        _statusMessage = message;
        _rebuild();
        return;
    }
    // The delay is taken before the count goes up: the first failure asks for attempt 0, the next
    // for attempt 1. A successful start or a channel switch sets the count back to 0.
    const Milliseconds delay = autoRetryDelay(_autoRetryAttempt);
    ++_autoRetryAttempt;
    // The seconds shown are cut to a whole number, so a delay of 1500 ms reads as 1.
    _statusMessage = _strings().reconnectingAutomatically(message, int(delay.count() / 1000));
    _rebuild();
    _autoRetryTimer = _clock->singleShot(delay, this, [this]() { _retryPlayback(_strings().reconnectingStream()); });
}

QCoro::Task<> PlayerScreenState::_retryPlayback(QString reason)
{
    const QPointer<PlayerScreenState> self(this);
    const int channelGeneration = _channelGeneration;
    // Asked after each wait below. self comes first because _channelGeneration is read through
    // this object, and the references stay valid because they point into the same coroutine frame
    // that holds the lambda.
    const auto goesOn = [&]() { return self && channelGeneration == _channelGeneration; };
    _autoRetryTimer.cancel();
    _overlayHideTimer.cancel();
    co_await _stopPlaybackSession();
    if (!goesOn())
        co_return;
    // Abandons a player start still under way, which would otherwise finish and install its player
    // in the middle of this retry.
    ++_initGeneration;
    _currentStreamUrl.reset();
    _errorMessage.reset();
    co_await _setScreenAwake(false);
    if (!goesOn())
        co_return;
    co_await _disposeController();
    if (!goesOn())
        co_return;
    _isBuffering = true;
    _isRecovering = true;
    _isOverlayVisible = true;
    _statusMessage = reason;
    _rebuild();
    // Comes last, when the old player is gone and the status text is set. The provider keeps its
    // outcome until it is invalidated, so without this step the failed address would not be
    // requested again.
    _container->invalidate(playbackUrlProvider(_channelId));
}

// ---- heartbeats -----------------------------------------------------------------------------------------------

void PlayerScreenState::_startPlaybackSessionHeartbeat(const std::optional<QString> &sessionId)
{
    // A stream without a session id is not reported on, so the timer left from an earlier session
    // has to stop as well.
    if (!sessionId || sessionId->isEmpty()) {
        _heartbeatTimer.cancel();
        _playbackSessionId.reset();
        return;
    }
    // A changed id ends the old session first: with A stored and B arriving, "stopped" is sent for
    // A and then "playing" for B.
    if (_playbackSessionId && *_playbackSessionId != *sessionId)
        sendPlaybackHeartbeat(_channelRepository, _channelId, *_playbackSessionId, stoppedState);
    _playbackSessionId = sessionId;
    _heartbeatTimer.cancel();
    sendPlaybackHeartbeat(_channelRepository, _channelId, *sessionId, playingState);
    // The report above goes out at once, and the timer adds one per heartbeatInterval, each with
    // the id stored at that moment.
    _heartbeatTimer = _clock->periodic(heartbeatInterval, this, [this]() {
        if (_playbackSessionId)
            sendPlaybackHeartbeat(_channelRepository, _channelId, *_playbackSessionId, playingState);
    });
}

QCoro::Task<> PlayerScreenState::_stopPlaybackSession()
{
    _heartbeatTimer.cancel();
    // The id is taken out before the report is sent, so a second call, for example from the
    // destructor after a retry, sends no second "stopped".
    const std::optional<QString> sessionId = std::exchange(_playbackSessionId, std::nullopt);
    if (!sessionId)
        return completed();
    // _channelId must still be the channel the session belongs to, which is why _switchChannel
    // ends the session before it stores the new id.
    return sendPlaybackHeartbeat(_channelRepository, _channelId, *sessionId, stoppedState);
}

// ---- screen wake lock -----------------------------------------------------------------------------------------

void PlayerScreenState::_syncScreenAwake(const VideoPlayerValue &value)
{
    // The lock is held in the phone view only, and only while an initialized player is playing
    // without an error.
    const bool playing = _viewMode() == AppViewMode::phone && value.isInitialized && value.isPlaying;
    _setScreenAwake(playing && !value.errorDescription);
}

QCoro::Task<> PlayerScreenState::_setScreenAwake(bool enabled)
{
    // _syncScreenAwake runs on each report from the player, so repeated requests for the same
    // state end here without a call to the platform.
    if (enabled == _screenAwake)
        return completed();
    _screenAwake = enabled;
    return applyScreenAwake(_wakeLock, enabled);
}

// ---- back overlay -----------------------------------------------------------------------------------------------

bool PlayerScreenState::_canAutoHideOverlay() const
{
    return _controller && _controller->value().isInitialized && !_isBuffering && !_isRecovering && !_errorMessage;
}

void PlayerScreenState::_scheduleOverlayHide()
{
    // Cancelled before the test, so a call made while the overlay must stay also removes a hide
    // armed earlier.
    _overlayHideTimer.cancel();
    if (!_canAutoHideOverlay())
        return;
    // The callback does not test the conditions again: the paths that begin buffering, recovery or
    // a new channel cancel this timer themselves.
    _overlayHideTimer = _clock->singleShot(overlayHideDelay, this, [this]() {
        _isOverlayVisible = false;
        _rebuild();
    });
}

void PlayerScreenState::_showBackOverlayTemporarily()
{
    if (!_isOverlayVisible) {
        _isOverlayVisible = true;
        _rebuild();
    }
    _scheduleOverlayHide();
}

void PlayerScreenState::handleSurfaceTap()
{
    if (_started)
        _showBackOverlayTemporarily();
}

// ---- system UI, lifecycle, connectivity ---------------------------------------------------------------------

QCoro::Task<> PlayerScreenState::_applyPlayerMode(bool enter)
{
    const QPointer<PlayerScreenState> self(this);
    // Numbers the requests so that only the latest entry brings up the overlay. If the player is
    // left while entering is still awaited, the number has moved on and the late entry shows
    // nothing.
    const int request = ++_playerModeRequest;
    // A reference of its own, so the call can finish after the screen has gone.
    const std::shared_ptr<SystemUiMode> mode = _systemUiMode;
    try {
        QCoro::Task<> change = enter ? mode->enterImmersiveSticky() : mode->restoreEdgeToEdge();
        co_await std::move(change);
    } catch (const std::exception &e) {
        qCWarning(lcPlayer) << "system UI mode change failed:" << e.what();
    }
    if (enter && self && request == _playerModeRequest)
        _showBackOverlayTemporarily();
}

bool PlayerScreenState::_isCurrentRoute() const
{
    return _router->stack().size() == _stackDepth && _router->location() == _location;
}

void PlayerScreenState::_handleRouteChange()
{
    if (!_isCurrentRoute())
        _applyPlayerMode(false);
}

void PlayerScreenState::_handleTopReplaced(const RouteMatch &page)
{
    // Zapping: the player's own location becomes another channel's and the page stays. The location is this
    // player's from now on, even when the switch itself is refused (an exit under way still pops it).
    if (_router->stack().size() != _stackDepth || page.route != playerRoute)
        return;
    _location = page.location;
    _switchChannel(pathInt(page, QStringLiteral("channelId")));
}

// ---- channel switch -----------------------------------------------------------------------------------------------

void PlayerScreenState::_endChannelSession()
{
    // Both counters go up: the first abandons a player start, the second a start-up decision or a
    // retry that is still waiting.
    ++_initGeneration;
    ++_channelGeneration;
    _autoRetryTimer.cancel();
    _heartbeatTimer.cancel();
    _overlayHideTimer.cancel();
    _startupInterstitialTimer.cancel();
    _stopPlaybackSession();
    // _handlePlaybackState does not ask which channel a state belongs to, so the old subscription
    // has to go before the new channel's is made.
    _playbackSubscription.reset();
    _connectivitySubscription.reset();
}

// The router's replacement and the view's channel binding both land here: whichever comes second finds the
// channel switched already.
void PlayerScreenState::_switchChannel(qint64 channelId)
{
    if (channelId == 0 || channelId == _channelId)
        return;
    if (_isExiting) {
        qCDebug(lcPlayer) << "channel" << channelId << "ignored: the player is being left";
        return;
    }
    _endChannelSession();
    // The old picture stays until the new start disposes it, but nothing it reports is handled any more; a
    // start still under way is abandoned and never shown.
    if (_controller)
        QObject::disconnect(_controller.get(), nullptr, this, nullptr);
    // Only forgotten here, not disposed: the abandoned start still owns its player and disposes it
    // when it wakes up and finds its number outdated.
    _startingPlayer = nullptr;
    _channelId = channelId;
    _playbackState.reset();
    _playbackFlowStarted = false;
    _showStartupInterstitial = false;
    _currentStreamUrl.reset();
    _errorMessage.reset();
    _statusMessage.reset();
    _isRecovering = false;
    _isBuffering = true;
    _isOverlayVisible = true;
    _autoRetryAttempt = 0;
    // Emitted once the fields above describe the new channel, because directly connected slots run
    // inside the emit and may read content() or message().
    emit channelIdChanged();
    _rebuild();
    _preparePlaybackStartup();
    emit channelSwitched();
}

void PlayerScreenState::_handleOnline(bool online)
{
    if (!online) {
        // The picture and the session stay; a retry waits for the network.
        _autoRetryTimer.cancel();
        _overlayHideTimer.cancel();
        _isRecovering = true;
        _isBuffering = true;
        _isOverlayVisible = true;
        _statusMessage = _strings().internetConnectionLostWaitingReconnect();
        _rebuild();
        return;
    }
    // The loss handled above has set _isRecovering, so the network's return starts the stream
    // afresh. An online report with neither a recovery nor an error pending changes nothing.
    if (_isRecovering || _errorMessage)
        _retryPlayback(_strings().internetConnectionBackReconnecting());
}

void PlayerScreenState::_handleLifecycle(AppLifecycleState state)
{
    if (state == AppLifecycleState::Resumed) {
        _applyPlayerMode(true);
        if (_isRecovering)
            _retryPlayback(_strings().appResumedReconnecting());
    }
    // Tested after the retry above, which may already have given up the player.
    if (!_controller)
        return;
    if (state != AppLifecycleState::Resumed) {
        _resumeOnForeground = _controller->value().isPlaying;
        _setScreenAwake(false);
        logFailure(_controller->pause(), "pause");
        return;
    }
    // A video that was not playing when the app left the foreground is not started by its return.
    if (!_resumeOnForeground)
        return;
    _resumeOnForeground = false;
    logFailure(_controller->play(), "play");
    _syncScreenAwake(_controller->value());
    stabilizeAudioPlayback(_controller.get());
}

void PlayerScreenState::setPausedByUser(bool paused)
{
    if (!_controller)
        return;
    // The user's choice replaces what was noted when the app went to the background: a pause from
    // the media controls in the meantime is not undone on return.
    _resumeOnForeground = false;
    if (paused)
        logFailure(_controller->pause(), "pause");
    else
        logFailure(_controller->play(), "play");
}

void PlayerScreenState::togglePausedByUser()
{
    if (_controller)
        setPausedByUser(_controller->value().isPlaying);
}

// ---- pointer input ------------------------------------------------------------------------------------------------

void PlayerScreenState::handleSurfacePointerDown(QPointF position, int buttons, int deviceType)
{
    if (!_started || content() != Content::Video || deviceType != int(QInputDevice::DeviceType::Mouse)
        || !(buttons & Qt::LeftButton))
        return;
    const Milliseconds now = _clock->elapsed();
    // Each press is stored as it is compared, so one that comes too late or too far away becomes
    // the first of a possible new pair. Time and position are set and cleared together, which lets
    // the test below read the position once a time is known. A press exactly at either limit still
    // counts.
    const std::optional<Milliseconds> previousAt = std::exchange(_lastMousePressAt, now);
    const std::optional<QPointF> previousPosition = std::exchange(_lastMousePressPosition, position);
    if (!previousAt || now - *previousAt > doubleClickInterval
        || QLineF(*previousPosition, position).length() > doubleClickDistance)
        return;
    // A third press starts a new pair.
    _lastMousePressAt.reset();
    _lastMousePressPosition.reset();
    _container->read(desktopFullscreenToggleProvider)->toggle();
}

// ---- exit ---------------------------------------------------------------------------------------------------------

void PlayerScreenState::platformBackRequested()
{
    // _started is asked first, since _container is not set before the session starts and the gate
    // is read through it.
    if (_started && _container->read(tvBackPressGateProvider)->tryConsume())
        requestExit();
}

void PlayerScreenState::requestExit()
{
    if (!_started || _isExiting)
        return;
    // Set before the exit's first step, so that a repeated request is dropped and _switchChannel
    // refuses another channel while the page is leaving.
    _isExiting = true;
    logFailure(_showExitPlacementAndPop(), "leaving the player");
}

QCoro::Task<> PlayerScreenState::_showExitPlacementAndPop()
{
    const QPointer<PlayerScreenState> self(this);
    // Held back until _isExiting is cleared, then thrown on to logFailure, which the task runs in.
    std::exception_ptr failure;
    try {
        co_await _setScreenAwake(false);
        if (self)
            co_await _applyPlayerMode(false);
        if (self) {
            // False means that there was no page to return to or that the screen has gone; only in
            // the first case is the router sent home.
            const bool popped = co_await _popPlayerRoute();
            if (!popped && self)
                _router->go(QStringLiteral("/home"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared after success and failure alike, so an exit that failed can be asked for again.
    if (self)
        _isExiting = false;
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<bool> PlayerScreenState::_popPlayerRoute()
{
    const QPointer<PlayerScreenState> self(this);
    if (!_allowRoutePop) {
        _allowRoutePop = true;
        _rebuild();
        // The view has just been told that the pop is allowed; waiting for the frame's end lets it
        // take that in before the router acts.
        co_await FrameEnd(_page ? _page->window() : nullptr);
        if (!self)
            co_return false;
    }
    // Something else has taken the player off the top meanwhile: it is left already.
    if (!_isCurrentRoute())
        co_return true;
    if (_router->canPop()) {
        _router->pop();
        co_return true;
    }
    // Nothing lies below this page, so the permission is withdrawn again before the caller goes to
    // the home location.
    if (self && _allowRoutePop) {
        _allowRoutePop = false;
        _rebuild();
    }
    co_return false;
}

// ---- what the view shows ------------------------------------------------------------------------------------------

PlayerScreenState::Shown PlayerScreenState::_shown() const
{
    // The order of these tests is the priority of what is shown: the interstitial, the wait for
    // the address, a failed address, a player error, the picture, and last the preparation of the
    // player.
    if (_showStartupInterstitial)
        return {Content::Interstitial, {}};
    const auto loading = [this](const QString &fallback) {
        // A status text, such as the reason for a reconnection, takes the place of the general
        // loading text.
        return Shown{Content::Loading, _statusMessage.value_or(fallback)};
    };
    if (!_playbackFlowStarted || !_playbackState || isStillLoading(*_playbackState))
        return loading(_strings().requestingPlaybackUrl());
    const LoadState<PlaybackUrl> &state = *_playbackState;
    if (state.hasError()) {
        const QString text = _statusMessage.value_or(messageFor(state.error(), _strings()));
        return {_isRecovering ? Content::Recovering : Content::Error, text};
    }
    // Tested before the picture, because a player that has failed may still count as initialized.
    if (_errorMessage)
        return {Content::Error, *_errorMessage};
    // _isRecovering is not asked here, so when the network drops, the picture already on the
    // screen stays.
    if (_controller && _controller->value().isInitialized)
        return {Content::Video, {}};
    return loading(_strings().preparingLiveStream());
}

PlayerScreenState::Content PlayerScreenState::content() const
{
    // _shown takes its texts through _container, which is not set before the start, so until then
    // the answer is fixed.
    return _started ? _shown().content : Content::Loading;
}

QString PlayerScreenState::message() const
{
    return _started ? _shown().message : QString();
}

} // namespace kestrel
