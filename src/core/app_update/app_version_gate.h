#pragma once

#include "app_update_control.h"
#include "core/state/scoped_object.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kestrel {

// How QML follows the minimum-version gate. The root creates one at start-up and keeps it for the whole run,
// which keeps the configuration document polled. While the gate is loading or has failed no update is
// required.
class AppVersionGate : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool updateRequired READ updateRequired NOTIFY updateRequiredChanged FINAL)
    // The gate's last result (a default one before there is any).
    Q_PROPERTY(kestrel::AppVersionGateState gateState READ gateState NOTIFY gateStateChanged FINAL)

public:
    explicit AppVersionGate(QObject *parent = nullptr);

    // Follows this container's gate.
    void start(ProviderContainer &container) override;

    [[nodiscard]] bool updateRequired() const { return _updateRequired; }
    [[nodiscard]] AppVersionGateState gateState() const { return _gateState; }

signals:
    void updateRequiredChanged();
    void gateStateChanged();

private:
    void apply(const LoadState<AppVersionGateState> &state);

    bool _updateRequired = false;
    AppVersionGateState _gateState;
    ProviderSubscription _subscription;
};

// QML's AppUpdate: opens an update address with the application's URL launcher.
class AppUpdate : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AppUpdate(std::shared_ptr<UrlLauncher> launcher, QObject *parent = nullptr);
    static AppUpdate *create(QQmlEngine *engine, QJSEngine *);

    // launchAppUpdateUrl with the application's URL launcher.
    Q_INVOKABLE void launchAppUpdateUrl(const QString &url) const;

private:
    std::shared_ptr<UrlLauncher> _launcher;
};

} // namespace kestrel
