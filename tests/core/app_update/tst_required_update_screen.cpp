/*
 * Runs the QML tests of the required-update screen with the gate under the test's control. QML
 * calls the Fixture, which puts a state into GateSwitch; the overridden gate provider watches that
 * switch and passes the state on to the application. Addresses the screen opens end up in a fake
 * launcher, which the Fixture reads back.
 */
#include "app/qml_modules.h"
#include "core/app_update/app_update_control.h"
#include "core/storage/app_view_mode_controller.h"
#include "support/fake_url_launcher.h"
#include "support/quick_test_setup.h"

#include <QtQuickTest>

#include <stdexcept>

using namespace kestrel;

namespace {

using GateState = LoadState<AppVersionGateState>;

// The gate's state, set by the test while the application runs.
class GateSwitch final : public Notifier<GateState>
{
public:
    void set(GateState state) { setState(std::move(state)); }

protected:
    // Starts with data from a default-built gate state rather than loading, so a test that needs
    // another state has to set it.
    GateState build(const Ref &) override { return GateState::data({}); }
};

const NotifierProvider<GateSwitch> gateSwitchProvider;

// Shared by Setup, which hands it to the container, and Fixture, which needs the fake's own type
// to read its requests.
std::shared_ptr<testing::FakeUrlLauncher> s_launcher;

} // namespace

// QML's Fixture: sets the gate, switches the interface form, lists the addresses opened.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    Q_INVOKABLE void requireUpdate(const QString &installed, const QString &allowed, const QString &updateUrl)
    {
        // Takes the versions as given; whether an update is required follows from their
        // comparison, so the two must differ for the screen to be called for.
        gate().set(GateState::data(AppVersionGateState(installed, allowed, updateUrl)));
    }
    // A gate whose configuration names no allowed version.
    Q_INVOKABLE void allowEveryVersion() { gate().set(GateState::data({QStringLiteral("1.0.2"), {}, {}})); }
    Q_INVOKABLE void setLoading() { gate().set(GateState::loading()); }
    Q_INVOKABLE void setFailed()
    {
        gate().set(GateState::error(std::make_exception_ptr(std::runtime_error("no configuration"))));
    }

    Q_INVOKABLE void selectViewMode(kestrel::view_modes::AppViewMode mode)
    {
        container().notifier(appViewModeControllerProvider).select(mode);
    }

    // Every address handed to the URL launcher so far, in order.
    Q_INVOKABLE QStringList openedAddresses() const
    {
        QStringList addresses;
        for (const QUrl &url : s_launcher->requests())
            addresses.append(url.toString());
        return addresses;
    }

private:
    // Fetches the notifier from the container on each call, so the Fixture keeps no pointer of its
    // own.
    [[nodiscard]] GateSwitch &gate() const { return container().notifier(gateSwitchProvider); }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup()
        : QuickTestSetup(
            {appVersionGateProvider.overrideWith([](const Ref &ref) { return ref.watch(gateSwitchProvider); }),
             urlLauncherProvider.overrideWithValue(launcher())})
    {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.AppUpdateTest"); }

private:
    // Static because it runs while the base class's arguments are being built, before Setup itself
    // exists. It fills s_launcher as a side effect, so the Fixture and the container share one
    // object.
    static std::shared_ptr<UrlLauncher> launcher()
    {
        s_launcher = std::make_shared<testing::FakeUrlLauncher>();
        return s_launcher;
    }
};

QUICK_TEST_MAIN_WITH_SETUP(required_update_screen, Setup)
#include "tst_required_update_screen.moc"
