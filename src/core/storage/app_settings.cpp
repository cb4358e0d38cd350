/*
 * Mirrors the resolved settings providers into fields that QML can bind to, and passes choices
 * made in QML on to the preference controllers. A setter never writes its field: the new value
 * comes back through the listener that follow registers, which updates the field and emits its
 * signal. Writes run detached, and their failures end in reportFailedWrite.
 */
#include "app_settings.h"

#include "app_language_controller.h"
#include "app_view_mode_controller.h"
#include "core/state/provider_scope.h"
#include "resume_on_start_controller.h"
#include "storage_logging.h"

#include <QPointer>

namespace kestrel {

namespace {

// Waits for a selection's write; a failure is logged as "could not save <what>: <reason>" and told.
QCoro::Task<> reportFailedWrite(QCoro::Task<> write, const char *what, QPointer<AppSettings> settings)
{
    try {
        co_await std::move(write);
    } catch (const std::exception &e) {
        qCWarning(lcStorage).noquote() << QStringLiteral("could not save %1:").arg(QLatin1String(what)) << e.what();
        // The write may outlast the settings object; the QPointer is null by then and only the log
        // line remains.
        if (settings)
            emit settings->saveFailed();
    }
}

} // namespace

AppSettings::AppSettings(ProviderContainer *container, QObject *parent) : QObject(parent), _container(container)
{
    if (!_container)
        return;
    follow(resolvedAppLanguageProvider, _language, &AppSettings::languageChanged);
    follow(resolvedAppViewModeProvider, _viewMode, &AppSettings::viewModeChanged);
    follow(resolvedResumeOnStartProvider, _resumeOnStart, &AppSettings::resumeOnStartChanged);
}

AppSettings *AppSettings::create(QQmlEngine *engine, QJSEngine *)
{
    return new AppSettings(provider_scope::containerOf(engine));
}

void AppSettings::setLanguage(AppLanguage language)
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    if (_container)
        reportFailedWrite(_container->notifier(appLanguageControllerProvider).select(language),
                          "the interface language", this);
}

void AppSettings::setResumeOnStart(bool enabled)
{
    if (_container)
        reportFailedWrite(_container->notifier(resumeOnStartControllerProvider).select(enabled), "resuming on start",
                          this);
}

template<typename T>
void AppSettings::follow(const Provider<T> &resolved, T &field, void (AppSettings::*changed)())
{
    _subscriptions.push_back(_container->listen(
        resolved,
        [this, &field, changed](T value) {
            // A value equal to the field emits nothing: if English is resolved first, it matches
            // the default and languageChanged stays silent.
            if (value == field)
                return;
            // Assigned before the signal, since bindings read the getter again while it is
            // emitted.
            field = value;
            emit(this->*changed)();
        },
        true));
}

} // namespace kestrel
