/*
 * Runs the system clock against real time, to show that very long delays do not fire early and
 * that short ones fire once or repeatedly as asked.
 */
#include "core/time/clock.h"

#include <QTest>

using namespace kestrel;

class TestSystemClock : public QObject
{
    Q_OBJECT

private slots:
    // QTimer counts in int milliseconds: 2^32 + 30 ms would become 30 ms if converted directly.
    void delayBeyondTheTimerRangeIsNotCutShort_data()
    {
        QTest::addColumn<bool>("periodic");
        QTest::newRow("single shot") << false;
        QTest::newRow("periodic") << true;
    }
    void delayBeyondTheTimerRangeIsNotCutShort()
    {
        QFETCH(bool, periodic);
        const Milliseconds delay((qint64(1) << 32) + 30);
        int fired = 0;
        auto &clock = SystemClock::instance();
        const TimerHandle timer = periodic ? clock.periodic(delay, nullptr, [&fired]() { ++fired; })
                                           : clock.singleShot(delay, nullptr, [&fired]() { ++fired; });
        // If the delay were cut to 30 ms, the timer would fire well within these 200 ms.
        QTest::qWait(200);
        QCOMPARE(fired, 0);
        QVERIFY(timer.isActive());
    }

    void shortTimersFire()
    {
        int once = 0;
        int repeated = 0;
        auto &clock = SystemClock::instance();
        const TimerHandle single = clock.singleShot(Milliseconds(5), nullptr, [&once]() { ++once; });
        const TimerHandle periodic = clock.periodic(Milliseconds(5), nullptr, [&repeated]() { ++repeated; });
        // Runs the event loop until the third repeat. The single timer has the same 5 ms delay, so
        // by then it has had time to fire, and a wrong second firing would show in the count.
        QTRY_VERIFY(repeated >= 3);
        QCOMPARE(once, 1);
        QVERIFY(!single.isActive());
        QVERIFY(periodic.isActive());
    }
};

QTEST_GUILESS_MAIN(TestSystemClock)
#include "tst_system_clock.moc"
