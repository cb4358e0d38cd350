/*
 * Tests how ProviderContainer runs, re-runs, caches and disposes providers, and what listeners and
 * awaiting coroutines get from it. The providers at the top record their runs and disposals in
 * static variables, which the tests compare with exact counts. Where timing matters, a FakeClock
 * is handed to the container and moved by hand, so waits of many seconds pass at once and can be
 * checked to the millisecond. Such a clock is declared before the container, so it outlives it.
 */
#include "core/state/providers.h"
#include "support/fake_clock.h"

#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;
using kestrel::testing::FakeClock;

namespace {

int s_flakyRuns = 0;
const FutureProvider<int> flakyProvider([](Ref) -> QCoro::Task<int> {
    // Counted before the throw, so failed runs are included.
    ++s_flakyRuns;
    throw std::runtime_error("backend down");
    // Never reached, but it makes the lambda a coroutine, so the exception ends up in the task
    // instead of leaving the call.
    co_return 0;
});

int s_brokenRuns = 0;
const FutureProvider<int> brokenProvider([](Ref) -> QCoro::Task<int> {
    ++s_brokenRuns;
    throw std::invalid_argument("bug");
    co_return 0;
});

const Provider<int> sourceProvider([](const Ref &) { return 1; });

// Fails until failuresLeft reaches zero; watches sourceProvider.
int s_failuresLeft = 0;
int s_dependentRuns = 0;
// The source is read before the delay, so a run answers for the value it started with. Each
// failing run uses up one of s_failuresLeft: with 3 left, runs one to three throw and the fourth
// returns source * 100.
const FutureProvider<int> dependentProvider([](Ref ref) -> QCoro::Task<int> {
    const int source = ref.watch(sourceProvider);
    ++s_dependentRuns;
    co_await ref.clock().delay(10ms);
    if (s_failuresLeft > 0) {
        --s_failuresLeft;
        throw std::runtime_error("not yet");
    }
    co_return source * 100;
});

int s_slowRuns = 0;
const FutureProvider<int> slowProvider([](Ref ref) -> QCoro::Task<int> {
    // Kept in a local because a later run may raise the counter during the wait. The first run
    // takes 500 ms and later ones 100 ms, so a second run can overtake the first.
    const int run = ++s_slowRuns;
    co_await ref.clock().delay(run == 1 ? 500ms : 100ms);
    co_return run;
});

std::map<int, int> s_memberRuns;
// Has nothing to wait for, so a value can be read straight away without moving a clock.
const FutureProviderFamily<QString, int> channelNameProvider([](Ref, int id) -> QCoro::Task<QString> {
    ++s_memberRuns[id];
    co_return QStringLiteral("channel %1").arg(id);
});

std::vector<QString> s_disposals;
const Provider<QString> disposingProvider([](const Ref &ref) {
    const int source = ref.watch(sourceProvider);
    ref.onDispose([source]() { s_disposals.push_back(QStringLiteral("disposed %1").arg(source)); });
    return QStringLiteral("value %1").arg(source);
});

class Ticker : public AsyncNotifier<int>
{
public:
    // The delay leaves 100 ms in which a test can call set() before the build has answered.
    QCoro::Task<int> build(Ref ref) override
    {
        co_await ref.clock().delay(100ms);
        co_return 1;
    }
    void set(int value) { setState(LoadState<int>::data(value)); }
};
const AsyncNotifierProvider<Ticker> tickerProvider;

const StreamProvider<int> streamProvider([](const Ref &ref, StreamSink<int> sink) {
    // The handle and the count are shared pointers because both are needed after this function has
    // returned: the ticks raise the count, and the disposal action cancels the timer.
    auto timer = std::make_shared<TimerHandle>();
    auto count = std::make_shared<int>(0);
    *timer = ref.clock().periodic(1s, nullptr, [sink, count]() { sink.add(++*count); });
    ref.onDispose([timer]() { timer->cancel(); });
});

// Parameters rather than lambda captures: a lambda's captures die with the lambda, before the coroutine ends.
QCoro::Task<> awaitBoth(ProviderContainer &container, std::optional<int> &value, QString &error)
{
    // The second provider is asked for only once the first has answered. The container and both
    // results are held by reference, so they must live until the coroutine ends.
    value = co_await container.future(slowProvider);
    try {
        co_await container.future(brokenProvider);
    } catch (const std::invalid_argument &e) {
        // The provider's exception is thrown again at the co_await, with its type kept.
        error = QString::fromUtf8(e.what());
    }
}

} // namespace

class TestProviderContainer : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init() before each test function; without this, counts from one test would
        // spoil the next.
        s_flakyRuns = s_brokenRuns = s_failuresLeft = s_dependentRuns = s_slowRuns = 0;
        s_memberRuns.clear();
        s_disposals.clear();
    }

    // The n-th re-run follows 200 ms x 2^n after the failure (at most 6.4 s); the 11th failure stands.
    void failedEntryRerunsWithBackoffThenGivesUp()
    {
        FakeClock clock;
        ProviderContainer container({}, clock);
        // The first run has already failed here, yet the status is Loading because a re-run is
        // due.
        QCOMPARE(container.read(flakyProvider).status(), LoadState<int>::Status::Loading);
        QCOMPARE(s_flakyRuns, 1);

        // Doubling from 200 reaches 6400 at n = 5; n = 6 would give 12800 and is held at 6400. Ten
        // waits after the first run make 11 runs.
        const std::vector<int> delays{200, 400, 800, 1600, 3200, 6400, 6400, 6400, 6400, 6400};
        for (std::size_t n = 0; n < delays.size(); ++n) {
            const auto &state = container.read(flakyProvider);
            QVERIFY2(state.isLoading() && state.hasError() && !state.isRefreshing(), qPrintable(QString::number(n)));
            // One millisecond short of the wait nothing may run, and the next millisecond must
            // start the re-run. The provider fails without delay, so the waits need no allowance
            // for running time.
            clock.advance(Milliseconds(delays[n] - 1));
            QCOMPARE(s_flakyRuns, int(n) + 1);
            clock.advance(1ms);
            QCOMPARE(s_flakyRuns, int(n) + 2);
        }
        QCOMPARE(container.read(flakyProvider).status(), LoadState<int>::Status::Error);
        // No timer is left after giving up, so the further 60 s can't start a twelfth run.
        QCOMPARE(clock.pendingTimers(), 0);
        clock.advance(60s);
        QCOMPARE(s_flakyRuns, 11);
    }

    void programmingErrorIsNotRerun()
    {
        FakeClock clock;
        ProviderContainer container({}, clock);
        QCOMPARE(container.read(brokenProvider).status(), LoadState<int>::Status::Error);
        clock.advance(60s);
        QCOMPARE(s_brokenRuns, 1);
    }

    // Invalidation keeps the re-run count; only a change of a watched provider resets it.
    void rerunCountResetsOnlyOnWatchedChange()
    {
        FakeClock clock;
        ProviderContainer container({sourceProvider.overrideWith([](const Ref &) { return 1; })}, clock);
        s_failuresLeft = 100;
        container.read(dependentProvider);
        clock.advance(10ms); // first failure
        // 200 ms of waiting and 10 ms of running; the next step is 400 + 10 in the same way.
        clock.advance(210ms); // re-run 0 fails
        clock.advance(410ms); // re-run 1 fails: next wait is 800 ms
        QCOMPARE(s_dependentRuns, 3);

        // Starts a run at once and drops the re-run already waiting. That one was due 800 ms from
        // here, yet after 10 + 799 = 809 ms the count is still 4.
        container.invalidate(dependentProvider);
        QCOMPARE(s_dependentRuns, 4);
        QVERIFY(container.read(dependentProvider).isRefreshing());
        clock.advance(10ms); // fails: third re-run waits 800 ms, not 200
        clock.advance(799ms);
        QCOMPARE(s_dependentRuns, 4);
        clock.advance(1ms);
        QCOMPARE(s_dependentRuns, 5);
    }

    void watchedChangeResetsCountAndRecomputesAsLoading()
    {
        FakeClock clock;
        int source = 1;
        ProviderContainer container({sourceProvider.overrideWith([&source](const Ref &) { return source; })}, clock);
        s_failuresLeft = 3;
        container.read(dependentProvider);
        clock.advance(10ms + 210ms + 410ms); // three failures, the next re-run would wait 800 ms
        QCOMPARE(s_dependentRuns, 3);

        // Make sourceProvider change: invalidating it recomputes its value, which the dependent watches.
        source = 2;
        // The dependent runs again within this call, without waiting for its timer or for a read.
        container.invalidate(sourceProvider);
        QCOMPARE(s_dependentRuns, 4);
        const auto &loading = container.read(dependentProvider);
        // Unlike invalidating the dependent itself, a changed source drops the old error, since it
        // belonged to the old input.
        QVERIFY(loading.isLoading() && !loading.isRefreshing() && !loading.hasError());
        s_failuresLeft = 1;
        clock.advance(10ms); // fails once more: with the count reset, the re-run follows after 200 ms
        // The fifth run starts 200 ms after the failure and returns 2 * 100. With the old count it
        // would still be waiting out its 800 ms.
        clock.advance(200ms + 10ms);
        QCOMPARE(container.read(dependentProvider).value(), 200);
    }

    // Refresh carries the previous value; a successful refresh replaces it.
    void invalidationRefreshesWithPreviousValue()
    {
        FakeClock clock;
        ProviderContainer container({}, clock);
        container.read(dependentProvider);
        clock.advance(10ms);
        QCOMPARE(container.read(dependentProvider).value(), 100);

        // Enough for the refresh and all ten re-runs to fail. Their waits add up to 38.2 s, so the
        // 60 s below reach the final error.
        s_failuresLeft = 11;
        container.invalidate(dependentProvider);
        auto state = container.read(dependentProvider);
        QVERIFY(state.isRefreshing() && state.hasValue());
        clock.advance(10ms); // fails: loading again, still holding the value and now the error
        state = container.read(dependentProvider);
        QVERIFY(state.isLoading() && state.hasValue() && state.hasError());
        clock.advance(60s);
        state = container.read(dependentProvider);
        QCOMPARE(state.status(), LoadState<int>::Status::Error);
        // The final error does not wipe out the last good value.
        QCOMPARE(state.value(), 100);
    }

    void supersededResultIsDropped()
    {
        FakeClock clock;
        ProviderContainer container({}, clock);
        std::vector<int> seen;
        auto subscription = container.listen(slowProvider, [&seen](const LoadState<int> &state) {
            // Leaves out states that only carry an old value while a new run is under way.
            if (state.hasValue() && !state.isLoading())
                seen.push_back(state.value());
        });
        clock.advance(50ms);
        container.invalidate(slowProvider); // second run finishes first, at 150 ms
        // Run one is due at 500 ms and run two at 50 + 100 = 150 ms. Both finish within this step,
        // but the late 1 must neither reach the listener nor replace the 2.
        clock.advance(1s);
        QCOMPARE(seen, std::vector<int>{2});
        QCOMPARE(container.read(slowProvider).value(), 2);
    }

    void familyCachesEachArgument()
    {
        ProviderContainer container;
        QCOMPARE(container.read(channelNameProvider(7)).value(), QStringLiteral("channel 7"));
        // Entries are found by argument: a second call with 7 reaches the same cached entry, so
        // its run count stays at 1.
        container.read(channelNameProvider(7));
        QCOMPARE(container.read(channelNameProvider(12)).value(), QStringLiteral("channel 12"));
        QCOMPARE(s_memberRuns, (std::map<int, int>{{7, 1}, {12, 1}}));
        container.invalidate(channelNameProvider(7));
        QCOMPARE(s_memberRuns, (std::map<int, int>{{7, 2}, {12, 1}}));
    }

    void listenersAndDisposalActions()
    {
        int source = 1;
        std::vector<QString> immediate;
        std::vector<QString> later;
        {
            ProviderContainer container({sourceProvider.overrideWith([&source](const Ref &) { return source; })});
            // The last argument, true, delivers the current value at once, so this listener starts
            // with "value 1"; the other hears only changes.
            auto a = container.listen(
                disposingProvider, [&](const QString &v) { immediate.push_back(v); }, true);
            auto b = container.listen(disposingProvider, [&](const QString &v) { later.push_back(v); });
            source = 2;
            container.invalidate(sourceProvider);
            // Closed between the two changes, so this listener gets "value 2" but not "value 3".
            b.close();
            source = 3;
            container.invalidate(sourceProvider);
            // Each rebuild disposes the build before it; the third is still in use until the block
            // ends.
            QCOMPARE(s_disposals, (std::vector<QString>{"disposed 1", "disposed 2"}));
        }
        QCOMPARE(immediate, (std::vector<QString>{"value 1", "value 2", "value 3"}));
        QCOMPARE(later, std::vector<QString>{"value 2"});
        QCOMPARE(s_disposals.back(), QStringLiteral("disposed 3")); // the container's end disposes
    }

    void unchangedPlainValueDoesNotNotify()
    {
        ProviderContainer container;
        int calls = 0;
        auto subscription = container.listen(disposingProvider, [&calls](const QString &) { ++calls; });
        container.invalidate(sourceProvider); // recomputes to the same value
        QCOMPARE(calls, 0);
    }

    void notifierSetStateDropsPendingBuild()
    {
        FakeClock clock;
        ProviderContainer container({}, clock);
        container.notifier(tickerProvider).set(5);
        // Goes well past the 100 ms the build needs, so its 1 would have replaced the 5 by now if
        // it were still accepted.
        clock.advance(1s);
        QCOMPARE(container.read(tickerProvider).value(), 5);
    }

    void streamDeliversValuesUntilDisposed()
    {
        FakeClock clock;
        std::vector<int> values;
        {
            ProviderContainer container({}, clock);
            // The listener can call value() without a check because the initial loading state is
            // not delivered to it.
            auto subscription
                = container.listen(streamProvider, [&values](const LoadState<int> &s) { values.push_back(s.value()); });
            QVERIFY(container.read(streamProvider).isLoading());
            clock.advance(3s);
        }
        // The clock outlives the container on purpose: a timer left running would now add 4, 5 and
        // 6.
        clock.advance(3s);
        QCOMPARE(values, (std::vector<int>{1, 2, 3}));
    }

    void awaitingAFutureGetsValueOrError()
    {
        FakeClock clock;
        ProviderContainer container({}, clock);
        std::optional<int> value;
        QString error;
        // A QCoro task starts at once and runs to its first wait, so slowProvider is already being
        // awaited when this returns.
        awaitBoth(container, value, error);
        QVERIFY(!value);
        // Ends the slow run; brokenProvider fails without delay, so the error arrives within the
        // same step.
        clock.advance(500ms);
        QCOMPARE(value, 1);
        QCOMPARE(error, QStringLiteral("bug"));
    }
};

QTEST_GUILESS_MAIN(TestProviderContainer)
#include "tst_provider_container.moc"
