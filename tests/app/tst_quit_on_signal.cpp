/*
 * Runs the application as a child process against a demo backend, once per signal, and checks how
 * it ends and what the backend heard. Each run clears the backend, opens the player on a channel,
 * waits for a "playing" heartbeat, sends the signal, waits for the exit and then looks for
 * "stopped". The session id taken from the playing heartbeat ties the two together, so a stop of
 * another session does not count.
 */
#include "support/demo_backend/app_process.h"
#include "support/demo_backend/demo_backend.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace kestrel;

// The kestrel executable watching a channel of the demo backend is ended by a termination signal, as a
// session's logout or `systemctl stop` ends it: it quits as closing its window does, status 0, and the
// backend hears that the playback session stopped.
class TestQuitOnSignal : public QObject
{
    Q_OBJECT

private slots:
    void quitsAndReportsThePlaybackStopped_data();
    void quitsAndReportsThePlaybackStopped();

private:
    // The session of the channel's "playing" heartbeat, once the backend has one.
    [[nodiscard]] QString playingSession(int channelId) const;
    [[nodiscard]] bool heard(int channelId, const QString &sessionId, const QString &state) const;

    testing::DemoBackend _backend;
};

QString TestQuitOnSignal::playingSession(int channelId) const
{
    for (const auto &heartbeat : _backend.heartbeats()) {
        const QJsonObject record = heartbeat.toObject();
        if (record[u"channel_id"].toInt() == channelId && record[u"state"].toString() == u"playing")
            return record[u"playback_session_id"].toString();
    }
    return {};
}

bool TestQuitOnSignal::heard(int channelId, const QString &sessionId, const QString &state) const
{
    const QJsonArray heartbeats = _backend.heartbeats();
    return std::any_of(heartbeats.begin(), heartbeats.end(), [&](const QJsonValue &heartbeat) {
        const QJsonObject record = heartbeat.toObject();
        return record[u"channel_id"].toInt() == channelId && record[u"playback_session_id"].toString() == sessionId
            && record[u"state"].toString() == state;
    });
}

void TestQuitOnSignal::quitsAndReportsThePlaybackStopped_data()
{
    QTest::addColumn<int>("signal");
    QTest::addRow("SIGTERM") << SIGTERM;
    QTest::addRow("SIGINT") << SIGINT;
    QTest::addRow("SIGHUP") << SIGHUP;
}

void TestQuitOnSignal::quitsAndReportsThePlaybackStopped()
{
    QFETCH(int, signal);
    QVERIFY(_backend.isRunning());
    QVERIFY(_backend.reset());
    constexpr int channelId = 7;

    // Declared before the process, so the directory outlives it; a fresh one per run keeps stored
    // settings from carrying over.
    QTemporaryDir configHome;
    QProcessEnvironment environment = testing::appProcessEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
    QProcess app;
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(KESTREL_PATH),
              {QStringLiteral("--api-base-url"), _backend.baseUrl().toString(), QStringLiteral("--initial-route"),
               QStringLiteral("/player/%1").arg(channelId)});
    QVERIFY(app.waitForStarted());

    QString sessionId;
    // The macro evaluates its condition repeatedly, so the assignment asks the backend afresh
    // until an id arrives; an empty id means nothing is playing yet.
    QTRY_VERIFY_WITH_TIMEOUT(!(sessionId = playingSession(channelId)).isEmpty(), 15'000);
    QVERIFY(!heard(channelId, sessionId, QStringLiteral("stopped")));
    QCOMPARE(::kill(static_cast<pid_t>(app.processId()), signal), 0);
    QVERIFY(app.waitForFinished(10'000));

    // A process killed by the signal's default action would report CrashExit, so this shows the
    // signal was handled.
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    // Asked once, without waiting: the stop has to reach the backend before the process ends.
    QVERIFY(heard(channelId, sessionId, QStringLiteral("stopped")));
}

QTEST_GUILESS_MAIN(TestQuitOnSignal)
#include "tst_quit_on_signal.moc"
