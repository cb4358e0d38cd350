#pragma once

#include "channel_list_model.h"
#include "core/state/load_state_handle.h"
#include "core/state/scoped_object.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrel {

// A channel grid fed by channelsProvider for one category: the load state for the loading, error and retry
// panels, and the model of the loaded list (its value in the load state is the number of channels). The
// model keeps the last loaded list while the provider refreshes or fails, and marks the favorites of
// channelFavoritesProvider as they change. A screen that has its own list (the favorites) gives it in
// `channels` instead: the grid then shows it as it is, with no provider, load state or refresh.
class ChannelsListState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    // The category whose channels are shown; null (or anything but a whole number) means all channels.
    Q_PROPERTY(QVariant categoryId READ categoryId WRITE setCategoryId NOTIFY categoryIdChanged FINAL)
    // A ready list (a ChannelSearchIndex::Channels that is not null) shown in place of the provider's; null
    // or undefined follows the provider.
    Q_PROPERTY(QVariant channels READ channels WRITE setChannels NOTIFY channelsChanged FINAL)
    // Whether the list comes from the provider and can be fetched again; false for a given list.
    Q_PROPERTY(bool refreshable READ refreshable NOTIFY channelsChanged FINAL)
    // Null while a given list is shown.
    Q_PROPERTY(kestrel::LoadStateHandle *loadState READ loadState NOTIFY loadStateChanged FINAL)
    Q_PROPERTY(kestrel::ChannelListModel *model READ model CONSTANT FINAL)

public:
    explicit ChannelsListState(QObject *parent = nullptr);
    ~ChannelsListState() override;

    // Follows the provider in this container.
    void start(ProviderContainer &container) override;

    [[nodiscard]] QVariant categoryId() const;
    void setCategoryId(const QVariant &categoryId);
    [[nodiscard]] QVariant channels() const;
    void setChannels(const QVariant &channels);
    [[nodiscard]] bool refreshable() const { return !_given; }
    [[nodiscard]] LoadStateHandle *loadState() const { return _loadState; }
    [[nodiscard]] ChannelListModel *model() const { return _model; }

    // Pull-to-refresh: fetches this category's list again, keeping what is shown meanwhile, and reloads the
    // favorites. Retry refetches the list alone, through loadState.
    Q_INVOKABLE void refresh();
    // Adds the shown channel with this id to the favorites, or removes it; favoriteToggleFailed when the
    // change could not be made. The new flag reaches the model through the favorite ids.
    Q_INVOKABLE void toggleFavorite(qint64 channelId);
    // Records the channels shown now (after the search), in their order, as the list the player zaps
    // through: a card calls it as it opens its channel.
    Q_INVOKABLE void recordLineup() const;

signals:
    void categoryIdChanged();
    void channelsChanged();
    void loadStateChanged();
    void favoriteToggleFailed(qint64 channelId);

private:
    void follow();

    ProviderContainer *_container = nullptr;
    std::optional<qint64> _categoryId;
    ChannelSearchIndex::Channels _given;
    LoadStateHandle *_loadState = nullptr;
    std::optional<ProviderSubscription> _channels;
    std::optional<ProviderSubscription> _favoriteIds;
    // The model holds this category's list (loaded now or before a refresh).
    bool _hasList = false;
    ChannelListModel *_model;
};

} // namespace kestrel
