#include "support/demo_backend/app_process.h"
#include "support/demo_backend/demo_backend.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

using namespace kestrel;

// The kestrel executable with its home folder, and the XDG cache, configuration and data folders in it, on a
// full file system (the GL driver and Qt write their shader caches there, and the app its preferences and
// image cache): it starts, shows Home with the catalogue and quits on a termination signal with status 0.
class TestFullDiskStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsShowsHomeAndQuits();

private:
    testing::DemoBackend _backend;
    // The command that runs on_full_home.sh in a mount namespace of its own.
    QStringList _launcher;
};

namespace {

const QString fullHomeScript = QStringLiteral(ON_FULL_HOME_PATH);

// A user who chose the TV form and English before the disk filled up.
constexpr char returningUsersPreferences[] = "[General]\napp_view_mode=tv\napp_language=en\n";

// The mount namespace, most preferred first: an unprivileged user's own (as root of a user namespace of its
// own), else the real root's.
const QList<QStringList> launchers{
    {QStringLiteral("unshare"), QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount")},
    {QStringLiteral("unshare"), QStringLiteral("--mount")},
};

// The backend was asked for a channel's logo: a card is on screen.
bool askedForALogo(const testing::DemoBackend &backend)
{
    const QJsonArray requests = backend.requests();
    return std::any_of(requests.begin(), requests.end(), [](const QJsonValue &request) {
        return request.toObject()[u"path"].toString().startsWith(u"/media/logos/");
    });
}

bool runs(const QStringList &command)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(command.first(), command.mid(1));
    return process.waitForFinished(10'000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

void TestFullDiskStart::initTestCase()
{
    QVERIFY(_backend.isRunning());
    for (const QStringList &launcher : launchers) {
        QTemporaryDir mountPoint;
        if (runs(launcher + QStringList{fullHomeScript, mountPoint.path(), QString(), QStringLiteral("true")})) {
            _launcher = launcher;
            return;
        }
    }
    QSKIP("no small file system can be mounted here: user namespaces are refused and this is not root "
          "(or the container refuses mount)");
}

void TestFullDiskStart::startsShowsHomeAndQuits()
{
    QVERIFY(_backend.reset());
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    const QString preferences = root.filePath(QStringLiteral("preferences.ini"));
    QVERIFY(QDir().mkpath(home));
    QFile file(preferences);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(returningUsersPreferences) > 0);
    file.close();

    QProcessEnvironment environment = testing::appProcessEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    for (const char *moved : {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR", "MESA_SHADER_CACHE_DISABLE",
                              "MESA_GLSL_CACHE_DISABLE", "QT_DISABLE_SHADER_DISK_CACHE", "QML_DISABLE_DISK_CACHE"})
        environment.remove(QString::fromLatin1(moved));
    QProcess app;
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    // The launcher and the script hand their process over to the executable (exec): the signal reaches it.
    app.start(_launcher.first(),
              _launcher.mid(1)
                  + QStringList{fullHomeScript, home, preferences, QStringLiteral(KESTREL_PATH),
                                QStringLiteral("--api-base-url"), _backend.baseUrl().toString()});
    QVERIFY(app.waitForStarted());

    // Home shows the channels of the first category, and their logos once the cards are on screen.
    QTRY_VERIFY_WITH_TIMEOUT(askedForALogo(_backend) || app.state() == QProcess::NotRunning, 20'000);
    QVERIFY2(app.state() == QProcess::Running,
             qPrintable(QStringLiteral("it ended before Home showed: %1 %2")
                            .arg(app.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed, signal")
                                                                         : QStringLiteral("exited, status"))
                            .arg(app.exitCode())));
    QCOMPARE(::kill(static_cast<pid_t>(app.processId()), SIGTERM), 0);
    QVERIFY(app.waitForFinished(10'000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestFullDiskStart)
#include "tst_full_disk_start.moc"
