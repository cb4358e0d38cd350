#include "core/widgets/image_retries.h"

#include "support/fake_clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

const QString logo = QStringLiteral("http://127.0.0.1/media/logos/1.png");
const QString other = QStringLiteral("http://127.0.0.1/media/logos/2.png");

// The times (ms since the start) at which `address` is due again while every retry of it fails at once.
QList<qint64> retryTimes(testing::FakeClock &clock, ImageRetries &retries, const QString &address, int count)
{
    QList<qint64> times;
    QObject::connect(&retries, &ImageRetries::retryDue, &retries, [&](const QString &due) {
        if (due != address)
            return;
        times.append(clock.elapsed().count());
        if (times.size() < count)
            retries.noteFailure(address);
    });
    retries.noteFailure(address);
    clock.advance(200s);
    return times;
}

} // namespace

class TestImageRetries : public QObject
{
    Q_OBJECT

private slots:
    void backsOffWhileItKeepsFailing()
    {
        testing::FakeClock clock;
        ImageRetries retries(clock);
        QCOMPARE(retryTimes(clock, retries, logo, 7),
                 (QList<qint64>{2'000, 7'000, 17'000, 37'000, 67'000, 97'000, 127'000}));
    }

    void oneSchedulePerAddress()
    {
        // Sixty cards of one logo failing together ask for it once; another address has its own schedule.
        testing::FakeClock clock;
        ImageRetries retries(clock);
        QSignalSpy due(&retries, &ImageRetries::retryDue);
        for (int i = 0; i < 60; ++i)
            retries.noteFailure(logo);
        clock.advance(1s);
        retries.noteFailure(other);
        clock.advance(1s);
        QCOMPARE(due.size(), 1);
        QCOMPARE(due.at(0).at(0).toString(), logo);
        clock.advance(1s);
        QCOMPARE(due.size(), 2);
        QCOMPARE(due.at(1).at(0).toString(), other);
        clock.advance(100s);
        QCOMPARE(due.size(), 2); // nothing failed again: nothing more is asked
    }

    void startsOverOnceShown()
    {
        testing::FakeClock clock;
        ImageRetries retries(clock);
        QSignalSpy due(&retries, &ImageRetries::retryDue);
        retries.noteFailure(logo);
        clock.advance(2s);
        retries.noteFailure(logo);
        retries.noteLoaded(logo); // another image of it showed meanwhile
        clock.advance(10s);
        QCOMPARE(due.size(), 1);
        retries.noteFailure(logo);
        clock.advance(2s);
        QCOMPARE(due.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestImageRetries)
#include "tst_image_retries.moc"
