/*
 * Gives a Qt Quick test engine a provider container over a temporary directory and a clock the
 * test controls, and lets QML fixtures move that clock, send keys and pick the interface form.
 * Quick Test calls applicationAvailable first and then qmlEngineAvailable, which puts a new
 * container in place of the last one. Fixtures reach the container through their set-up, so their
 * calls have to come before cleanupTestCase drops it.
 */
#include "quick_test_setup.h"

#include "app/app_routes.h"
#include "core/state/provider_scope.h"
#include "core/storage/app_view_mode_controller.h"
#include "support/preferences_override.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace kestrel::testing {

// Members are built in their declared order: _dir comes before _networkAccess, whose cache path
// lies in it, and _clock before the reference that may bind to it.
QuickTestSetup::QuickTestSetup(std::vector<ProviderOverride> overrides, Clock *realClock)
    : _overrides(std::move(overrides)),
      _networkAccess(imageCacheDirectory()),
      _containerClock(realClock ? *realClock : _clock)
{}

QuickTestSetup::~QuickTestSetup() = default;

QString QuickTestSetup::preferencesFile() const
{
    return _dir.filePath(QStringLiteral("preferences.ini"));
}

QString QuickTestSetup::imageCacheDirectory() const
{
    return _dir.filePath(QStringLiteral("images"));
}

void QuickTestSetup::applicationAvailable()
{
    prepareApplication();
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    installCachingNetworkAccess(*engine, _networkAccess);
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The first override of a provider holds: the test's own come before the application's.
    std::vector<ProviderOverride> overrides = _overrides;
    const std::vector<ProviderOverride> application = appProviderOverrides();
    overrides.insert(overrides.end(), application.begin(), application.end());
    // Added last, so a test's own override of the preference store wins over this file.
    overrides.push_back(preferencesAt(preferencesFile()));
    _container = std::make_unique<ProviderContainer>(std::move(overrides), _containerClock);
    provider_scope::attach(*engine, *_container);
}

void QuickTestSetup::cleanupTestCase()
{
    _container.reset();
}

namespace {

bool sendKeyEvent(QQuickItem *item, QEvent::Type type, int key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    // A QEvent starts out accepted; cleared here, the flag is true afterwards just when delivery
    // set it.
    event.setAccepted(false);
    QCoreApplication::sendEvent(item->window(), &event);
    return event.isAccepted();
}

} // namespace

void QuickTestFixture::advance(int ms)
{
    clock().advance(Milliseconds(ms));
}

bool QuickTestFixture::sendKey(QQuickItem *item, int key, bool autoRepeat)
{
    return sendKeyEvent(item, QEvent::KeyPress, key, autoRepeat);
}

bool QuickTestFixture::releaseKey(QQuickItem *item, int key)
{
    return sendKeyEvent(item, QEvent::KeyRelease, key, false);
}

void QuickTestFixture::selectTv(bool tv)
{
    container().notifier(appViewModeControllerProvider).select(tv ? AppViewMode::tv : AppViewMode::phone);
}

} // namespace kestrel::testing
