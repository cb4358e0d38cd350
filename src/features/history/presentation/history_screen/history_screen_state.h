#pragma once

#include "core/state/load_state_handle.h"
#include "core/state/scoped_object.h"
#include "watch_history_list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace kestrel {

class AppRouter;
class ChannelLineup;

// The watch history as its screen shows it, fed by watchHistoryProvider: the load state for the loading,
// error and retry panels (its value is the number of entries), and the model of the loaded list, which takes
// every new list (a recording made while the screen is open invalidates the provider) and keeps the last one
// while the provider reloads or fails. Also leaves the page on the remote's back key in TV form.
class HistoryScreenState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kestrel::LoadStateHandle *loadState READ loadState NOTIFY loadStateChanged FINAL)
    Q_PROPERTY(kestrel::WatchHistoryListModel *model READ model CONSTANT FINAL)

public:
    explicit HistoryScreenState(QObject *parent = nullptr);
    ~HistoryScreenState() override;

    // Follows the provider in this container and leaves through its router.
    void start(ProviderContainer &container) override;

    [[nodiscard]] LoadStateHandle *loadState() const { return _loadState; }
    [[nodiscard]] WatchHistoryListModel *model() const { return _model; }

    // A TV back press already granted by the back-press gate: pops this page to the one it was pushed
    // from, or goes home when it is the only location. Once the page has asked to leave, further requests
    // are dropped: it is on its way out.
    Q_INVOKABLE void requestTvBack();
    // Records the channels of the history, each once, newest first, as the list the player zaps through: a
    // row calls it as it opens its channel.
    Q_INVOKABLE void recordLineup() const;

signals:
    void loadStateChanged();

private:
    std::optional<ProviderSubscription> _history;
    std::shared_ptr<AppRouter> _router;
    std::shared_ptr<ChannelLineup> _lineup;
    // The model holds a loaded list (now or before a reload).
    bool _hasList = false;
    bool _isLeaving = false;
    WatchHistoryListModel *_model;
    LoadStateHandle *_loadState = nullptr;
};

} // namespace kestrel
