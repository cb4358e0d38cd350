/*
 * Holds the home screen's search text and category choice, and turns a refresh into provider
 * invalidations. The setters signal only real changes and fetch nothing themselves. refresh needs
 * the container that start stored and does nothing before that.
 */
#include "home_screen_state.h"

#include "core/ads/revive_ads_service.h"
#include "features/channels/presentation/channels_providers.h"

namespace kestrel {

HomeScreenState::HomeScreenState(QObject *parent) : ScopedObject(parent) {}

void HomeScreenState::setQuery(const QString &query)
{
    if (query == _query)
        return;
    _query = query;
    emit queryChanged();
}

QVariant HomeScreenState::selectedCategoryId() const
{
    return categoryKeyToQml(_selectedCategoryId);
}

void HomeScreenState::setSelectedCategoryId(const QVariant &categoryId)
{
    // Compared as keys, so a value that reads as null signals nothing when all channels are
    // already selected.
    const std::optional<qint64> key = categoryKeyFromQml(categoryId);
    if (key == _selectedCategoryId)
        return;
    _selectedCategoryId = key;
    emit selectedCategoryIdChanged();
}

void HomeScreenState::refresh()
{
    if (!_container)
        return;
    _container->invalidate(categoriesProvider);
    _container->invalidate(channelsProvider(_selectedCategoryId));
    // The controller's refresh never fails: a failure stays in its state and polling goes on.
    [[maybe_unused]] auto adsRefresh = _container->notifier(reviveAdsControllerProvider).refresh(true);
}

} // namespace kestrel
