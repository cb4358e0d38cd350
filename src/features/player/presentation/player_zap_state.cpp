/*
 * Turns keys on a running player into channel switches, and drives the banner, typed number, note
 * and channel list that go with them. Keys do nothing until start has supplied the clock, router
 * and lineup; from then on the catalogue subscription keeps the channels and their numbers
 * current. handleKey leads to zapping, number entry or the panel, and each of these ends in
 * _switchTo, which stores the id, announces it and replaces the route. An id set from outside goes
 * through setChannelId instead, but shares _playingChannelChanged, so the lineup and the panel
 * model learn of both kinds of switch.
 */
#include "player_zap_state.h"

#include "core/localization/app_strings.h"
#include "core/router/app_router.h"
#include "core/storage/app_language_controller.h"
#include "features/channels/presentation/channels_providers.h"

#include <algorithm>

namespace kestrel {

namespace {

enum class KeyAction { None, Previous, Next, Up, Down, Digit, Confirm, Back, LastChannel };

KeyAction actionOf(int key)
{
    switch (key) {
    case Qt::Key_ChannelUp:
    case Qt::Key_PageUp:
        return KeyAction::Previous;
    case Qt::Key_ChannelDown:
    case Qt::Key_PageDown:
        return KeyAction::Next;
    case Qt::Key_Up:
        return KeyAction::Up;
    case Qt::Key_Down:
        return KeyAction::Down;
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Select:
        return KeyAction::Confirm;
    case Qt::Key_Escape:
    case Qt::Key_Back:
    case Qt::Key_Backspace:
        return KeyAction::Back;
    case Qt::Key_L:
        return KeyAction::LastChannel;
    default:
        return key >= Qt::Key_0 && key <= Qt::Key_9 ? KeyAction::Digit : KeyAction::None;
    }
}

} // namespace

PlayerZapState::PlayerZapState(QObject *parent) : ScopedObject(parent), _panelModel(new ZapChannelListModel(this)) {}

PlayerZapState::~PlayerZapState() = default;

void PlayerZapState::start(ProviderContainer &container)
{
    using State = LoadState<std::vector<Channel>>;
    _container = &container;
    _clock = &container.clock();
    _router = container.read(appRouterProvider);
    // The id may have been set before start, when there was no lineup to tell, so it is passed on
    // here.
    _lineup = container.read(channelLineupProvider);
    if (_channelId)
        _lineup->notePlaying(*_channelId);
    // The first value is taken whatever the load status, so a list that is already there shows at
    // once. Later states replace it only with status Data, which keeps a reload in progress or a
    // failed one from renumbering the same channels.
    _catalogueSubscription = container.listen(
        channelsProvider(std::nullopt),
        [this](const State &state) {
            // Numbered once per loaded list, not on each change of the state around it.
            if (!state.hasValue() || (_catalogue && state.status() != State::Status::Data))
                return;
            _catalogue = std::make_shared<const std::vector<Channel>>(state.value());
            auto numbers = std::make_shared<QHash<qint64, int>>();
            numbers->reserve(qsizetype(_catalogue->size()));
            for (std::size_t i = 0; i < _catalogue->size(); ++i)
                numbers->emplace((*_catalogue)[i].id(), int(i) + 1);
            _numbers = std::move(numbers);
            emit playingChanged();
        },
        true);
}

void PlayerZapState::setChannelId(const QVariant &channelId)
{
    // An unset or non-numeric value leaves the playing channel as it is. So does the id already
    // stored, which ends the round trip when the route replaced by _switchTo hands its own id
    // back.
    bool isNumber = false;
    const qint64 id = channelId.toLongLong(&isNumber);
    if (!isNumber || _channelId == id)
        return;
    // The first id is the player opening, not a switch, and shows no banner. This must be read
    // before the id is stored.
    const bool isSwitch = _channelId.has_value();
    _channelId = id;
    _playingChannelChanged();
    // A switch made elsewhere (another control, a rebuilt route) shows the banner as one made here does.
    if (isSwitch && _clock)
        _showBanner();
}

void PlayerZapState::setOverlayActive(bool active)
{
    if (active == _overlayActive)
        return;
    _overlayActive = active;
    emit overlayActiveChanged();
}

// The result points into a shared list, not to a copy: use it at once and don't keep it across a
// catalogue update.
const Channel *PlayerZapState::_playing() const
{
    if (!_channelId)
        return nullptr;
    // The catalogue's record first; the recorded list's while the catalogue is not there or lacks it.
    for (const ChannelLineup::Channels &list : {_catalogue, _lineup ? _lineup->recorded() : nullptr}) {
        if (!list)
            continue;
        const auto it = std::ranges::find(*list, *_channelId, &Channel::id);
        if (it != list->end())
            return &*it;
    }
    return nullptr;
}

int PlayerZapState::channelNumber() const
{
    // QHash::value gives 0 for an id it does not hold, the same answer as without a catalogue.
    return _channelId && _numbers ? _numbers->value(*_channelId) : 0;
}

QString PlayerZapState::channelName() const
{
    const Channel *channel = _playing();
    return channel ? channel->name() : QString();
}

QString PlayerZapState::channelLogoUrl() const
{
    const Channel *channel = _playing();
    return channel ? channel->logoUrl().value_or(QString()) : QString();
}

ChannelLineup::Channels PlayerZapState::_zapList() const
{
    return _lineup && _channelId ? _lineup->listFor(*_channelId, _catalogue) : nullptr;
}

bool PlayerZapState::handleKey(int key)
{
    if (!_container || !_channelId)
        return false;
    // Digits and unused keys don't prolong the open list, so it can time out while a number is
    // being typed.
    const KeyAction action = actionOf(key);
    if (_panelOpen && action != KeyAction::Digit && action != KeyAction::None)
        _keepPanelOpen();
    switch (action) {
    case KeyAction::None:
        return false;
    case KeyAction::Previous:
    case KeyAction::Next:
    case KeyAction::Up:
    case KeyAction::Down: {
        const bool arrow = action == KeyAction::Up || action == KeyAction::Down;
        const int step = action == KeyAction::Previous || action == KeyAction::Up ? -1 : 1;
        if (_panelOpen)
            _movePanel(step);
        else if (arrow && _overlayActive)
            return false;
        else
            zapBy(step);
        // The key counts as used even when the zap finds no target or the panel is already at its
        // end.
        return true;
    }
    case KeyAction::Digit:
        _typeDigit(key - Qt::Key_0);
        return true;
    // A typed number comes before the open list, here and for Back: with both present, the first
    // press deals with the number. Committing a playable number closes the list too, through
    // _switchTo.
    case KeyAction::Confirm:
        if (!_typedNumber.isEmpty())
            _commitNumber();
        else if (_panelOpen)
            activateRow(_panelIndex);
        else if (_overlayActive)
            return false;
        else
            _openPanel();
        return true;
    case KeyAction::Back:
        if (!_typedNumber.isEmpty())
            _clearNumber();
        else if (_panelOpen)
            _closePanel();
        else
            return false;
        return true;
    case KeyAction::LastChannel: {
        const auto previous = _lineup->previousChannelId();
        if (!previous)
            return false;
        _switchTo(*previous);
        return true;
    }
    }
    return false;
}

// Looks for the nearest playable channel in the direction of step, passing over the others. There
// is none without a lineup, when the list lacks the playing channel, or when no other channel is
// playable.
std::optional<qint64> PlayerZapState::_zapTarget(int step) const
{
    const auto list = _zapList();
    if (!list)
        return std::nullopt;
    const auto current = std::ranges::find(*list, *_channelId, &Channel::id);
    if (current == list->end())
        return std::nullopt;
    const auto size = std::ptrdiff_t(list->size());
    const std::ptrdiff_t from = current - list->begin();
    // Starting at 1 and stopping before size visits the other rows once and never the current one.
    // The remainder of a negative number is negative in C++, hence the added size: from row 0 of 5
    // with step -1, -1 % 5 + 5 gives row 4.
    for (std::ptrdiff_t i = 1; i < size; ++i) {
        const Channel &candidate = (*list)[std::size_t(((from + step * i) % size + size) % size)];
        if (candidate.isPlayable())
            return candidate.id();
    }
    return std::nullopt;
}

void PlayerZapState::zapBy(int step)
{
    if (const auto target = _zapTarget(step))
        _switchTo(*target);
}

void PlayerZapState::_typeDigit(int digit)
{
    // A digit past the fourth is dropped, but still counts as typing.
    if (_typedNumber.size() < maxTypedDigits) {
        _typedNumber += QString::number(digit);
        emit typedNumberChanged();
    }
    // Each digit starts the wait anew, so 1, 2 typed within the timeout commit as 12.
    _numberTimer = _clock->singleShot(numberEntryTimeout, this, [this]() { _commitNumber(); });
}

void PlayerZapState::_commitNumber()
{
    // Read before _clearNumber empties the text. Leading zeros don't matter: 007 is number 7, at
    // index 6. Number 0 is outside the range and gets the note.
    const int number = _typedNumber.toInt();
    _clearNumber();
    const bool known = _catalogue && number >= 1 && number <= int(_catalogue->size());
    const Channel *channel = known ? &(*_catalogue)[std::size_t(number - 1)] : nullptr;
    if (!channel || !channel->isPlayable()) {
        _showNote(AppStrings::fromLanguage(_container->read(resolvedAppLanguageProvider)).noChannelNumber(number));
        return;
    }
    _switchTo(channel->id());
}

void PlayerZapState::_clearNumber()
{
    _numberTimer.cancel();
    if (_typedNumber.isEmpty())
        return;
    _typedNumber.clear();
    emit typedNumberChanged();
}

void PlayerZapState::_showNote(QString note)
{
    _note = std::move(note);
    emit noteChanged();
    _noteTimer = _clock->singleShot(noteDuration, this, [this]() {
        _note.clear();
        emit noteChanged();
    });
}

void PlayerZapState::_openPanel()
{
    const auto list = _zapList();
    if (!list || list->empty())
        return;
    // The model keeps the list it is given here until the next opening, so a catalogue loaded
    // meanwhile does not shift the rows under the user.
    _panelModel->setChannels(list, _numbers);
    _panelModel->setPlayingChannelId(*_channelId);
    // Without a row for the playing channel the panel starts at the top.
    _panelIndex = std::max(0, _panelModel->rowOf(*_channelId));
    _panelOpen = true;
    _keepPanelOpen();
    emit panelChanged();
}

void PlayerZapState::_movePanel(int step)
{
    // Stops at both ends, unlike zapBy, and also halts on channels that can't be played. An empty
    // list never opens the panel, so the upper bound does not fall below 0.
    const int index = std::clamp(_panelIndex + step, 0, _panelModel->rowCount() - 1);
    if (index == _panelIndex)
        return;
    _panelIndex = index;
    emit panelChanged();
}

void PlayerZapState::_keepPanelOpen()
{
    _panelTimer = _clock->singleShot(panelIdleTimeout, this, [this]() { _closePanel(); });
}

void PlayerZapState::_closePanel()
{
    _panelTimer.cancel();
    if (!_panelOpen)
        return;
    _panelOpen = false;
    emit panelChanged();
}

void PlayerZapState::activateRow(int row)
{
    if (!_panelOpen || row < 0 || row >= _panelModel->rowCount())
        return;
    // Taken from the model's list, not from the catalogue, because row counts positions in what is
    // shown. A row that can't be played is ignored and the panel stays open.
    const Channel &channel = (*_panelModel->channels())[std::size_t(row)];
    if (!channel.isPlayable())
        return;
    _closePanel();
    _switchTo(channel.id());
}

void PlayerZapState::_switchTo(qint64 channelId)
{
    // Done before the comparison, so choosing the channel already playing still clears the number
    // and closes the list.
    _clearNumber();
    _closePanel();
    if (channelId == _channelId)
        return;
    // Stored before the route is replaced, so that setChannelId sees no change if the new route
    // passes the same id.
    _channelId = channelId;
    _playingChannelChanged();
    _router->replaceTop(QStringLiteral("/player/") + QString::number(channelId));
    _showBanner();
}

void PlayerZapState::_playingChannelChanged()
{
    // Needs _channelId to be set. Before start there is no lineup yet.
    if (_lineup)
        _lineup->notePlaying(*_channelId);
    _panelModel->setPlayingChannelId(*_channelId);
    emit channelIdChanged();
    emit playingChanged();
}

void PlayerZapState::_showBanner()
{
    // A further switch while the banner is up only renews its time; the signal is sent just when
    // it appears.
    _bannerTimer = _clock->singleShot(bannerDuration, this, [this]() { _hideBanner(); });
    if (!_bannerVisible) {
        _bannerVisible = true;
        emit bannerVisibleChanged();
    }
}

void PlayerZapState::_hideBanner()
{
    _bannerVisible = false;
    emit bannerVisibleChanged();
}

} // namespace kestrel
