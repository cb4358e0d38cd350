#include "core/platform/termination_signals.h"

#include <QTest>

#include <csignal>

using namespace kestrel;

class TestTerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    // The handler only takes the signal in; the quit runs later, from the event loop. A burst of signals
    // before the loop runs is one quit.
    void quitsFromTheEventLoop_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addRow("SIGTERM") << SIGTERM;
        QTest::addRow("SIGINT") << SIGINT;
        QTest::addRow("SIGHUP") << SIGHUP;
    }

    void quitsFromTheEventLoop()
    {
        QFETCH(int, signal);
        int quits = 0;
        const TerminationSignals taken([&quits] { ++quits; });
        QCOMPARE(std::raise(signal), 0);
        QCOMPARE(std::raise(signal), 0);
        QCOMPARE(quits, 0);
        QTRY_COMPARE(quits, 1);
        QCoreApplication::processEvents();
        QCOMPARE(quits, 1);
    }

    // Gone, it hands the signals back as it found them; only one takes them in at a time.
    void restoresThePreviousHandling()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        struct sigaction testHandling = {};
        QCOMPARE(::sigaction(SIGHUP, &ignore, &testHandling), 0);
        {
            const TerminationSignals taken([] {});
            QVERIFY_THROWS_EXCEPTION(std::logic_error, TerminationSignals([] {}));
        }
        QCOMPARE(std::raise(SIGHUP), 0); // ignored again: the test runs on
        struct sigaction restored = {};
        QCOMPARE(::sigaction(SIGHUP, &testHandling, &restored), 0);
        QVERIFY(restored.sa_handler == SIG_IGN);
        const TerminationSignals again([] {});
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_termination_signals.moc"
