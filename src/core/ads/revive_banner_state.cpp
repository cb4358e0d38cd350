/*
 * Combines the slot, the ads configuration and the view component into the properties of one
 * banner place. A new slot or configuration runs _update, which derives the values anew and then
 * publishes them; a new component only publishes. The view is announced for remaking only when
 * something it was made for differs.
 */
#include "revive_banner_state.h"

#include "ad_visibility_rules.h"
#include "revive_ads_service.h"

#include <QUrlQuery>

namespace kestrel {

const Provider<QUrl> reviveBannerViewBuilderProvider([](const Ref &) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Kestrel/Ads/ReviveSlotWebView.qml"));
});

std::optional<QUrl> reviveSlotPageUrl(const QString &slotUrl, qint64 configVersion)
{
    QUrl url(slotUrl, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    // Built from nothing, so the old query is dropped: with version 7, "a=1&b=2" becomes "v=7".
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QString::number(configVersion));
    url.setQuery(query);
    return url;
}

ReviveBannerState::ReviveBannerState(QObject *parent) : ScopedObject(parent, Start::whenScoped)
{
    _changes.record();
}

void ReviveBannerState::start(ProviderContainer &container)
{
    // The builder first: the first configuration then makes its view at once.
    _viewSubscription = container.listen(
        reviveBannerViewBuilderProvider,
        [this](const QUrl &component) {
            _viewComponent = component;
            _publish();
        },
        true);
    _configSubscription = container.listen(
        activeReviveConfigProvider,
        [this](const std::optional<ReviveAdsConfig> &config) {
            _config = config;
            _update();
        },
        true);
}

void ReviveBannerState::setSlot(ReviveAdSlot slot)
{
    if (slot == _slot)
        return;
    _slot = slot;
    emit slotChanged();
    _update();
}

void ReviveBannerState::_update()
{
    _shouldShow = AdVisibilityRules::shouldShowBanner(_config, _slot);
    // Both _config and slotUrl are dereferenced on the strength of the rule, which holds only with
    // a configuration and a page address for the slot. Loosening the rule would need checks here.
    const std::optional<ReviveSlotConfig> slotConfig = _shouldShow ? _config->slot(_slot) : std::nullopt;
    const std::optional<QUrl> page
        = slotConfig ? reviveSlotPageUrl(*slotConfig->slotUrl, _config->configVersion) : std::nullopt;
    _slotUri = page.value_or(QUrl());
    _key = slotConfig ? reviveAdSlotKey(_slot) + u':' + QString::number(_config->configVersion) : QString();
    _slotHeight = slotConfig ? slotConfig->height : 0;
    _publish();
}

void ReviveBannerState::_publish()
{
    _changes.publish();
    auto madeFor = std::tuple(_viewComponent, _key, _slotUri);
    // The height is left out on purpose: if only it goes from 72 to 90, the view is kept and
    // slotHeight alone changes.
    if (madeFor != _viewMadeFor) {
        _viewMadeFor = std::move(madeFor);
        emit viewChanged();
    }
}

} // namespace kestrel
