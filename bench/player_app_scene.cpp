/*
 * Runs the whole application inside the benchmark process and measures when its video reaches the
 * screen. The scene writes the preferences, builds the provider container and the engine over it,
 * then loads the window. A frame watch on that window collects swap times on the render thread and
 * pairs the mpv cores found in the item tree with restart watches. Both kinds of time come from
 * steadyNs(), so a restart can be looked up among the swaps. The functions at the end give figures
 * for a process.
 */
#include "player_app_scene.h"

#include "app/app_routes.h"
#include "app_process.h"
#include "core/ads/playback_startup_ad_service.h"
#include "core/ads/revive_banner_state.h"
#include "core/config/app_config.h"
#include "core/platform/settings_preference_store.h"
#include "core/platform/video/mpv_video_player.h"
#include "core/platform/video/video_render_item.h"
#include "core/router/app_router.h"
#include "core/state/provider_scope.h"
#include "core/storage/app_view_mode_controller.h"
#include "support/preferences_override.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <chrono>

#include <unistd.h>

namespace kestrel::bench {

namespace {

// Every item under root (root included) in the item tree, which also holds the pages a StackView made.
template<typename Visit>
void forEachItem(QQuickItem *root, const Visit &visit)
{
    visit(root);
    for (QQuickItem *child : root->childItems())
        forEachItem(child, visit);
}

} // namespace

QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    // The walk goes on after a match, so the test for an earlier find is what keeps the first
    // item, parents before their children.
    QQuickItem *found = nullptr;
    forEachItem(root, [&](QQuickItem *item) {
        if (!found && item->objectName() == objectName)
            found = item;
    });
    return found;
}

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

PlayerAppScene::PlayerAppScene(const QUrl &apiBaseUrl, qint64 channelId, const QString &initialLocation)
{
    const QString preferences = _dir.filePath(QStringLiteral("preferences.ini"));
    {
        // This store lives only in the inner scope, so it is gone before the container below is
        // built over the same preferences file.
        SettingsPreferenceStore store(preferences);
        store.setString(AppViewModeController::preferenceKey, QStringLiteral("phone"));
        store.setInt(PlaybackStartupAdService::lastChannelIdKey, channelId);
    }
    std::vector<ProviderOverride> overrides = appProviderOverrides();
    overrides.push_back(testing::preferencesAt(preferences));
    overrides.push_back(appConfigProvider.overrideWithValue(AppConfig::fromBaseUrl(apiBaseUrl.toString())));
    overrides.push_back(initialLocationProvider.overrideWithValue(initialLocation));
    overrides.push_back(reviveBannerViewBuilderProvider.overrideWithValue(
        QUrl::fromLocalFile(QStringLiteral(KESTREL_TEST_SUPPORT_DIR "/SlotViewStub.qml"))));
    _container = std::make_unique<ProviderContainer>(std::move(overrides));
    _networkAccess = std::make_unique<CachingNetworkAccessFactory>(_dir.filePath(QStringLiteral("images")));
    _engine = std::make_unique<QQmlApplicationEngine>();
    installCachingNetworkAccess(*_engine, *_networkAccess);
    _engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    provider_scope::attach(*_engine, *_container);
    _engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Kestrel/App/IptvApp.qml")));
    const QList<QObject *> roots = _engine->rootObjects();
    _window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    // A window that isn't exposed within Qt's default wait counts as a failed start: isReady()
    // then stays false, and the methods that use the window must not be called.
    if (_window && !QTest::qWaitForWindowExposed(_window))
        _window = nullptr;
}

PlayerAppScene::~PlayerAppScene()
{
    // The engine goes before the container its QML objects read from.
    _engine.reset();
    _container.reset();
}

AppRouter &PlayerAppScene::router() const
{
    return *_container->read(appRouterProvider);
}

QQuickItem *PlayerAppScene::currentPage() const
{
    const auto *pages = _window->findChild<QQuickItem *>(QStringLiteral("pages"));
    return pages ? pages->property("currentItem").value<QQuickItem *>() : nullptr;
}

bool PlayerAppScene::settleAt(const QString &location, int timeoutMs) const
{
    // Without a page stack this is false at once. Otherwise the wait keeps processing events, so
    // the transition can run; both conditions must hold together, since the location alone doesn't
    // tell whether the stack is still moving.
    const auto *pages = _window->findChild<QQuickItem *>(QStringLiteral("pages"));
    return pages
        && QTest::qWaitFor([&]() { return router().location() == location && !pages->property("busy").toBool(); },
                           timeoutMs);
}

FirstFrameWatch::FirstFrameWatch(QQuickWindow &window) : _window(window)
{
    // Emitted on the GUI thread before every frame's synchronization, in which a video item's renderer makes
    // the render context that lets its player load: a core is followed before it loads.
    _frameConnection = QObject::connect(&window, &QQuickWindow::afterAnimating, [this]() { watchNewCores(); });
    // Emitted on the render thread.
    _swapConnection = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [swaps = _swaps]() {
            const std::lock_guard lock(swaps->mutex);
            swaps->timesNs.push_back(steadyNs());
        },
        Qt::DirectConnection);
    // Cores that exist already are picked up now instead of at the next frame.
    watchNewCores();
}

FirstFrameWatch::~FirstFrameWatch()
{
    // The frame handler captures this, so it must not outlive the watch.
    QObject::disconnect(_frameConnection);
    QObject::disconnect(_swapConnection);
}

void FirstFrameWatch::reset()
{
    for (const auto &[core, watch] : _cores)
        watch->arm();
    const std::lock_guard lock(_swaps->mutex);
    std::vector<qint64> &times = _swaps->timesNs;
    // The last swap stays as the start of the first gap. With swaps at 10, 26 and 42 ms, only 42
    // is kept; a next swap at 90 ms then counts as a gap of 48 ms.
    if (!times.empty())
        times.erase(times.begin(), times.end() - 1);
}

std::optional<qint64> FirstFrameWatch::drawnNs() const
{
    // With several cores, the earliest restart decides.
    std::optional<qint64> restartedNs;
    for (const auto &[core, watch] : _cores) {
        if (const auto at = watch->restartedNs(); at && (!restartedNs || *at < *restartedNs))
            restartedNs = at;
    }
    if (!restartedNs)
        return std::nullopt;
    const std::lock_guard lock(_swaps->mutex);
    const std::vector<qint64> &times = _swaps->timesNs;
    // Swaps are appended in clock order, which this binary search relies on. A restart at 100 ms
    // among swaps at 90, 106 and 122 ms gives 106; with no swap at or after the restart yet, the
    // result is empty.
    const auto swap = std::lower_bound(times.begin(), times.end(), *restartedNs);
    return swap == times.end() ? std::nullopt : std::optional(*swap);
}

double FirstFrameWatch::longestGapMs() const
{
    // Read before the lock below: drawnNs() takes the same mutex, which isn't recursive.
    const std::optional<qint64> drawn = drawnNs();
    const std::lock_guard lock(_swaps->mutex);
    qint64 longest = 0;
    const std::vector<qint64> &times = _swaps->timesNs;
    // The gap that ends at the drawn swap is the last one counted. For swaps at 42, 90, 106 and
    // 122 ms with 106 drawn, the gaps are 48 and 16, and the loop stops before 122. Fewer than two
    // swaps give 0.
    for (std::size_t i = 1; i < times.size() && (!drawn || times[i - 1] < *drawn); ++i)
        longest = std::max(longest, times[i] - times[i - 1]);
    return double(longest) / 1e6;
}

void FirstFrameWatch::watchNewCores()
{
    // The weak pointers leave a core's lifetime to others. Erasing an expired entry destroys its
    // restart watch, which joins that watch's reader thread.
    std::erase_if(_cores, [](const auto &entry) { return entry.first.expired(); });
    forEachItem(_window.contentItem(), [this](QQuickItem *candidate) {
        const auto *item = qobject_cast<VideoRenderItem *>(candidate);
        const MpvVideoPlayer *player = item ? item->mpvPlayer() : nullptr;
        const std::shared_ptr<MpvCore> core = player ? player->renderCore() : nullptr;
        // Matched by core and not by item, so a core that turns up in another item keeps its watch
        // and isn't followed twice.
        const auto same = [&core](const auto &entry) { return entry.first.lock() == core; };
        if (core && std::none_of(_cores.begin(), _cores.end(), same))
            _cores.emplace_back(core, std::make_unique<MpvRestartWatch>(core->handle()));
    });
}

double residentMb()
{
    return memoryOf(getpid()).residentMb;
}

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

double cpuSeconds(const QString &pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // After the command name, which is in parentheses and may hold spaces: the state is field 3, utime field
    // 14 and stime field 15.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // The last parenthesis is searched for because the name may contain one too. Index 0 is field
    // 3, so fields 14 and 15 sit at 11 and 12, which takes at least 13 entries.
    if (fields.size() < 13)
        return -1;
    // The times are in clock ticks: at 100 ticks a second, 250 + 50 ticks are 3 seconds.
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

} // namespace kestrel::bench
