/*
 * Runs DBusScreenWakeLock against a fake screen saver service on a private session bus and
 * compares the cookies the service hands out with those it gets back. The service and the lock
 * under test use separate connections, so their calls travel over the bus. The bus and the
 * exported object last for the whole run, while the service name is claimed before each test and
 * given up after it. The fake keeps its records in plain fields that the tests read directly, and
 * a field of it selects how it replies.
 */
#include "core/platform/dbus_screen_wake_lock.h"
#include "support/private_session_bus.h"
#include "support/task_outcome.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QSet>
#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString applicationName = QStringLiteral("Kestrel TV");

} // namespace

// The desktop's screen saver service: hands out cookies and keeps the inhibitions they hold.
class FakeScreenSaver : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    enum class Answer { Cookie, Error, NotACookie };

    // Read on each Inhibit call, so a test can change it between two calls made by the same lock.
    Answer answer = Answer::Cookie;
    QList<QStringList> inhibitCalls; // application name and reason of each call
    QList<uint> uninhibitCalls;
    // Cookies handed out and not yet given back; an empty set means no inhibition is left behind.
    QSet<uint> held;

    // Restarting the cookies at 41 lets each test expect exact numbers: 41 for its first
    // inhibition and 42 for its second.
    void reset()
    {
        answer = Answer::Cookie;
        inhibitCalls.clear();
        uninhibitCalls.clear();
        held.clear();
        _nextCookie = 41;
    }

public slots:
    // ExportAllSlots publishes slots under their C++ names, so the spelling and the parameter
    // types here are the D-Bus method itself.
    uint Inhibit(const QString &application, const QString &reason)
    {
        inhibitCalls.append({application, reason});
        switch (answer) {
        case Answer::Error:
            // Once an error reply is sent, Qt D-Bus ignores the slot's return value, so the 0
            // never reaches the caller.
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("inhibiting is not allowed"));
            return 0;
        case Answer::NotACookie:
            // Marking the reply as delayed stops Qt D-Bus from sending the returned uint; the
            // hand-made message, which carries a string, is then the reply the caller gets.
            setDelayedReply(true);
            connection().send(message().createReply(QStringLiteral("cookie")));
            return 0;
        case Answer::Cookie:
            break;
        }
        held.insert(_nextCookie);
        return _nextCookie++;
    }
    // A cookie that is not held is still recorded, so a release too many shows in uninhibitCalls
    // even though held stays the same.
    void UnInhibit(uint cookie)
    {
        uninhibitCalls.append(cookie);
        held.remove(cookie);
    }

private:
    uint _nextCookie = 41;
};

class TestScreenWakeLock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString failure = _bus.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        _serviceBus = _bus.connect(QStringLiteral("screen-saver-side"));
        _clientBus = _bus.connect(QStringLiteral("application-side"));
        QVERIFY2(_serviceBus.isConnected(), qPrintable(_serviceBus.lastError().message()));
        QVERIFY(_clientBus.isConnected());
        // The object is exported before init() claims the service name, so the name never leads to
        // a connection without it.
        QVERIFY(_serviceBus.registerObject(screenSaverPath, &_screenSaver, QDBusConnection::ExportAllSlots));
    }
    void init()
    {
        _screenSaver.reset();
        QVERIFY(_serviceBus.registerService(screenSaverService));
    }
    // The result is not checked because the "no screen saver service" row has already given up the
    // name by now.
    void cleanup() { _serviceBus.unregisterService(screenSaverService); }

    void enableHoldsOneInhibitionUntilDisabled()
    {
        DBusScreenWakeLock lock(_clientBus, applicationName);

        QVERIFY(!finishTask(lock.enable())->error);
        // Enabling while already enabled succeeds without a second Inhibit call, so the count
        // below stays at 1.
        QVERIFY(!finishTask(lock.enable())->error);
        QCOMPARE(_screenSaver.inhibitCalls.size(), 1);
        QCOMPARE(_screenSaver.inhibitCalls.constFirst().constFirst(), applicationName);
        QVERIFY(!_screenSaver.inhibitCalls.constFirst().constLast().isEmpty());
        QCOMPARE(_screenSaver.held, QSet<uint>{41});

        QVERIFY(!finishTask(lock.disable())->error);
        QVERIFY(!finishTask(lock.disable())->error);
        QCOMPARE(_screenSaver.uninhibitCalls, QList<uint>{41});
        QVERIFY(_screenSaver.held.isEmpty());

        // A released lock can be used again: it has to ask for a new cookie, 42, and later release
        // that one and not 41.
        QVERIFY(!finishTask(lock.enable())->error);
        QCOMPARE(_screenSaver.held, QSet<uint>{42});
        QVERIFY(!finishTask(lock.disable())->error);
        QCOMPARE(_screenSaver.uninhibitCalls, (QList<uint>{41, 42}));
    }

    // Calls made while another is still waiting for the service end in the state asked last.
    void overlappingCallsEndInTheLastState()
    {
        DBusScreenWakeLock lock(_clientBus, applicationName);

        // Neither task is waited for before the other starts, so disable is asked while enable may
        // still have no cookie to release.
        const auto enabling = startTask(lock.enable());
        const auto disabling = startTask(lock.disable());
        QTRY_VERIFY(enabling->finished && disabling->finished);
        QVERIFY(!enabling->error && !disabling->error);
        // The fake lives in this thread, so its slots run only while the event loop turns, which
        // the QTRY macro sees to.
        QTRY_COMPARE(_screenSaver.uninhibitCalls, QList<uint>{41});
        QVERIFY(_screenSaver.held.isEmpty());

        const auto first = startTask(lock.enable());
        const auto second = startTask(lock.enable());
        QTRY_VERIFY(first->finished && second->finished);
        QTRY_COMPARE(_screenSaver.held, QSet<uint>{42});
        // One call comes from the enable and disable pair above, and one is shared by the two
        // overlapping enables.
        QCOMPARE(_screenSaver.inhibitCalls.size(), 2);
        QVERIFY(!finishTask(lock.disable())->error);
    }

    // Each row breaks one link of the chain and leaves the others working, so a failing row points
    // at its cause.
    void failuresAreReported_data()
    {
        QTest::addColumn<bool>("busReachable");
        QTest::addColumn<bool>("serviceRunning");
        QTest::addColumn<FakeScreenSaver::Answer>("answer");
        QTest::newRow("no session bus") << false << true << FakeScreenSaver::Answer::Cookie;
        QTest::newRow("no screen saver service") << true << false << FakeScreenSaver::Answer::Cookie;
        QTest::newRow("error answer") << true << true << FakeScreenSaver::Answer::Error;
        QTest::newRow("answer without a cookie") << true << true << FakeScreenSaver::Answer::NotACookie;
    }
    void failuresAreReported()
    {
        QFETCH(bool, busReachable);
        QFETCH(bool, serviceRunning);
        QFETCH(FakeScreenSaver::Answer, answer);
        // init() has claimed the name already, so this row has to give it up again.
        if (!serviceRunning)
            QVERIFY(_serviceBus.unregisterService(screenSaverService));
        _screenSaver.answer = answer;
        const QDBusConnection bus = busReachable ? _clientBus : _bus.connectUnreachable(QStringLiteral("unreachable"));
        DBusScreenWakeLock lock(bus, applicationName);

        // Whatever went wrong on the bus, the caller must see the same error type.
        QVERIFY(finishTask(lock.enable())->errorAs<ScreenWakeLockError>());
        // Nothing is held after a failed enable, so disabling has nothing to release.
        QVERIFY(!finishTask(lock.disable())->error);
        QVERIFY(_screenSaver.uninhibitCalls.isEmpty());
    }

    // A failed enable must not leave the lock believing that it holds something, or the second
    // call would do nothing. The error answer returns before the cookie counter moves, so the
    // first cookie is still 41.
    void aFailedEnableIsTriedAgain()
    {
        DBusScreenWakeLock lock(_clientBus, applicationName);
        _screenSaver.answer = FakeScreenSaver::Answer::Error;
        QVERIFY(finishTask(lock.enable())->errorAs<ScreenWakeLockError>());

        _screenSaver.answer = FakeScreenSaver::Answer::Cookie;
        QVERIFY(!finishTask(lock.enable())->error);
        QCOMPARE(_screenSaver.held, QSet<uint>{41});
        QVERIFY(!finishTask(lock.disable())->error);
    }

    // No disable is called here, so the release the fake records has to come from the destruction
    // of the lock.
    void destroyingTheLockReleasesItsInhibition()
    {
        auto lock = std::make_unique<DBusScreenWakeLock>(_clientBus, applicationName);
        QVERIFY(!finishTask(lock->enable())->error);
        lock.reset();
        QTRY_COMPARE(_screenSaver.uninhibitCalls, QList<uint>{41});

        // Also when the inhibition is still on its way.
        lock = std::make_unique<DBusScreenWakeLock>(_clientBus, applicationName);
        // The lock goes away before its enable has been waited for. Cookie 42 must still be given
        // back once the service hands it out, and the pending task must still finish.
        const auto enabling = startTask(lock->enable());
        lock.reset();
        QTRY_VERIFY(enabling->finished);
        QTRY_COMPARE(_screenSaver.uninhibitCalls, (QList<uint>{41, 42}));
        QVERIFY(_screenSaver.held.isEmpty());
    }

private:
    PrivateSessionBus _bus;
    // QDBusConnection has no default constructor, so both connections start as placeholders until
    // initTestCase() assigns the real ones.
    QDBusConnection _serviceBus{QString()};
    QDBusConnection _clientBus{QString()};
    FakeScreenSaver _screenSaver;
};

QTEST_GUILESS_MAIN(TestScreenWakeLock)
#include "tst_screen_wake_lock.moc"
