#include "splash_screen_state.h"
#include "splash_logging.h"

#include "core/router/app_router.h"
#include "core/storage/app_view_mode_controller.h"
#include "core/storage/resume_on_start_controller.h"
#include "features/history/presentation/history_providers.h"

#include <QPointer>

namespace kestrel {

SplashScreenState::SplashScreenState(QObject *parent) : ScopedObject(parent) {}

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
        const auto router = container.read(appRouterProvider);
        if (!saved) {
            router->go(QStringLiteral("/view-mode"));
            co_return;
        }
        const std::optional<qint64> resumed = co_await _channelToResume(container);
        if (!self)
            co_return;
        router->go(QStringLiteral("/home"));
        if (resumed)
            router->push(QStringLiteral("/player/%1").arg(*resumed));
    } catch (const std::exception &e) {
        // Without a readable preference store there is no decision: the splash stays.
        qCWarning(lcSplash) << "start-up decision failed:" << e.what();
    }
}

QCoro::Task<std::optional<qint64>> SplashScreenState::_channelToResume(ProviderContainer &container)
{
    try {
        if (!co_await container.future(resumeOnStartControllerProvider))
            co_return std::nullopt;
        // One read of the repository, not the history provider: a failure must not wait out its re-runs.
        const auto repository = container.read(watchHistoryRepositoryProvider);
        const std::vector<WatchHistoryEntry> history = co_await repository->fetchHistory();
        if (history.empty())
            co_return std::nullopt;
        co_return history.front().channel().id();
    } catch (const std::exception &e) {
        // Resuming is a convenience: the normal start goes on without it.
        qCWarning(lcSplash) << "could not resume the last channel:" << e.what();
        co_return std::nullopt;
    }
}

} // namespace kestrel
