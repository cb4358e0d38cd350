#include "app/qml_modules.h"
#include "core/platform/application_quit.h"
#include "core/window/desktop_window.h"
#include "support/fake_desktop_window.h"
#include "support/quick_test_setup.h"

#include <QVariantList>
#include <QtQuickTest>

using namespace kestrel;

namespace {

const auto s_window = std::make_shared<testing::FakeDesktopWindow>();
int s_quitRequests = 0;

} // namespace

// QML's Fixture: besides moving the clock and picking the form, it tells what the desktop window was asked
// and how often the application was asked to quit.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    // Every full-screen state the window was asked for, in order.
    Q_INVOKABLE QVariantList fullScreenRequests() const
    {
        QVariantList states;
        for (const bool state : s_window->requestedStates())
            states.append(state);
        return states;
    }
    Q_INVOKABLE int quitRequests() const { return s_quitRequests; }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup()
        : QuickTestSetup({
            desktopWindowProvider.overrideWithValue(std::shared_ptr<DesktopWindow>(s_window)),
            quitApplicationProvider.overrideWithValue(QuitApplication([] { ++s_quitRequests; })),
        })
    {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.IptvAppTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(iptv_app, Setup)
#include "tst_iptv_app.moc"
