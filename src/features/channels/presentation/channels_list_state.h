#pragma once

#include "channel_list_model.h"
#include "core/state/load_state_handle.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrel {

// A channel grid fed by channelsProvider for one category: the load state for the loading, error and retry
// panels, and the model of the loaded list (its value in the load state is the number of channels). The
// model keeps the last loaded list while the provider refreshes or fails, and marks the favorites of
// favoriteChannelIdsProvider as they change.
class ChannelsListState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The category whose channels are shown; null (or anything but a whole number) means all channels.
    Q_PROPERTY(QVariant categoryId READ categoryId WRITE setCategoryId NOTIFY categoryIdChanged FINAL)
    Q_PROPERTY(kestrel::LoadStateHandle *loadState READ loadState NOTIFY loadStateChanged FINAL)
    Q_PROPERTY(kestrel::ChannelListModel *model READ model CONSTANT FINAL)

public:
    explicit ChannelsListState(QObject *parent = nullptr);
    ~ChannelsListState() override;

    // Follows the provider in this container; QML calls it through componentComplete.
    void start(ProviderContainer &container);

    [[nodiscard]] QVariant categoryId() const;
    void setCategoryId(const QVariant &categoryId);
    [[nodiscard]] LoadStateHandle *loadState() const { return _loadState; }
    [[nodiscard]] ChannelListModel *model() const { return _model; }

    // Pull-to-refresh: fetches this category's list again, keeping what is shown meanwhile, and reloads the
    // favorites. Retry refetches the list alone, through loadState.
    Q_INVOKABLE void refresh();
    // Adds the shown channel with this id to the favorites, or removes it; favoriteToggleFailed when the
    // change could not be made. The new flag reaches the model through the favorite ids.
    Q_INVOKABLE void toggleFavorite(qint64 channelId);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void categoryIdChanged();
    void loadStateChanged();
    void favoriteToggleFailed(qint64 channelId);

private:
    void follow();

    ProviderContainer *_container = nullptr;
    std::optional<qint64> _categoryId;
    LoadStateHandle *_loadState = nullptr;
    std::optional<ProviderSubscription> _channels;
    std::optional<ProviderSubscription> _favoriteIds;
    // The model holds this category's list (loaded now or before a refresh).
    bool _hasList = false;
    ChannelListModel *_model;
};

} // namespace kestrel
