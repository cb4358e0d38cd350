#include "history_screen_state.h"

#include "core/router/app_router.h"
#include "features/channels/presentation/channels_providers.h"
#include "features/history/presentation/history_providers.h"

#include <QSet>

namespace kestrel {

HistoryScreenState::HistoryScreenState(QObject *parent) : ScopedObject(parent), _model(new WatchHistoryListModel(this))
{}

HistoryScreenState::~HistoryScreenState() = default;

void HistoryScreenState::start(ProviderContainer &container)
{
    using State = LoadState<std::vector<WatchHistoryEntry>>;
    _router = container.read(appRouterProvider);
    _lineup = container.read(channelLineupProvider);
    // The model listens before the load state, so that a screen that sees the data status finds the list
    // already in it.
    _history = container.listen(
        watchHistoryProvider,
        [this](const State &state) {
            // Copied once per loaded value, not on each change of the state around it.
            if (state.hasValue() && (!_hasList || state.status() == State::Status::Data)) {
                _model->setEntries(state.value());
                _hasList = true;
            }
        },
        true);

    delete _loadState;
    _loadState = LoadStateHandle::follow(
        container, watchHistoryProvider,
        [](const std::vector<WatchHistoryEntry> &entries) { return QVariant(qsizetype(entries.size())); }, this);
    emit loadStateChanged();
}

void HistoryScreenState::requestTvBack()
{
    // The router's pop takes the page off the stack at once and nothing can refuse it, so leaving needs no
    // wait; the flag stays set while the page animates out.
    if (!_router || _isLeaving)
        return;
    _isLeaving = true;
    _router->popOrGo(QStringLiteral("/home"));
}

void HistoryScreenState::recordLineup() const
{
    if (!_lineup)
        return;
    std::vector<Channel> channels;
    QSet<qint64> seen;
    for (const WatchHistoryEntry &entry : _model->entries()) {
        if (!seen.contains(entry.channel().id())) {
            seen.insert(entry.channel().id());
            channels.push_back(entry.channel());
        }
    }
    _lineup->record(std::make_shared<const std::vector<Channel>>(std::move(channels)));
}

} // namespace kestrel
