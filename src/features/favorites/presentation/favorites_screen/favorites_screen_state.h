#pragma once

#include "core/state/load_state_handle.h"
#include "core/state/scoped_object.h"
#include "features/channels/presentation/channel_search_index.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrel {

// The favorites as their screen shows them, fed by favoritesControllerProvider: the load state for the
// loading, error and retry panels (its value is the number of favorites; retry reads the stored list again,
// keeping the shown list meanwhile), and the list itself in the controller's order for the channel grid. The
// list follows every change of the controller's list at once (a toggle from a card) and stays as it was while
// the controller reloads or after a failed reload.
class FavoritesScreenState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kestrel::LoadStateHandle *loadState READ loadState NOTIFY loadStateChanged FINAL)
    // The ChannelSearchIndex::Channels that ChannelsList takes as its given list; null before the first list.
    Q_PROPERTY(QVariant channels READ channels NOTIFY channelsChanged FINAL)

public:
    explicit FavoritesScreenState(QObject *parent = nullptr);
    ~FavoritesScreenState() override;

    // Follows the controller in this container.
    void start(ProviderContainer &container) override;

    [[nodiscard]] LoadStateHandle *loadState() const { return _loadState; }
    [[nodiscard]] QVariant channels() const;

signals:
    void loadStateChanged();
    void channelsChanged();

private:
    std::optional<ProviderSubscription> _favorites;
    ChannelSearchIndex::Channels _channels;
    LoadStateHandle *_loadState = nullptr;
};

} // namespace kestrel
