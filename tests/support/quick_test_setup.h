#pragma once

#include "core/network/caching_network_access.h"
#include "core/state/provider_container.h"
#include "support/fake_clock.h"

#include <QObject>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class QQuickItem;

namespace kestrel::testing {

// What every Qt Quick test of the application shares: each test engine gets the application's providers
// (its route table included) over a preference file of its own and a clock that only moves when a test says
// so (or the real clock given, for a walk against real services), with the overrides a test names taking
// precedence over those, and the application's network access with its image cache in a folder of its own.
// Tests with fixtures of their own derive from it, register them in prepareApplication() with
// registerFixture() (QUICK_TEST_MAIN_WITH_SETUP finds the inherited slots).
class QuickTestSetup : public QObject
{
    Q_OBJECT

public:
    explicit QuickTestSetup(std::vector<ProviderOverride> overrides = {}, Clock *realClock = nullptr);
    ~QuickTestSetup() override;

    [[nodiscard]] FakeClock &clock() { return _clock; }
    [[nodiscard]] ProviderContainer *container() const { return _container.get(); }
    [[nodiscard]] QString preferencesFile() const;
    [[nodiscard]] QString imageCacheDirectory() const;

public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

protected:
    // Runs once the application object exists, before the first test engine: where a test registers its
    // Fixture and starts what its providers need.
    virtual void prepareApplication() {}

    // Registers F as the singleton Fixture 1.0 of uri, each built on this set-up.
    template<typename F>
    void registerFixture(const char *uri)
    {
        qmlRegisterSingletonType<F>(uri, 1, 0, "Fixture", [this](QQmlEngine *, QJSEngine *) { return new F(*this); });
    }

private:
    std::vector<ProviderOverride> _overrides;
    QTemporaryDir _dir;
    CachingNetworkAccessFactory _networkAccess; // outlives every test engine
    FakeClock _clock;
    Clock &_containerClock; // the fake clock, unless a real one was given
    std::unique_ptr<ProviderContainer> _container;
};

// The base of the Fixture singletons that Qt Quick tests register: moves the fake clock, sends keys with
// the flags QML tests cannot set (each answers whether an item accepted the key) and picks the interface
// form. It reads the clock and the current engine's container from the set-up that built it.
class QuickTestFixture : public QObject
{
    Q_OBJECT

public:
    explicit QuickTestFixture(QuickTestSetup &setup) : _setup(setup) {}

    Q_INVOKABLE void advance(int ms);
    Q_INVOKABLE bool sendKey(QQuickItem *item, int key, bool autoRepeat);
    Q_INVOKABLE bool releaseKey(QQuickItem *item, int key);
    // Selects the tv form (true) or the phone form; the theme follows at once.
    Q_INVOKABLE void selectTv(bool tv);

protected:
    [[nodiscard]] QuickTestSetup &setup() const { return _setup; }
    [[nodiscard]] FakeClock &clock() const { return _setup.clock(); }
    [[nodiscard]] ProviderContainer &container() const { return *_setup.container(); }

private:
    QuickTestSetup &_setup;
};

} // namespace kestrel::testing
