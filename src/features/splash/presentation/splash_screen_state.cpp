#include "splash_screen_state.h"
#include "splash_logging.h"

#include "core/router/app_router.h"
#include "core/state/provider_scope.h"
#include "core/storage/app_view_mode_controller.h"

#include <QPointer>
#include <QQmlEngine>

namespace kestrel {

SplashScreenState::SplashScreenState(QObject *parent) : QObject(parent) {}

void SplashScreenState::componentComplete()
{
    start(provider_scope::containerFor(qmlEngine(this)));
}

void SplashScreenState::start(ProviderContainer &container)
{
    _bootstrap(container);
}

QCoro::Task<> SplashScreenState::_bootstrap(ProviderContainer &container)
{
    const QPointer<SplashScreenState> self(this);
    try {
        co_await container.clock().delay(splashDuration);
        if (!self)
            co_return;
        // The saved form itself, not the resolved one (which says phone when nothing is saved).
        const std::optional<AppViewMode> saved = co_await container.future(appViewModeControllerProvider);
        if (!self)
            co_return;
        container.read(appRouterProvider)->go(saved ? QStringLiteral("/home") : QStringLiteral("/view-mode"));
    } catch (const std::exception &e) {
        // Without a readable preference store there is no decision: the splash stays.
        qCWarning(lcSplash) << "start-up decision failed:" << e.what();
    }
}

} // namespace kestrel
