/*
 * Tests a Notifier in the middle of a chain: Counter builds its state from stepProvider, and
 * labelProvider turns that state into text. One test changes the state through the notifier's own
 * methods, the other invalidates the step beneath it; both read the label to see that the change
 * came through.
 */
#include "core/state/providers.h"

#include <QTest>

using namespace kestrel;

namespace {

const Provider<int> stepProvider([](const Ref &) { return 1; });

// Counts from the step it watches; its start-up work sets the state before returning to the caller.
class Counter final : public Notifier<int>
{
public:
    void add(int amount) { setState(state() + amount); }
    void set(int value) { setState(value); }
    std::vector<QString> log;

protected:
    int build(const Ref &ref) override
    {
        const int step = ref.watch(stepProvider);
        // The step is captured by value, so the entry names the build that ends, not the one that
        // replaces it.
        ref.onDispose([this, step]() { log.push_back(QStringLiteral("disposed %1").arg(step)); });
        return step * 10;
    }
    // This can't move into build(), because add() starts from state(), which build() has yet to
    // provide.
    void onBuilt(const Ref &ref) override { add(ref.read(stepProvider)); }
};
const NotifierProvider<Counter> counterProvider;

const Provider<QString> labelProvider([](const Ref &ref) { return QString::number(ref.watch(counterProvider)); });

} // namespace

class TestNotifier : public QObject
{
    Q_OBJECT

private slots:
    void operationsReachWatchersAndListenersOnChangeOnly()
    {
        ProviderContainer container;
        std::vector<int> heard;
        auto subscription = container.listen(counterProvider, [&heard](int value) { heard.push_back(value); });
        QCOMPARE(container.read(labelProvider), QStringLiteral("11")); // built as 10, then 1 added at once

        Counter &counter = container.notifier(counterProvider);
        counter.add(4);
        QCOMPARE(container.read(labelProvider), QStringLiteral("15"));
        counter.set(15); // unchanged: nobody is told
        counter.add(-5);
        // The first value, 11, is missing because the listener hears only later changes.
        QCOMPARE(heard, (std::vector<int>{15, 10}));
        QCOMPARE(container.read(labelProvider), QStringLiteral("10"));
    }

    void watchedChangeRebuildsAndDisposesThePreviousBuild()
    {
        int step = 1;
        std::vector<QString> log;
        {
            ProviderContainer container({stepProvider.overrideWith([&step](const Ref &) { return step; })});
            QCOMPARE(container.read(labelProvider), QStringLiteral("11"));
            step = 2;
            container.invalidate(stepProvider);
            // The rebuild gives 2 * 10, and onBuilt() runs again and adds 2.
            QCOMPARE(container.read(labelProvider), QStringLiteral("22"));
            // Copied while the container lives, since its end disposes the second build too.
            log = container.notifier(counterProvider).log;
        }
        QCOMPARE(log, std::vector<QString>{"disposed 1"});
    }
};

QTEST_GUILESS_MAIN(TestNotifier)
#include "tst_notifier.moc"
