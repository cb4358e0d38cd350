#include "core/state/serial_task_queue.h"
#include "support/fake_clock.h"
#include "support/task_outcome.h"

#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// A job that logs its start and end around a wait on the clock, then gives value or throws.
struct LoggedJob
{
    testing::FakeClock *clock;
    QStringList *log;
    QString name;
    Milliseconds duration;
    bool fails = false;

    QCoro::Task<QString> operator()() const
    {
        log->append(name + QStringLiteral(" start"));
        co_await clock->delay(duration);
        log->append(name + QStringLiteral(" end"));
        if (fails)
            throw std::runtime_error(name.toStdString() + " failed");
        co_return name;
    }
};

QString failureText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

class TestSerialTaskQueue : public QObject
{
    Q_OBJECT

private slots:
    // A later job starts only once the one before it has ended, even when it would end sooner itself; each
    // caller gets its own job's result or failure, and a failure does not hold back the next job.
    void runsJobsInQueuedOrderAndKeepsEachOutcomeApart()
    {
        testing::FakeClock clock;
        QStringList log;
        SerialTaskQueue queue;
        const auto first = testing::startTask(queue.run(LoggedJob{&clock, &log, "first", 30ms}));
        const auto second = testing::startTask(queue.run(LoggedJob{&clock, &log, "second", 10ms, true}));
        const auto third = testing::startTask(queue.run(LoggedJob{&clock, &log, "third", 5ms}));
        QCOMPARE(log, QStringList{"first start"});

        clock.advance(30ms);
        QVERIFY(first->finished);
        QCOMPARE(*first->value, QStringLiteral("first"));
        QCOMPARE(log, (QStringList{"first start", "first end", "second start"}));

        clock.advance(15ms);
        QVERIFY(second->finished && third->finished);
        QCOMPARE(failureText(second->error), QStringLiteral("second failed"));
        QCOMPARE(*third->value, QStringLiteral("third"));
        QCOMPARE(log,
                 (QStringList{"first start", "first end", "second start", "second end", "third start", "third end"}));
    }

    // With nothing ahead of it a job starts at once, also after earlier jobs have ended; a job that
    // finishes without waiting completes its caller at once. Queued jobs outlive the queue.
    void startsAtOnceWhenIdleAndOutlivesTheQueue()
    {
        testing::FakeClock clock;
        QStringList log;
        auto queue = std::make_unique<SerialTaskQueue>();
        const auto immediate = testing::startTask(queue->run(LoggedJob{&clock, &log, "immediate", 0ms}));
        QVERIFY(immediate->finished);
        const auto slow = testing::startTask(queue->run(LoggedJob{&clock, &log, "slow", 10ms}));
        const auto queued = testing::startTask(queue->run([]() -> QCoro::Task<> { co_return; }));
        queue.reset();
        QVERIFY(!queued->finished);
        clock.advance(10ms);
        QVERIFY(slow->finished && queued->finished && !queued->error);
        QCOMPARE(log, (QStringList{"immediate start", "immediate end", "slow start", "slow end"}));
    }
};

QTEST_GUILESS_MAIN(TestSerialTaskQueue)
#include "tst_serial_task_queue.moc"
