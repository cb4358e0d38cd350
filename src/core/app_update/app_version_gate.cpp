#include "app_version_gate.h"

#include "core/state/provider_scope.h"

#include <QQmlEngine>

namespace kestrel {

AppVersionGate::AppVersionGate(QObject *parent) : ScopedObject(parent) {}

void AppVersionGate::start(ProviderContainer &container)
{
    _subscription = container.listen(
        appVersionGateProvider, [this](const LoadState<AppVersionGateState> &state) { apply(state); }, true);
}

void AppVersionGate::apply(const LoadState<AppVersionGateState> &state)
{
    // A recomputation keeps nothing of the previous result: loading and failed gates show the pages.
    const bool required
        = state.status() == LoadState<AppVersionGateState>::Status::Data && state.value().isUpdateRequired();
    const AppVersionGateState gateState = state.hasValue() ? state.value() : AppVersionGateState();
    const bool requiredDiffers = required != _updateRequired;
    const bool stateDiffers = gateState != _gateState;
    _updateRequired = required;
    _gateState = gateState;
    if (requiredDiffers)
        emit updateRequiredChanged();
    if (stateDiffers)
        emit gateStateChanged();
}

AppUpdate::AppUpdate(std::shared_ptr<UrlLauncher> launcher, QObject *parent)
    : QObject(parent), _launcher(std::move(launcher))
{}

AppUpdate *AppUpdate::create(QQmlEngine *engine, QJSEngine *)
{
    return new AppUpdate(provider_scope::containerFor(engine).read(urlLauncherProvider));
}

void AppUpdate::launchAppUpdateUrl(const QString &url) const
{
    kestrel::launchAppUpdateUrl(*_launcher, url);
}

} // namespace kestrel
