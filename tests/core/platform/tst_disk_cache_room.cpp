/*
 * Runs one table-driven test over the choice of disk cache switches. Each row gives the free space
 * of the home file system, whether the cache folders exist, the variables the user has set and the
 * switches expected in return. The test builds a home folder and a second folder in a temporary
 * directory, then passes in an environment and a free space query of its own, so the result does
 * not depend on the real disk's free space. The returned switches are compared as NAME=value
 * strings, order included.
 */
#include "core/platform/disk_cache_room.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;

// Which of the GL driver's and Qt's disk caches are turned off for a run: those on a file system without room,
// found from the variables that move them, unless the user has chosen for them.
class TestDiskCacheRoom : public QObject
{
    Q_OBJECT

private slots:
    void turnsOffTheCachesWithoutRoom_data();
    void turnsOffTheCachesWithoutRoom();
};

namespace {

// The quint64 type carries over to products such as 1024 * megabyte, which must match the type of
// the homeFree column exactly.
constexpr quint64 megabyte = 1024 * 1024;

} // namespace

void TestDiskCacheRoom::turnsOffTheCachesWithoutRoom_data()
{
    QTest::addColumn<quint64>("homeFree");
    QTest::addColumn<bool>("cacheFoldersMade");
    // NAME=value, with {other} for a folder on a second file system that has 1 GB free.
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("expected");

    // The order matters: rows below cut this list by position, mid(1) dropping the Mesa entry and
    // mid(0, 2) the QML one.
    const QStringList allOff{QStringLiteral("MESA_SHADER_CACHE_DISABLE=true"),
                             QStringLiteral("QT_DISABLE_SHADER_DISK_CACHE=1"),
                             QStringLiteral("QML_DISABLE_DISK_CACHE=1")};
    QTest::addRow("enough room") << 1024 * megabyte << true << QStringList() << QStringList();
    // Pins the boundary: free space equal to the minimum still counts as enough.
    QTest::addRow("just enough room") << minimumFreeCacheSpace << true << QStringList() << QStringList();
    QTest::addRow("no room") << megabyte << true << QStringList() << allOff;
    // Zero is a measured amount, unlike the nullopt given for a folder that cannot be measured.
    // The cast is needed because a plain 0 would be an int and not fit the column.
    QTest::addRow("no room, full to the last byte") << quint64(0) << true << QStringList() << allOff;
    // The query gives nullopt for .cache and everything below it here, and the 1 MB only for home
    // itself, yet all three caches must still be turned off.
    QTest::addRow("no room, cache folders not made yet") << megabyte << false << QStringList() << allOff;
    QTest::addRow("no room, the user's own choices stand")
        << megabyte << true
        << QStringList{QStringLiteral("MESA_SHADER_CACHE_DISABLE=false"), QStringLiteral("QML_DISABLE_DISK_CACHE=0")}
        << QStringList{QStringLiteral("QT_DISABLE_SHADER_DISK_CACHE=1")};
    QTest::addRow("no room, the user's choice under Mesa's older name stands")
        << megabyte << true << QStringList{QStringLiteral("MESA_GLSL_CACHE_DISABLE=true")} << allOff.mid(1);
    QTest::addRow("no room, the user's forced QML cache stands")
        << megabyte << true << QStringList{QStringLiteral("QML_FORCE_DISK_CACHE=1")} << allOff.mid(0, 2);
    // The mesa subfolder is never created, so only its parent can be measured.
    QTest::addRow("no room, Mesa's cache moved to a disk with room")
        << megabyte << true << QStringList{QStringLiteral("MESA_SHADER_CACHE_DIR={other}/mesa")} << allOff.mid(1);
    QTest::addRow("no room, Mesa's cache moved under its older name")
        << megabyte << true << QStringList{QStringLiteral("MESA_GLSL_CACHE_DIR={other}")} << allOff.mid(1);
    // Only Mesa's switch goes away, since the two cache paths handed to graphicsDiskCaches stay
    // under home whatever this variable says.
    QTest::addRow("no room, the XDG cache on a disk with room")
        << megabyte << true << QStringList{QStringLiteral("XDG_CACHE_HOME={other}")}
        << QStringList{QStringLiteral("QT_DISABLE_SHADER_DISK_CACHE=1"), QStringLiteral("QML_DISABLE_DISK_CACHE=1")};
    QTest::addRow("no room, the QML cache moved to a disk with room")
        << megabyte << true << QStringList{QStringLiteral("QML_DISK_CACHE_PATH={other}/qml")} << allOff.mid(0, 2);
}

void TestDiskCacheRoom::turnsOffTheCachesWithoutRoom()
{
    QFETCH(quint64, homeFree);
    QFETCH(bool, cacheFoldersMade);
    QFETCH(QStringList, variables);
    QFETCH(QStringList, expected);

    // Made anew for each row and deleted at its end, so folders made for one row cannot affect the
    // next.
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    const QString other = root.filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(other));
    const QString genericCache = home + QStringLiteral("/.cache");
    const QString applicationCache = genericCache + QStringLiteral("/Kestrel/Kestrel TV");
    if (cacheFoldersMade)
        QVERIFY(QDir().mkpath(applicationCache + QStringLiteral("/qmlcache")));

    // Starts empty, so cache variables set on the machine running the test have no influence.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home);
    for (const QString &variable : variables) {
        // Works on a copy because replace changes the string in place.
        const QString assignment = QString(variable).replace(QStringLiteral("{other}"), other);
        // The second section runs from the first equals sign to the end, so a value that itself
        // contains one stays whole.
        environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    }
    // Only existing folders are measured, as statvfs needs them; anything else cannot be told.
    const QHash<QString, quint64> freeByFolder{{home, homeFree}, {other, 1024 * megabyte}};
    const FreeSpaceQuery freeSpace = [&](const QString &folder) -> std::optional<quint64> {
        // A path under neither folder gives an empty key, which is not in the hash and so ends as
        // nullopt.
        const QString fileSystem = folder.startsWith(other) ? other : folder.startsWith(home) ? home : QString();
        if (!QFileInfo(folder).isDir() || !freeByFolder.contains(fileSystem))
            return std::nullopt;
        return freeByFolder.value(fileSystem);
    };

    QStringList switched;
    for (const GraphicsDiskCacheSwitch &change : graphicsDiskCachesWithoutRoom(
             graphicsDiskCaches(environment, genericCache, applicationCache), environment, freeSpace))
        switched.append(QString::fromLatin1(change.variable + '=' + change.value));
    QCOMPARE(switched, expected);
}

QTEST_GUILESS_MAIN(TestDiskCacheRoom)
#include "tst_disk_cache_room.moc"
