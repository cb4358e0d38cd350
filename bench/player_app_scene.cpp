#include "player_app_scene.h"

#include "app/app_routes.h"
#include "app_process.h"
#include "core/ads/playback_startup_ad_service.h"
#include "core/ads/revive_banner_state.h"
#include "core/config/app_config.h"
#include "core/platform/settings_preference_store.h"
#include "core/platform/video/video_render_item.h"
#include "core/router/app_router.h"
#include "core/state/provider_scope.h"
#include "core/storage/app_view_mode_controller.h"
#include "support/demo_backend/demo_backend.h"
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

PlayerAppScene::PlayerAppScene(const testing::DemoBackend &backend, qint64 channelId, const QString &initialLocation)
{
    const QString preferences = _dir.filePath(QStringLiteral("preferences.ini"));
    {
        SettingsPreferenceStore store(preferences);
        store.setString(AppViewModeController::preferenceKey, QStringLiteral("phone"));
        store.setInt(PlaybackStartupAdService::lastChannelIdKey, channelId);
    }
    std::vector<ProviderOverride> overrides = appProviderOverrides();
    overrides.push_back(testing::preferencesAt(preferences));
    overrides.push_back(appConfigProvider.overrideWithValue(AppConfig::fromBaseUrl(backend.baseUrl().toString())));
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
    const auto *pages = _window->findChild<QQuickItem *>(QStringLiteral("pages"));
    return pages
        && QTest::qWaitFor([&]() { return router().location() == location && !pages->property("busy").toBool(); },
                           timeoutMs);
}

FirstFrameWatch::FirstFrameWatch(QQuickWindow &window) : _window(window)
{
    // Emitted on the GUI thread before every frame's synchronization: an item is watched before it first draws.
    _frameConnection = QObject::connect(&window, &QQuickWindow::afterAnimating, [this]() { watchNewItems(); });
    watchNewItems();
}

FirstFrameWatch::~FirstFrameWatch()
{
    QObject::disconnect(_frameConnection);
    for (const QPointer<VideoRenderItem> &item : _watched) {
        if (item)
            QObject::disconnect(item, &VideoRenderItem::firstFrameDrawn, nullptr, nullptr);
    }
}

void FirstFrameWatch::watchNewItems()
{
    std::erase_if(_watched, [](const QPointer<VideoRenderItem> &item) { return item.isNull(); });
    forEachItem(_window.contentItem(), [this](QQuickItem *candidate) {
        auto *item = qobject_cast<VideoRenderItem *>(candidate);
        if (!item || std::find(_watched.begin(), _watched.end(), item) != _watched.end())
            return;
        _watched.emplace_back(item);
        QObject::connect(item, &VideoRenderItem::firstFrameDrawn, [this]() {
            if (!_drawnNs)
                _drawnNs = steadyNs();
        });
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
    if (fields.size() < 13)
        return -1;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

} // namespace kestrel::bench
