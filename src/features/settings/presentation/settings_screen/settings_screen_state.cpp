/*
 * Opens the update address through the container's launcher; start keeps only a pointer, so the
 * container must outlive later calls to openUpdate.
 */
#include "settings_screen_state.h"

#include "core/app_update/app_update_control.h"

namespace kestrel {

SettingsScreenState::SettingsScreenState(QObject *parent) : ScopedObject(parent) {}

void SettingsScreenState::start(ProviderContainer &container)
{
    _container = &container;
}

void SettingsScreenState::openUpdate() const
{
    if (_container)
        launchAppUpdateUrl(*_container->read(urlLauncherProvider), _container->read(resolvedAppUpdateUrlProvider));
}

} // namespace kestrel
