#include "core/network/host_request_slots.h"

#include "support/fake_clock.h"
#include "support/task_outcome.h"

#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;
using testing::FakeClock;
using testing::startTask;

namespace {

// Takes a slot for host, notes its name once it runs, and holds the slot for holdFor on the clock.
QCoro::Task<void> hold(std::shared_ptr<HostRequestSlots> pool, QString host, QString name, Milliseconds holdFor,
                       QStringList &started, Clock &clock)
{
    const HostRequestSlots::Slot slot = co_await pool->acquire(std::move(host));
    started << name;
    co_await clock.delay(holdFor);
}

} // namespace

class TestHostRequestSlots : public QObject
{
    Q_OBJECT

private slots:
    // Two slots per host: the third and fourth requests for host a wait in order, host b runs beside them, and
    // slots given up with nobody waiting are free again.
    void waitingRequestsTakeFreedSlotsInOrder()
    {
        FakeClock clock;
        const auto pool = std::make_shared<HostRequestSlots>(2);
        QStringList started;
        const auto start = [&](const char *host, const char *name, Milliseconds holdFor) {
            return startTask(hold(pool, QString::fromLatin1(host), QString::fromLatin1(name), holdFor, started, clock));
        };
        const auto a1 = start("a", "a1", 10s);
        const auto a2 = start("a", "a2", 20s);
        const auto a3 = start("a", "a3", 10s);
        const auto a4 = start("a", "a4", 10s);
        const auto b1 = start("b", "b1", 10s);
        QCOMPARE(started, QStringList({"a1", "a2", "b1"}));

        clock.advance(10s);
        QCOMPARE(started, QStringList({"a1", "a2", "b1", "a3"}));
        clock.advance(10s);
        QCOMPARE(started, QStringList({"a1", "a2", "b1", "a3", "a4"}));
        clock.advance(10s);
        const auto a5 = start("a", "a5", 10s);
        const auto a6 = start("a", "a6", 10s);
        QCOMPARE(started.mid(5), QStringList({"a5", "a6"}));
        clock.advance(10s);
        for (const auto &task : {a1, a2, a3, a4, b1, a5, a6})
            QVERIFY(task->value);
    }
};

QTEST_GUILESS_MAIN(TestHostRequestSlots)
#include "tst_host_request_slots.moc"
