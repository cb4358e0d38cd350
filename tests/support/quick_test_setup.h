#pragma once

#include "core/network/caching_network_access.h"
#include "core/state/provider_container.h"
#include "support/fake_clock.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class QQmlEngine;
class QQuickItem;

namespace kestrel::testing {

// What every Qt Quick test of the application shares: each test engine gets the application's providers
// (its route table included) over a preference file of its own and a clock that only moves when a test says
// so, plus the overrides a test names, and the application's network access with its image cache in a
// folder of its own. Tests with fixtures of their own derive from it
// (QUICK_TEST_MAIN_WITH_SETUP finds the inherited slots).
class QuickTestSetup : public QObject
{
    Q_OBJECT

public:
    explicit QuickTestSetup(std::vector<ProviderOverride> overrides = {});
    ~QuickTestSetup() override;

    [[nodiscard]] FakeClock &clock() { return _clock; }
    [[nodiscard]] ProviderContainer *container() const { return _container.get(); }
    [[nodiscard]] QString preferencesFile() const;
    [[nodiscard]] QString imageCacheDirectory() const;

public slots:
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

private:
    std::vector<ProviderOverride> _overrides;
    QTemporaryDir _dir;
    CachingNetworkAccessFactory _networkAccess; // outlives every test engine
    FakeClock _clock;
    std::unique_ptr<ProviderContainer> _container;
};

// The base of the Fixture singletons that Qt Quick tests register: moves the fake clock and sends keys with
// the flags QML tests cannot set. Each answers whether an item accepted the key.
class QuickTestFixture : public QObject
{
    Q_OBJECT

public:
    explicit QuickTestFixture(FakeClock &clock) : _clock(clock) {}

    Q_INVOKABLE void advance(int ms);
    Q_INVOKABLE bool sendKey(QQuickItem *item, int key, bool autoRepeat);
    Q_INVOKABLE bool releaseKey(QQuickItem *item, int key);

private:
    FakeClock &_clock;
};

} // namespace kestrel::testing
