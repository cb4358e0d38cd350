#include "core/state/provider_container.h"
#include "core/widgets/tv_back_press_gate.h"
#include "support/fake_clock.h"

#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;

class TestTvBackPressGate : public QObject
{
    Q_OBJECT

private slots:
    // Presses at the given times (ms) and whether each one is acted on.
    void debouncesPresses_data()
    {
        QTest::addColumn<QList<int>>("pressesAt");
        QTest::addColumn<QList<bool>>("accepted");

        QTest::newRow("first press") << QList<int>{0} << QList<bool>{true};
        // A swallowed press does not move the stored time.
        QTest::newRow("every 300 ms") << QList<int>{0, 300, 600, 900, 1200}
                                      << QList<bool>{true, false, true, false, true};
        QTest::newRow("449 ms is too soon") << QList<int>{0, 449} << QList<bool>{true, false};
        QTest::newRow("450 ms is enough") << QList<int>{0, 450} << QList<bool>{true, true};
        QTest::newRow("same instant") << QList<int>{1000, 1000} << QList<bool>{true, false};
    }

    void debouncesPresses()
    {
        QFETCH(QList<int>, pressesAt);
        QFETCH(QList<bool>, accepted);
        testing::FakeClock clock;
        clock.advance(10s); // not at the clock's origin: the first press must not compare against time 0
        TvBackPressGate gate(clock);
        const Milliseconds start = clock.elapsed();
        for (qsizetype i = 0; i < pressesAt.size(); ++i) {
            clock.advance(start + Milliseconds(pressesAt[i]) - clock.elapsed());
            QCOMPARE(gate.tryConsume(), accepted[i]);
        }
    }

    // Every back path of the application asks the same gate: one press reaching two of them counts once.
    void oneGatePerContainer()
    {
        testing::FakeClock clock;
        ProviderContainer container({}, clock);
        TvBackPressGate &gate = *container.read(tvBackPressGateProvider);
        QCOMPARE(container.read(tvBackPressGateProvider).get(), &gate);
        QVERIFY(gate.tryConsume());
        QVERIFY(!container.read(tvBackPressGateProvider)->tryConsume());
        clock.advance(TvBackPressGate::debounce);
        QVERIFY(container.read(tvBackPressGateProvider)->tryConsume());
    }
};

QTEST_GUILESS_MAIN(TestTvBackPressGate)
#include "tst_tv_back_press_gate.moc"
