#pragma once

#include "core/localization/app_strings.h"
#include "core/platform/app_lifecycle.h"
#include "core/platform/video/video_player.h"
#include "core/state/load_state.h"
#include "core/state/property_changes.h"
#include "core/state/provider_container.h"
#include "core/state/scoped_object.h"
#include "core/storage/app_view_mode.h"
#include "core/time/clock.h"
#include "core/widgets/platform_back_target.h"
#include "features/channels/domain/models/playback_url.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace kestrel {

class AppRouter;
class ChannelRepository;
struct RouteMatch;
class ScreenWakeLock;
class SystemUiMode;

// The session behind the player screen: decides on the start-up interstitial, follows the channel's playback
// address, starts and replaces the video player, retries failures with a back-off of 2, 5, 10, 20, then 30 s,
// waits for the network when it is lost, pauses while the application is away, reports the session to the
// backend every 15 s, keeps the screen awake on phones while video plays, hides the back button 3 s after
// playback is healthy, and leaves the player through the back-press gate.
//
// Zapping replaces the player's location (same stack depth, another channel): the page is kept and the
// session switches channel in place. The old channel's session ends (its "stopped" report goes out first,
// nothing of it runs on), then the new channel goes through the whole sequence of a fresh screen. The old
// picture stays under the panels until the new start disposes it (or the new channel's interstitial shows).
//
// "The screen is still there" is this object being alive: every step after an await checks a QPointer to it.
// Its destruction is the screen's disposal: it still sends the "stopped" report of the session, after the
// screen is gone.
class PlayerScreenState : public kestrel::ScopedObject, public PlatformBackTarget
{
    Q_OBJECT
    QML_ELEMENT
    // The channel played, a whole number (the route's parameter). In QML the session starts once the
    // element is complete and the channel is known; a later channel switches the session in place.
    Q_PROPERTY(QVariant channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
    // The player's page: where focus, the window and the platform's back requests are looked up.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged FINAL)
    // What fills the screen, and its text for the panels.
    Q_PROPERTY(Content content READ content NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
    // The running video (for the Video content), its spinner and its caption (empty for none).
    Q_PROPERTY(kestrel::VideoPlayer *player READ player NOTIFY playerChanged FINAL)
    // What the video surface draws: the running video, or the one being started (libmpv opens a stream only
    // once a surface has made its render context, so the surface lies under the panels during a start).
    Q_PROPERTY(kestrel::VideoPlayer *surfacePlayer READ surfacePlayer NOTIFY surfacePlayerChanged FINAL)
    Q_PROPERTY(bool showSpinner READ showSpinner NOTIFY showSpinnerChanged FINAL)
    Q_PROPERTY(QString caption READ caption NOTIFY captionChanged FINAL)
    // The back button: always while playback is not healthy, else until 3 s after the last tap or start.
    Q_PROPERTY(bool backOverlayVisible READ backOverlayVisible NOTIFY backOverlayVisibleChanged FINAL)
    // Whether the player's route may be popped now: only while an accepted exit pops it.
    Q_PROPERTY(bool allowRoutePop READ allowRoutePop NOTIFY allowRoutePopChanged FINAL)

public:
    enum class Content {
        Interstitial, // the start-up poster instead of the player
        Loading, // spinner and message: requesting the address or preparing the stream
        Recovering, // spinner and message: a recovery is under way
        Error, // error icon and message: a final failure, or a failure not being recovered
        Video, // the running video
    };
    Q_ENUM(Content)

    static constexpr Milliseconds interstitialDuration{9'000};
    static constexpr Milliseconds heartbeatInterval{15'000};
    static constexpr Milliseconds overlayHideDelay{3'000};
    static constexpr Milliseconds doubleClickInterval{500};
    static constexpr double doubleClickDistance = 24.0;

    explicit PlayerScreenState(QObject *parent = nullptr);
    ~PlayerScreenState() override;

    // Starts the session with this container's providers once the channel is known: nothing is asked for a
    // channel nobody chose.
    void start(ProviderContainer &container) override;

    // Automatic retries wait 2, 5, 10, 20, then 30 s; attempt counts the retries since the last good start.
    [[nodiscard]] static Milliseconds autoRetryDelay(int attempt);
    // The texts of failures, in the language of strings. The video back end's own words choose among them
    // but are never shown: the failure's kind is worded by the catalogue.
    [[nodiscard]] static bool looksLikeUnsupportedCodec(const QString &text);
    [[nodiscard]] static QString playbackErrorMessage(const VideoPlayerValue &value, const AppStrings &strings);
    [[nodiscard]] static QString playerInitializationMessage(const std::exception_ptr &error,
                                                             const QString &streamAddress, const AppStrings &strings);
    [[nodiscard]] static QString messageFor(const std::exception_ptr &error, const AppStrings &strings);

    [[nodiscard]] QVariant channelId() const { return _channelId; }
    void setChannelId(const QVariant &channelId);
    [[nodiscard]] QQuickItem *page() const { return _page; }
    void setPage(QQuickItem *page);
    [[nodiscard]] Content content() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] VideoPlayer *player() const { return _controller.get(); }
    [[nodiscard]] VideoPlayer *surfacePlayer() const
    {
        return _controller ? _controller.get() : _startingPlayer.data();
    }
    [[nodiscard]] bool showSpinner() const { return _isBuffering; }
    [[nodiscard]] QString caption() const { return _statusMessage.value_or(QString()); }
    [[nodiscard]] bool backOverlayVisible() const { return !_canAutoHideOverlay() || _isOverlayVisible; }
    [[nodiscard]] bool allowRoutePop() const { return _allowRoutePop; }

    // A tap anywhere on the page: shows the back button for another 3 s.
    Q_INVOKABLE void handleSurfaceTap();
    // A pointer press on the video (ignored while a panel covers it): two presses of the primary mouse button within
    // 500 ms and 24 px toggle the desktop window's full screen. deviceType and buttons as Qt reports them
    // (QInputDevice::DeviceType, Qt::MouseButtons).
    Q_INVOKABLE void handleSurfacePointerDown(QPointF position, int buttons, int deviceType);
    // Leaves the player: the back button calls it directly, the back keys after the back-press gate.
    Q_INVOKABLE void requestExit();
    // The desktop's media controls pausing or resuming the running video (nothing while none runs).
    void setPausedByUser(bool paused);
    // Space on the player and the media controls' play-pause: pauses the running video when it plays, else
    // resumes it (nothing while none runs).
    Q_INVOKABLE void togglePausedByUser();

    // PlatformBackTarget: the platform's back goes through the back-press gate, then leaves.
    [[nodiscard]] QQuickItem *backFrame() const override { return _page; }
    void platformBackRequested() override;

signals:
    void channelIdChanged();
    void pageChanged();
    void contentChanged();
    void messageChanged();
    void playerChanged();
    void surfacePlayerChanged();
    void showSpinnerChanged();
    void captionChanged();
    void backOverlayVisibleChanged();
    void allowRoutePopChanged();
    // The session has begun playing another channel (channelId tells which).
    void channelSwitched();

private:
    // ... the session's steps, in the order they appear in the source.
    QCoro::Task<> _preparePlaybackStartup();
    void _startPlaybackFlow();
    void _handlePlaybackState(const LoadState<PlaybackUrl> &state);
    void _handleOnline(bool online);
    QCoro::Task<> _initializePlayer(PlaybackUrl playbackUrl);
    void _handleVideoValue();
    void _handleRecoverablePlayerError(const QString &message);
    void _scheduleAutoRetry(const QString &message);
    QCoro::Task<> _retryPlayback(QString reason);
    void _startPlaybackSessionHeartbeat(const std::optional<QString> &sessionId);
    QCoro::Task<> _stopPlaybackSession();
    void _syncScreenAwake(const VideoPlayerValue &value);
    QCoro::Task<> _setScreenAwake(bool enabled);
    [[nodiscard]] bool _canAutoHideOverlay() const;
    void _scheduleOverlayHide();
    void _showBackOverlayTemporarily();
    QCoro::Task<> _applyPlayerMode(bool enter);
    void _handleLifecycle(AppLifecycleState state);
    [[nodiscard]] bool _isCurrentRoute() const;
    void _handleRouteChange();
    void _handleTopReplaced(const RouteMatch &page);
    // Ends the current channel's session: its steps stop at their next check, its timers and subscriptions
    // go, and its "stopped" report goes out.
    void _endChannelSession();
    void _switchChannel(qint64 channelId);
    QCoro::Task<> _showExitPlacementAndPop();
    QCoro::Task<bool> _popPlayerRoute();
    // Takes the video player out of use: detaches it from the value handling and disposes it.
    QCoro::Task<> _disposeController();

    struct Shown
    {
        Content content;
        QString message;
    };
    [[nodiscard]] Shown _shown() const;
    [[nodiscard]] AppStrings _strings() const;
    [[nodiscard]] AppViewMode _viewMode() const;
    // Notifies what the view shows that has changed since the last call.
    void _rebuild() { _shownChanges.publish(); }

    void _startSession();

    ProviderContainer *_pendingContainer = nullptr; // the scope's, until the channel is known
    ProviderContainer *_container = nullptr;
    Clock *_clock = nullptr;
    std::shared_ptr<AppRouter> _router;
    std::shared_ptr<ChannelRepository> _channelRepository;
    std::shared_ptr<ScreenWakeLock> _wakeLock;
    std::shared_ptr<SystemUiMode> _systemUiMode;
    std::shared_ptr<AppLifecycle> _lifecycle;
    QMetaObject::Connection _lifecycleConnection;
    QMetaObject::Connection _routeConnection;
    QMetaObject::Connection _topReplacedConnection;
    QPointer<QQuickItem> _page;
    qint64 _channelId = 0;
    QString _location; // the router's location of this player, and the depth of the page stack with it on top
    std::size_t _stackDepth = 0;
    bool _started = false;

    std::unique_ptr<VideoPlayer> _controller;
    QPointer<VideoPlayer> _startingPlayer; // the player of the newest start still under way
    std::optional<ProviderSubscription> _playbackSubscription;
    std::optional<ProviderSubscription> _connectivitySubscription;
    std::optional<LoadState<PlaybackUrl>> _playbackState; // the latest delivered state, for the view
    TimerHandle _autoRetryTimer;
    TimerHandle _heartbeatTimer;
    TimerHandle _overlayHideTimer;
    TimerHandle _startupInterstitialTimer;
    std::optional<QString> _currentStreamUrl;
    std::optional<QString> _playbackSessionId;
    std::optional<QString> _errorMessage;
    std::optional<QString> _statusMessage;
    int _autoRetryAttempt = 0;
    int _initGeneration = 0;
    int _channelGeneration = 0; // counts channel switches: a step of an earlier channel stops after its await
    bool _isBuffering = false;
    bool _isRecovering = false;
    bool _resumeOnForeground = false;
    bool _isOverlayVisible = true;
    bool _allowRoutePop = false;
    bool _isExiting = false;
    bool _screenAwake = false;
    bool _playbackFlowStarted = false;
    bool _showStartupInterstitial = false;
    int _playerModeRequest = 0;
    std::optional<Milliseconds> _lastMousePressAt;
    std::optional<QPointF> _lastMousePressPosition;
    PropertyChanges _shownChanges{*this,
                                  {"content", "message", "player", "surfacePlayer", "showSpinner", "caption",
                                   "backOverlayVisible", "allowRoutePop"}};
};

} // namespace kestrel
