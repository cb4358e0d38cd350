/*
 * Checks what a LoadStateHandle reports while the provider behind it loads, fails, is retried or
 * is set by hand. Each test hands follow a container, a provider and a converter from int to
 * QVariant, then owns the returned handle, which is declared after the container and so is
 * destroyed before it. In the timed test, work moves on only inside clock.advance, and s_serverUp
 * decides how each run of the provider ends.
 */
#include "core/state/displayable_error.h"
#include "core/state/load_state_handle.h"
#include "core/state/providers.h"
#include "support/fake_clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// The handle's errorMessage comes from the DisplayableError base; the "503" of the runtime_error
// base does not reach it.
struct ServerDown : std::runtime_error, DisplayableError
{
    ServerDown() : std::runtime_error("503") {}
    [[nodiscard]] QString displayMessage() const override { return QStringLiteral("The server is down."); }
};

bool s_serverUp = false;
const FutureProvider<int> channelCountProvider([](Ref ref) -> QCoro::Task<int> {
    co_await ref.clock().delay(10ms);
    // Read after the delay, so a run follows the flag as it stands when the run ends, not when it
    // starts.
    if (!s_serverUp)
        throw ServerDown();
    co_return 42;
});

const FutureProvider<int> crashingProvider([](Ref) -> QCoro::Task<int> {
    throw std::invalid_argument("bug");
    // Never reached, but co_return makes the lambda a coroutine, so the exception is kept in the
    // task instead of leaving the call itself.
    co_return 0;
});

// A state the test sets by hand.
class StateSwitch final : public Notifier<LoadState<int>>
{
public:
    void set(LoadState<int> state) { setState(std::move(state)); }

protected:
    LoadState<int> build(const Ref &) override { return LoadState<int>::loading(); }
};

const NotifierProvider<StateSwitch> switchProvider;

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
        // Attached after the failure, so the two signals counted below belong to the retry: error
        // to refreshing error, then to data.
        QSignalSpy changed(handle.get(), &LoadStateHandle::statusChanged);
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
        // No time has to pass: the provider throws before it ever waits, so the error is there
        // when follow returns.
        QVERIFY(handle->hasError());
        QCOMPARE(handle->errorMessage(), QString());
    }

    // A failure shows at once, also while the provider re-runs or refreshes after it; a value shows while it
    // refreshes, not while it recomputes for a changed dependency.
    void shownOnScreen()
    {
        using State = LoadState<int>;
        const auto failure = std::make_exception_ptr(ServerDown());
        const struct
        {
            const char *name;
            State state;
            const char *shown;
        } cases[] = {
            {"first load", State::loading(), "loading"},
            {"value", State::data(1), "data"},
            {"failure", State::error(failure), "error"},
            {"value, then a failure", State::data(1).failedWith(failure), "error"},
            {"re-run after a failure", State::loading().retryingAfter(failure), "error"},
            {"retry after a failure", State::error(failure).reloading(true), "error"},
            {"refresh of a value", State::data(1).reloading(true), "data"},
            {"recompute of a value", State::data(1).reloading(false), "loading"},
        };
        ProviderContainer container;
        std::unique_ptr<LoadStateHandle> handle(
            LoadStateHandle::follow(container, switchProvider, [](int n) { return QVariant(n); }));
        // One handle goes through all the rows, so each set must replace the previous state and
        // reach shown() at once.
        for (const auto &c : cases) {
            container.notifier(switchProvider).set(c.state);
            QVERIFY2(handle->shown() == QLatin1String(c.shown), c.name);
        }
    }
};

QTEST_GUILESS_MAIN(TestLoadStateHandle)
#include "tst_load_state_handle.moc"
