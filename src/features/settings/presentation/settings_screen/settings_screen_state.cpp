#include "settings_screen_state.h"
#include "settings_logging.h"

#include "core/app_update/app_update_control.h"
#include "core/state/provider_scope.h"
#include "core/storage/resume_on_start_controller.h"

#include <QPointer>
#include <QQmlEngine>

namespace kestrel {

namespace {

QCoro::Task<> saveResumeOnStart(ProviderContainer &container, bool enabled, QPointer<SettingsScreenState> state)
{
    try {
        co_await container.notifier(resumeOnStartControllerProvider).select(enabled);
    } catch (const std::exception &e) {
        qCWarning(lcSettings) << "could not save resuming on start:" << e.what();
        if (state)
            emit state->saveFailed();
    }
}

} // namespace

SettingsScreenState::SettingsScreenState(QObject *parent) : QObject(parent) {}

void SettingsScreenState::componentComplete()
{
    start(provider_scope::containerFor(qmlEngine(this)));
}

void SettingsScreenState::start(ProviderContainer &container)
{
    _container = &container;
    _resumeSubscription = container.listen(
        resolvedResumeOnStartProvider,
        [this](bool enabled) {
            if (enabled == _resumeOnStart)
                return;
            _resumeOnStart = enabled;
            emit resumeOnStartChanged();
        },
        true);
}

void SettingsScreenState::openUpdate() const
{
    if (_container)
        launchAppUpdateUrl(*_container, _container->read(resolvedAppUpdateUrlProvider));
}

void SettingsScreenState::selectResumeOnStart(bool enabled)
{
    if (_container)
        saveResumeOnStart(*_container, enabled, this);
}

} // namespace kestrel
