/*
 * Plays the desktop's part against an MprisService on a private session bus. The service sits on
 * one connection and the tests call and listen on another, so requests and values cross D-Bus.
 * Commands travel from a bus call to the session's signals, which RequestLog collects. State
 * travels the other way, from the session's setters to properties that are fetched with getAll or
 * arrive as change signals in PropertiesChangedLog. The bus and its two connections last for the
 * whole run, while session and service are made anew for each test.
 */
#include "core/platform/media_session.h"
#include "core/platform/mpris/mpris_service.h"
#include "support/private_session_bus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// Written out in full, so a service that registered under any other name would fail the tests.
const QString serviceName = QStringLiteral("org.mpris.MediaPlayer2.kestrel_tv");
const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const MprisIdentity identity{QStringLiteral("Kestrel TV"), QStringLiteral("example.kestrel_tv.KestrelTV")};

// A D-Bus value as Qt reads it: maps and lists arrive as QDBusArgument.
QVariantMap asMap(const QVariant &value)
{
    // The cast unpacks one level only. A map inside a map is still a QDBusArgument afterwards,
    // which is why Metadata taken from a getAll result goes through here once more.
    return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
}

} // namespace

// The requests a session sends, in order.
class RequestLog : public QObject
{
    Q_OBJECT

public:
    // One list for all six signals, so a comparison covers the order as well as requests that
    // should not have come.
    QStringList requests;

    // Requests sent before the log exists are not seen, so create it ahead of the command under
    // test.
    explicit RequestLog(MediaSession &session)
    {
        // The trailing underscore keeps the name clear of Qt's signals macro.
        const std::pair<void (MediaSession::*)(), QString> signals_[] = {
            {&MediaSession::playRequested, QStringLiteral("play")},
            {&MediaSession::pauseRequested, QStringLiteral("pause")},
            {&MediaSession::playPauseRequested, QStringLiteral("playPause")},
            {&MediaSession::stopRequested, QStringLiteral("stop")},
            {&MediaSession::nextRequested, QStringLiteral("next")},
            {&MediaSession::previousRequested, QStringLiteral("previous")},
        };
        // The log is the context object, so the connections end with it and the session may live
        // longer. The name is captured by copy because the table is gone once the constructor
        // returns.
        for (const auto &[signal, name] : signals_)
            connect(&session, signal, this, [this, name] { requests.append(name); });
    }
};

// What the desktop hears: each PropertiesChanged of the player interface.
class PropertiesChangedLog : public QObject
{
    Q_OBJECT

public:
    QList<QVariantMap> changes;

public slots:
    // Takes the three arguments of PropertiesChanged: the interface, the new values and the names
    // of invalidated properties. It is connected through a SLOT string, so a changed parameter
    // type shows up only at run time, as a failed connect.
    void record(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        // PropertiesChanged is shared by all interfaces of an object, so its first argument has to
        // be filtered.
        if (interface == playerInterface)
            changes.append(changed);
    }
};

class TestMprisService : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. An empty text from start() means the bus is up; otherwise
    // the text becomes the failure message.
    void initTestCase()
    {
        const QString failure = _bus.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        _serviceBus = _bus.connect(QStringLiteral("application-side"));
        _desktopBus = _bus.connect(QStringLiteral("desktop-side"));
        QVERIFY2(_serviceBus.isConnected(), qPrintable(_serviceBus.lastError().message()));
        QVERIFY(_desktopBus.isConnected());
    }
    // Runs before each test, so properties start from a new session's defaults.
    void init()
    {
        _session = std::make_shared<MediaSession>();
        _service = std::make_unique<MprisService>(_session, _serviceBus, identity);
    }
    void cleanup()
    {
        // The service goes first, while the session is still held here. For tests that have
        // already dropped the service, resetting the empty pointer does nothing.
        _service.reset();
        _session.reset();
    }

    void registersThePlayerUnderItsName()
    {
        QCOMPARE(_service->serviceName(), serviceName);
        QVERIFY(_desktopBus.interface()->isServiceRegistered(serviceName));
        const QVariantMap root = getAll(rootInterface);
        QCOMPARE(root.value(QStringLiteral("Identity")), QVariant(identity.name));
        QCOMPARE(root.value(QStringLiteral("DesktopEntry")), QVariant(identity.desktopEntry));
        QCOMPARE(root.value(QStringLiteral("CanRaise")), QVariant(true));
        QCOMPARE(root.value(QStringLiteral("CanQuit")), QVariant(false));
        QCOMPARE(root.value(QStringLiteral("HasTrackList")), QVariant(false));
        QVERIFY(qdbus_cast<QStringList>(root.value(QStringLiteral("SupportedUriSchemes"))).isEmpty());
        QVERIFY(qdbus_cast<QStringList>(root.value(QStringLiteral("SupportedMimeTypes"))).isEmpty());

        // The spy has to exist before the call. The signal is already counted when the blocking
        // call returns with its reply.
        QSignalSpy raised(_service.get(), &MprisService::raiseRequested);
        QCOMPARE(call(rootInterface, QStringLiteral("Raise")).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(raised.size(), 1);
    }

    // A second instance takes a name of its own; the first gives its name up when it goes.
    void aSecondInstanceTakesAnInstanceName()
    {
        // The second service needs a connection of its own: a name belongs to a connection, and
        // here the two connections act as two programs competing for it.
        QDBusConnection otherBus = _bus.connect(QStringLiteral("second-instance"));
        auto second = std::make_unique<MprisService>(_session, otherBus, identity);
        // The suffix is the process id: in process 4321 the name would end in ".instance4321".
        QCOMPARE(second->serviceName(),
                 serviceName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid()));
        QVERIFY(_desktopBus.interface()->isServiceRegistered(second->serviceName()));

        // Dropping the first service must free the main name while the second keeps running. The
        // bus is polled until the name is gone.
        _service.reset();
        QTRY_VERIFY(!_desktopBus.interface()->isServiceRegistered(serviceName).value());
        second.reset();
        QTRY_VERIFY(!_desktopBus.interface()
                         ->isServiceRegistered(serviceName + QStringLiteral(".instance")
                                               + QString::number(QCoreApplication::applicationPid()))
                         .value());
    }

    // Commands reach the session only when it can take them.
    void commandsReachTheSession_data()
    {
        // Each row names a D-Bus method, the session property that gates it, the value given to
        // that property and the requests that should come out.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("capability");
        QTest::addColumn<bool>("capable");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        QTest::newRow("Next") << "Next" << QByteArray("canGoNext") << true << QStringList{"next"};
        QTest::newRow("Next at the end") << "Next" << QByteArray("canGoNext") << false << none;
        QTest::newRow("Previous") << "Previous" << QByteArray("canGoPrevious") << true << QStringList{"previous"};
        QTest::newRow("Previous at the start") << "Previous" << QByteArray("canGoPrevious") << false << none;
        // PlayPause depends on canPause, as Pause does, and not on canPlay.
        QTest::newRow("PlayPause") << "PlayPause" << QByteArray("canPause") << true << QStringList{"playPause"};
        QTest::newRow("PlayPause, cannot pause") << "PlayPause" << QByteArray("canPause") << false << none;
        QTest::newRow("Pause") << "Pause" << QByteArray("canPause") << true << QStringList{"pause"};
        QTest::newRow("Pause, cannot pause") << "Pause" << QByteArray("canPause") << false << none;
        QTest::newRow("Play") << "Play" << QByteArray("canPlay") << true << QStringList{"play"};
        QTest::newRow("Play, cannot play") << "Play" << QByteArray("canPlay") << false << none;
        // The empty capability marks a command without a gate: Stop goes through on an untouched
        // session.
        QTest::newRow("Stop") << "Stop" << QByteArray() << true << QStringList{"stop"};
    }
    void commandsReachTheSession()
    {
        QFETCH(QString, method);
        QFETCH(QByteArray, capability);
        QFETCH(bool, capable);
        QFETCH(QStringList, expected);
        // For a name that is not a declared property setProperty returns false, so a misspelt
        // capability fails here and does not pass for a refused command.
        if (!capability.isEmpty())
            QVERIFY(_session->setProperty(capability.constData(), capable));
        RequestLog log(*_session);

        const QDBusMessage reply = call(playerInterface, method);

        // A command the session cannot take still gets a normal reply and not an error; only the
        // request is missing.
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(log.requests, expected);
    }

    // Seeking, setting the position and opening an address are accepted and do nothing.
    void seekingAndOpeningDoNothing()
    {
        RequestLog log(*_session);
        // MPRIS counts time in microseconds, so this asks for five seconds ahead. The explicit
        // 64-bit type matters because D-Bus matches a call by its argument signature.
        QCOMPARE(call(playerInterface, QStringLiteral("Seek"), {qlonglong(5'000'000)}).type(),
                 QDBusMessage::ReplyMessage);
        // The track has to be sent as an object path; a plain string would have another signature
        // and miss the method.
        QCOMPARE(call(playerInterface, QStringLiteral("SetPosition"),
                      {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/kestrel_tv/track/1"))), qlonglong(0)})
                     .type(),
                 QDBusMessage::ReplyMessage);
        QCOMPARE(call(playerInterface, QStringLiteral("OpenUri"), {QStringLiteral("http://example.com/a.m3u8")}).type(),
                 QDBusMessage::ReplyMessage);
        QVERIFY(log.requests.isEmpty());
    }

    void propertiesFollowTheSession()
    {
        QVariantMap player = getAll(playerInterface);
        QCOMPARE(player.value(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
        QVariantMap metadata = asMap(player.value(QStringLiteral("Metadata")));
        // MPRIS defines this path for the case of no current track, which is how a new session
        // starts.
        QCOMPARE(metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
                 QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
        // Without art the key is left out altogether, not sent with an empty value.
        QVERIFY(!metadata.contains(QStringLiteral("mpris:artUrl")));
        // What a live channel cannot change, in the types the desktop expects.
        const QVariantMap fixed{
            {QStringLiteral("CanSeek"), false},
            {QStringLiteral("CanControl"), true},
            {QStringLiteral("Rate"), 1.0},
            {QStringLiteral("MinimumRate"), 1.0},
            {QStringLiteral("MaximumRate"), 1.0},
            {QStringLiteral("Volume"), 1.0},
            {QStringLiteral("Position"), qlonglong(0)},
        };
        // A property missing from the reply reads as an invalid QVariant and so fails the
        // comparison too.
        for (auto it = fixed.cbegin(); it != fixed.cend(); ++it)
            QCOMPARE(player.value(it.key()), it.value());

        _session->setTitle(QStringLiteral("Channel One"));
        _session->setArtUrl(QUrl(QStringLiteral("http://127.0.0.1/logos/one.png")));
        _session->setPlaybackStatus(MediaSession::PlaybackStatus::Playing);
        _session->setCanGoNext(true);
        _session->setCanPause(true);
        // Read straight after the setters, with no wait for a change signal.
        player = getAll(playerInterface);
        QCOMPARE(player.value(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));
        QCOMPARE(player.value(QStringLiteral("CanGoNext")), QVariant(true));
        // CanGoPrevious and CanPlay were never set: turning on their counterparts leaves them
        // false.
        QCOMPARE(player.value(QStringLiteral("CanGoPrevious")), QVariant(false));
        QCOMPARE(player.value(QStringLiteral("CanPause")), QVariant(true));
        QCOMPARE(player.value(QStringLiteral("CanPlay")), QVariant(false));
        metadata = asMap(player.value(QStringLiteral("Metadata")));
        QCOMPARE(metadata.value(QStringLiteral("xesam:title")), QVariant(QStringLiteral("Channel One")));
        QCOMPARE(metadata.value(QStringLiteral("mpris:artUrl")),
                 QVariant(QStringLiteral("http://127.0.0.1/logos/one.png")));
        const QString firstTrack = metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
        QVERIFY(firstTrack.startsWith(u'/'));
        // MPRIS reserves paths below /org/mpris for its own use, so a real track must be named
        // elsewhere.
        QVERIFY(!firstTrack.startsWith(QStringLiteral("/org/mpris/")));

        _session->setTitle(QStringLiteral("Channel Two"));
        _session->setPlaybackStatus(MediaSession::PlaybackStatus::Paused);
        player = getAll(playerInterface);
        QCOMPARE(player.value(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Paused")));
        metadata = asMap(player.value(QStringLiteral("Metadata")));
        QCOMPARE(metadata.value(QStringLiteral("xesam:title")), QVariant(QStringLiteral("Channel Two")));
        // Another channel is another track.
        QVERIFY(metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path() != firstTrack);
    }

    // Changes made together reach the desktop as one signal carrying the new values; a value set again
    // unchanged says nothing.
    void changesAreAnnounced()
    {
        PropertiesChangedLog log;
        // The signal and slot are matched by name and signature at run time. The result is
        // verified, as a failed match would otherwise look like a service that never announces
        // anything.
        QVERIFY(_desktopBus.connect(serviceName, objectPath, propertiesInterface, QStringLiteral("PropertiesChanged"),
                                    &log, SLOT(record(QString, QVariantMap, QStringList))));

        _session->setTitle(QStringLiteral("Channel One"));
        _session->setArtUrl(QUrl(QStringLiteral("http://127.0.0.1/logos/one.png")));
        _session->setPlaybackStatus(MediaSession::PlaybackStatus::Playing);
        // The setters above ran without returning to the event loop; this wait runs it and lets
        // the joint announcement out.
        QTRY_COMPARE(log.changes.size(), 1);
        QVariantMap changed = log.changes.constFirst();
        // Three setters give two keys, because title and art address are both part of Metadata. A
        // QVariantMap lists its keys sorted, so the order of the setters does not matter.
        QCOMPARE(changed.keys(), (QStringList{"Metadata", "PlaybackStatus"}));
        QCOMPARE(changed.value(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));
        const QVariantMap metadata = asMap(changed.value(QStringLiteral("Metadata")));
        QCOMPARE(metadata.value(QStringLiteral("xesam:title")), QVariant(QStringLiteral("Channel One")));
        QCOMPARE(metadata.value(QStringLiteral("mpris:artUrl")),
                 QVariant(QStringLiteral("http://127.0.0.1/logos/one.png")));

        // The same title again: had it counted as a change, Metadata would appear among the keys
        // compared below.
        _session->setTitle(QStringLiteral("Channel One"));
        _session->setCanGoNext(true);
        _session->setCanGoPrevious(true);
        QTRY_COMPARE(log.changes.size(), 2);
        changed = log.changes.constLast();
        QCOMPARE(changed.keys(), (QStringList{"CanGoNext", "CanGoPrevious"}));
        QCOMPARE(changed.value(QStringLiteral("CanGoNext")), QVariant(true));

        _session->setTitle(QStringLiteral("Channel Two"));
        QTRY_COMPARE(log.changes.size(), 3);
        QCOMPARE(asMap(log.changes.constLast().value(QStringLiteral("Metadata"))).value(QStringLiteral("xesam:title")),
                 QVariant(QStringLiteral("Channel Two")));
    }

    void withoutABusNothingIsOffered()
    {
        // The service made by init() holds the name on the working bus. It has to go first, or the
        // last check would find that name registered.
        _service.reset();
        // Must come before the constructor that logs the warning. The test also fails if the
        // expected message never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no D-Bus session bus")));
        MprisService service(_session, _bus.connectUnreachable(QStringLiteral("unreachable")), identity);

        QVERIFY(service.serviceName().isEmpty());
        // The session still changes with the service attached, which has to cope without a
        // connection; processing events gives any deferred announcement its turn.
        _session->setTitle(QStringLiteral("Channel One"));
        _session->setPlaybackStatus(MediaSession::PlaybackStatus::Playing);
        QCoreApplication::processEvents();
        QVERIFY(!_desktopBus.interface()->isServiceRegistered(serviceName).value());
    }

private:
    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(serviceName, objectPath, interface, method);
        message.setArguments(arguments);
        // Service and caller share one thread. BlockWithGui runs an event loop while waiting,
        // which lets the service answer; a plain blocking call would hold it up until the timeout.
        // A failure comes back as an error message, so callers look at the reply's type.
        return _desktopBus.call(message, QDBus::BlockWithGui);
    }
    QVariantMap getAll(const QString &interface)
    {
        const QDBusMessage reply = call(propertiesInterface, QStringLiteral("GetAll"), {interface});
        // A failed call gives an empty map, so the caller's comparisons fail, and the warning
        // tells why.
        if (reply.type() != QDBusMessage::ReplyMessage) {
            qWarning() << "GetAll failed:" << reply.errorMessage();
            return {};
        }
        return asMap(reply.arguments().constFirst());
    }

    // Declared first and therefore destroyed last, after the connections and the service that use
    // it.
    PrivateSessionBus _bus;
    // QDBusConnection has no default constructor, so both members start as unconnected
    // placeholders until initTestCase assigns them.
    QDBusConnection _serviceBus{QString()};
    QDBusConnection _desktopBus{QString()};
    std::shared_ptr<MediaSession> _session;
    std::unique_ptr<MprisService> _service;
};

QTEST_GUILESS_MAIN(TestMprisService)
#include "tst_mpris_service.moc"
