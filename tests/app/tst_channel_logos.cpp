#include "support/demo_backend_walk.h"
#include "support/quick_test_setup.h"

#include <QtQuickTest>

using namespace kestrel;

using testing::walkBackend;

// QML's Fixture: the backend's request log and its control interface, and the fake clock.
class Fixture : public testing::QuickTestFixture
{
    Q_OBJECT

public:
    using QuickTestFixture::QuickTestFixture;

    Q_INVOKABLE bool backendIsRunning() const { return walkBackend().isRunning(); }
    // How many requests for the path of `address` the backend has received.
    Q_INVOKABLE int requestCount(const QString &address) const
    {
        return int(walkBackend().requests(QUrl(address).path()).size());
    }
    // The next `count` requests for the path of `address` fail: with `status`, or with bytes that are no
    // picture under an image type when `status` is 200.
    Q_INVOKABLE bool failImage(const QString &address, int count, int status) const
    {
        testing::DemoBackend::Failure failure{.path = QUrl(address).path(), .count = count, .status = status};
        if (status == 200) {
            failure.body = "not a picture";
            failure.contentType = "image/png";
        }
        return walkBackend().fail(failure);
    }
};

class Setup : public testing::QuickTestSetup
{
    Q_OBJECT

public:
    Setup() : QuickTestSetup(testing::walkOverrides()) {}

protected:
    void prepareApplication() override { registerFixture<Fixture>("Kestrel.LogoTest"); }
};

QUICK_TEST_MAIN_WITH_SETUP(channel_logos, Setup)
#include "tst_channel_logos.moc"
