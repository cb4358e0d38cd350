#pragma once

#include "core/state/provider_container.h"
#include "core/state/scoped_object.h"
#include "core/time/clock.h"
#include "features/channels/presentation/channel_lineup.h"
#include "zap_channel_list_model.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace kestrel {

class AppRouter;

// Channel switching inside the player, one per player screen. The keys the screen passes on:
// - Channel Up, Page Up and Up go to the previous playable channel of the lineup, Channel Down, Page Down and
//   Down to the next, wrapping; Up and Down only while no overlay holds the focus (in the open list they
//   move its current row instead);
// - digits type a catalogue number (at most 4 digits); 1.5 s after the last one, or Enter, switches to it;
//   a number no playable channel has shows a note for 3 s and nothing else happens;
// - L switches back to the channel played before (Qt has no key of its own for a remote's last-channel
//   button, and its Android plug-in leaves KEYCODE_LAST_CHANNEL unmapped);
// - Enter opens the channel list on the playing channel; there Up and Down move, Enter switches and closes,
//   Back closes, and 5 s without a key closes it;
// - Back clears a typed number or closes the list; otherwise it is left to the player.
// A switch replaces the router's top location with the new channel's player, notes the channel played
// before in the lineup, and shows the banner of the playing channel for 3 s. The lineup is the list the
// player was opened from, or the whole catalogue when it does not hold the playing channel; numbers are
// positions in the catalogue, from 1.
class PlayerZapState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    // The channel playing, a whole number: the route's parameter. A new value from outside is a switch too.
    Q_PROPERTY(QVariant channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
    // Another overlay of the player holds the focus: Up and Down are its own, and Enter opens no list.
    Q_PROPERTY(bool overlayActive READ overlayActive WRITE setOverlayActive NOTIFY overlayActiveChanged FINAL)
    // The playing channel as the banner shows it; number 0 when the catalogue does not hold it.
    Q_PROPERTY(int channelNumber READ channelNumber NOTIFY playingChanged FINAL)
    Q_PROPERTY(QString channelName READ channelName NOTIFY playingChanged FINAL)
    Q_PROPERTY(QString channelLogoUrl READ channelLogoUrl NOTIFY playingChanged FINAL)
    Q_PROPERTY(bool bannerVisible READ bannerVisible NOTIFY bannerVisibleChanged FINAL)
    // The digits typed so far, as typed; empty when none.
    Q_PROPERTY(QString typedNumber READ typedNumber NOTIFY typedNumberChanged FINAL)
    // The note about a number without a channel; empty when none is shown.
    Q_PROPERTY(QString note READ note NOTIFY noteChanged FINAL)
    Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY panelChanged FINAL)
    Q_PROPERTY(int panelIndex READ panelIndex NOTIFY panelChanged FINAL)
    Q_PROPERTY(kestrel::ZapChannelListModel *panelModel READ panelModel CONSTANT FINAL)

public:
    static constexpr Milliseconds numberEntryTimeout{1'500};
    static constexpr Milliseconds noteDuration{3'000};
    static constexpr Milliseconds bannerDuration{3'000};
    static constexpr Milliseconds panelIdleTimeout{5'000};
    static constexpr int maxTypedDigits = 4;

    explicit PlayerZapState(QObject *parent = nullptr);
    ~PlayerZapState() override;

    // Follows the catalogue and switches through this container's router.
    void start(ProviderContainer &container) override;

    [[nodiscard]] QVariant channelId() const { return _channelId ? QVariant(*_channelId) : QVariant(); }
    void setChannelId(const QVariant &channelId);
    [[nodiscard]] bool overlayActive() const { return _overlayActive; }
    void setOverlayActive(bool active);
    [[nodiscard]] int channelNumber() const;
    [[nodiscard]] QString channelName() const;
    [[nodiscard]] QString channelLogoUrl() const;
    [[nodiscard]] bool bannerVisible() const { return _bannerVisible; }
    [[nodiscard]] QString typedNumber() const { return _typedNumber; }
    [[nodiscard]] QString note() const { return _note; }
    [[nodiscard]] bool panelOpen() const { return _panelOpen; }
    [[nodiscard]] int panelIndex() const { return _panelIndex; }
    [[nodiscard]] ZapChannelListModel *panelModel() const { return _panelModel; }

    // A key pressed on the player (a Qt::Key); true when it was used.
    Q_INVOKABLE bool handleKey(int key);
    // A tap on a row of the open list: switches to its channel.
    Q_INVOKABLE void activateRow(int row);
    // Switches to the next (step 1) or previous (step -1) playable channel of the lineup, wrapping; the media
    // controls' next and previous.
    void zapBy(int step);
    // Whether the lineup holds another playable channel to switch to.
    [[nodiscard]] bool canZap() const { return _zapTarget(1).has_value(); }

signals:
    void channelIdChanged();
    void overlayActiveChanged();
    void playingChanged();
    void bannerVisibleChanged();
    void typedNumberChanged();
    void noteChanged();
    void panelChanged();

private:
    [[nodiscard]] ChannelLineup::Channels _zapList() const;
    [[nodiscard]] const Channel *_playing() const;
    void _playingChannelChanged();
    [[nodiscard]] std::optional<qint64> _zapTarget(int step) const;
    void _typeDigit(int digit);
    void _commitNumber();
    void _clearNumber();
    void _showNote(QString note);
    void _openPanel();
    void _movePanel(int step);
    void _closePanel();
    void _keepPanelOpen();
    void _switchTo(qint64 channelId);
    void _showBanner();
    void _hideBanner();

    ProviderContainer *_container = nullptr;
    Clock *_clock = nullptr;
    std::shared_ptr<AppRouter> _router;
    std::shared_ptr<ChannelLineup> _lineup;
    std::optional<ProviderSubscription> _catalogueSubscription;
    ChannelLineup::Channels _catalogue;
    // Channel id to catalogue number, from 1.
    std::shared_ptr<const QHash<qint64, int>> _numbers;
    std::optional<qint64> _channelId;
    bool _overlayActive = false;
    QString _typedNumber;
    QString _note;
    bool _bannerVisible = false;
    bool _panelOpen = false;
    int _panelIndex = 0;
    TimerHandle _numberTimer;
    TimerHandle _noteTimer;
    TimerHandle _bannerTimer;
    TimerHandle _panelTimer;
    ZapChannelListModel *_panelModel;
};

} // namespace kestrel
