#include "settings_screen_state.h"

#include "core/app_update/app_update_control.h"
#include "core/state/provider_scope.h"

#include <QQmlEngine>

namespace kestrel {

SettingsScreenState::SettingsScreenState(QObject *parent) : QObject(parent) {}

void SettingsScreenState::componentComplete()
{
    start(provider_scope::containerFor(qmlEngine(this)));
}

void SettingsScreenState::start(ProviderContainer &container)
{
    _container = &container;
}

void SettingsScreenState::openUpdate() const
{
    if (_container)
        launchAppUpdateUrl(*_container, _container->read(resolvedAppUpdateUrlProvider));
}

} // namespace kestrel
