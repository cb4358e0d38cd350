#pragma once

#include "core/state/property_changes.h"
#include "core/state/provider_container.h"
#include "core/state/providers.h"
#include "core/state/scoped_object.h"
#include "revive_config_model.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <tuple>

namespace kestrel {

namespace ad_slots {
Q_NAMESPACE
// QML's names of the banner slots: AdSlots.ReviveAdSlot.homeBanner is ReviveAdSlot::homeBanner.
QML_NAMED_ELEMENT(AdSlots)
enum class ReviveAdSlot {
    homeBanner = int(kestrel::ReviveAdSlot::homeBanner),
    channelsListBanner = int(kestrel::ReviveAdSlot::channelsListBanner),
    playerBottomBanner = int(kestrel::ReviveAdSlot::playerBottomBanner),
};
Q_ENUM_NS(ReviveAdSlot)
} // namespace ad_slots

// The view that shows a slot's ad page: a QML component (its address) given the initial properties
// `key` (the identity key: a new key is a new view), `slotUri` (the page address) and `height` (the slot's
// height). Its default is the embedded web view; tests put a plain item in its place.
extern const Provider<QUrl> reviveBannerViewBuilderProvider;

// The page address of a slot: its slot_url with the whole query replaced by "v=<configVersion>", so that a
// new configuration reloads the page. None when slot_url is no valid address.
[[nodiscard]] std::optional<QUrl> reviveSlotPageUrl(const QString &slotUrl, qint64 configVersion);

// What one banner place of a slot shows, following the active ads configuration: whether the server's ad
// page is enabled for the slot, and then its address, identity key and height.
class ReviveBannerState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kestrel::ad_slots::ReviveAdSlot slot READ qmlSlot WRITE setQmlSlot NOTIFY slotChanged FINAL)
    // The visibility rule holds for the slot.
    Q_PROPERTY(bool shouldShow READ shouldShow NOTIFY shouldShowChanged FINAL)
    // The page address; empty when the rule does not hold or the slot's address cannot be parsed.
    Q_PROPERTY(QUrl slotUri READ slotUri NOTIFY slotUriChanged FINAL)
    // Whether there is a page to show: the rule holds and the address could be parsed.
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY slotUriChanged FINAL)
    // "<slot wire name>:<configVersion>", e.g. "home_banner:7".
    Q_PROPERTY(QString key READ key NOTIFY keyChanged FINAL)
    Q_PROPERTY(double slotHeight READ slotHeight NOTIFY slotHeightChanged FINAL)
    // The component that shows the page (reviveBannerViewBuilderProvider).
    Q_PROPERTY(QUrl viewComponent READ viewComponent NOTIFY viewComponentChanged FINAL)

public:
    explicit ReviveBannerState(QObject *parent = nullptr);

    // Follows the providers of container; QML does this as soon as the element has its scope, so that what
    // binds to it never sees a state without the configuration.
    void start(ProviderContainer &container) override;

    [[nodiscard]] ReviveAdSlot slot() const { return _slot; }
    void setSlot(ReviveAdSlot slot);
    [[nodiscard]] ad_slots::ReviveAdSlot qmlSlot() const { return static_cast<ad_slots::ReviveAdSlot>(_slot); }
    void setQmlSlot(ad_slots::ReviveAdSlot slot) { setSlot(static_cast<ReviveAdSlot>(slot)); }
    [[nodiscard]] bool shouldShow() const { return _shouldShow; }
    [[nodiscard]] const QUrl &slotUri() const { return _slotUri; }
    [[nodiscard]] bool hasPage() const { return !_slotUri.isEmpty(); }
    [[nodiscard]] const QString &key() const { return _key; }
    [[nodiscard]] double slotHeight() const { return _slotHeight; }
    [[nodiscard]] const QUrl &viewComponent() const { return _viewComponent; }

signals:
    void slotChanged();
    void shouldShowChanged();
    void slotUriChanged(); // also hasPage
    void keyChanged();
    void slotHeightChanged();
    void viewComponentChanged();
    // The page view is to be made anew: the builder, the identity key or the page address changed (after
    // their own signals).
    void viewChanged();

private:
    void _update();
    void _publish();

    ReviveAdSlot _slot = ReviveAdSlot::homeBanner;
    std::optional<ReviveAdsConfig> _config;
    bool _shouldShow = false;
    QUrl _slotUri;
    QString _key;
    double _slotHeight = 0;
    QUrl _viewComponent;
    // What the current page view was made for: builder, identity key, page address.
    std::tuple<QUrl, QString, QUrl> _viewMadeFor;
    ProviderSubscription _configSubscription;
    ProviderSubscription _viewSubscription;
    PropertyChanges _changes{*this, {"shouldShow", "slotUri", "hasPage", "key", "slotHeight", "viewComponent"}};
};

} // namespace kestrel
