#include "core/state/displayable_error.h"
#include "core/state/load_state_handle.h"
#include "core/state/providers.h"
#include "support/fake_clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

struct ServerDown : std::runtime_error, DisplayableError
{
    ServerDown() : std::runtime_error("503") {}
    [[nodiscard]] QString displayMessage() const override { return QStringLiteral("The server is down."); }
};

bool s_serverUp = false;
const FutureProvider<int> channelCountProvider([](Ref ref) -> QCoro::Task<int> {
    co_await ref.clock().delay(10ms);
    if (!s_serverUp)
        throw ServerDown();
    co_return 42;
});

const FutureProvider<int> crashingProvider([](Ref) -> QCoro::Task<int> {
    throw std::invalid_argument("bug");
    co_return 0;
});

} // namespace

class TestLoadStateHandle : public QObject
{
    Q_OBJECT

private slots:
    void followsTheProvider()
    {
        testing::FakeClock clock;
        ProviderContainer container({}, clock);
        s_serverUp = false;
        std::unique_ptr<LoadStateHandle> handle(
            LoadStateHandle::follow(container, channelCountProvider, [](int n) { return QVariant(n); }));
        QCOMPARE(handle->status(), LoadStateHandle::Status::Loading);
        QVERIFY(!handle->hasValue());

        clock.advance(60s); // every re-run failed
        QCOMPARE(handle->status(), LoadStateHandle::Status::Error);
        QCOMPARE(handle->errorMessage(), QStringLiteral("The server is down."));

        s_serverUp = true;
        QSignalSpy changed(handle.get(), &LoadStateHandle::changed);
        handle->retry();
        QVERIFY(handle->isRefreshing());
        QVERIFY(handle->hasError());
        clock.advance(10ms);
        QCOMPARE(handle->status(), LoadStateHandle::Status::Data);
        QCOMPARE(handle->value(), QVariant(42));
        QVERIFY(!handle->hasError() && !handle->isRefreshing());
        QCOMPARE(changed.count(), 2);
    }

    void errorWithoutUserMessage()
    {
        ProviderContainer container;
        std::unique_ptr<LoadStateHandle> handle(
            LoadStateHandle::follow(container, crashingProvider, [](int n) { return QVariant(n); }));
        QVERIFY(handle->hasError());
        QCOMPARE(handle->errorMessage(), QString());
    }
};

QTEST_GUILESS_MAIN(TestLoadStateHandle)
#include "tst_load_state_handle.moc"
