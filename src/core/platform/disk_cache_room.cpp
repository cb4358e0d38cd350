/*
 * Decides which disk caches stay on, from the free space of the file system each one lies on. For
 * the driver's and Qt's caches, the environment yields a list of folders, each folder is traced to
 * its nearest existing ancestor, statvfs measures that, and a shortage becomes an environment
 * variable set in this process. The application's own caches take the same measurement, but a
 * shortage is answered with an empty path. Throughout, an unknown amount of free space leaves the
 * cache on.
 */
#include "disk_cache_room.h"
#include "platform_logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <sys/statvfs.h>

namespace kestrel {

namespace {

// The value of the first of the variables that is set and not empty.
QString firstSet(const QProcessEnvironment &environment, std::initializer_list<const char *> names)
{
    // The order of the names is their precedence. An unset variable reads as empty, so it is
    // passed over just like one set to nothing.
    for (const char *name : names) {
        const QString value = environment.value(QString::fromLatin1(name));
        if (!value.isEmpty())
            return value;
    }
    return {};
}

// Mesa keeps its cache in MESA_SHADER_CACHE_DIR (MESA_GLSL_CACHE_DIR before), else in the XDG cache folder,
// else in ~/.cache.
QString mesaShaderCacheFolder(const QProcessEnvironment &environment)
{
    // With MESA_SHADER_CACHE_DIR=/var/c the result is /var/c/mesa_shader_cache; with only
    // HOME=/home/u it is /home/u/.cache/mesa_shader_cache.
    const QString named = firstSet(environment, {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR"});
    if (!named.isEmpty())
        return named + QStringLiteral("/mesa_shader_cache");
    const QString xdgCache = firstSet(environment, {"XDG_CACHE_HOME"});
    const QString cacheHome
        = xdgCache.isEmpty() ? environment.value(QStringLiteral("HOME")) + QStringLiteral("/.cache") : xdgCache;
    return cacheHome + QStringLiteral("/mesa_shader_cache");
}

// The folder itself when it exists, else the nearest existing one above it (where it would be made).
QString nearestExistingFolder(const QString &folder)
{
    // The path must be absolute and clean, because the loop climbs by cutting off the last
    // component; a trailing slash or ".." would make a step land on the wrong folder.
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        // The root is its own parent, so this ends the climb when not even the root is a folder.
        if (parent == path)
            return {};
        path = parent;
    }
    return path;
}

// Presence alone counts, whatever the value: a variable set to "false" or to nothing is still the
// user's choice.
bool isSetByUser(const GraphicsDiskCache &cache, const QProcessEnvironment &environment)
{
    return std::any_of(cache.userVariables.begin(), cache.userVariables.end(),
                       [&](const QByteArray &name) { return environment.contains(QString::fromLatin1(name)); });
}

} // namespace

QList<GraphicsDiskCache> graphicsDiskCaches(const QProcessEnvironment &environment, const QString &genericCacheFolder,
                                            const QString &applicationCacheFolder)
{
    // A folder named here is used as it stands, while the default gets "/qmlcache" appended.
    const QString qmlCache = firstSet(environment, {"QML_DISK_CACHE_PATH"});
    // The designated initializers must keep the order in which GraphicsDiskCache declares its
    // fields.
    return {
        {.name = QStringLiteral("the GL driver's shader cache"),
         .folder = mesaShaderCacheFolder(environment),
         .offVariable = "MESA_SHADER_CACHE_DISABLE",
         .offValue = "true",
         .userVariables = {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}},
        // Qt keeps its program binaries in the shared cache folder, in the application's own when that one
        // cannot be written.
        {.name = QStringLiteral("Qt's shader cache"),
         .folder = genericCacheFolder.isEmpty() ? applicationCacheFolder : genericCacheFolder,
         .offVariable = "QT_DISABLE_SHADER_DISK_CACHE",
         .offValue = "1",
         .userVariables = {"QT_DISABLE_SHADER_DISK_CACHE"}},
        {.name = QStringLiteral("the compiled QML cache"),
         .folder = qmlCache.isEmpty() ? applicationCacheFolder + QStringLiteral("/qmlcache") : qmlCache,
         .offVariable = "QML_DISABLE_DISK_CACHE",
         .offValue = "1",
         .userVariables = {"QML_DISABLE_DISK_CACHE", "QML_FORCE_DISK_CACHE"}},
    };
}

std::optional<quint64> freeSpaceForCacheFolder(const QString &folder, const FreeSpaceQuery &freeSpace)
{
    const QString existing = nearestExistingFolder(folder);
    // The query is only given a folder that exists, since statvfs fails on a missing path.
    return existing.isEmpty() ? std::nullopt : freeSpace(existing);
}

std::optional<quint64> freeSpaceOnFileSystem(const QString &folder)
{
    struct statvfs info
    {
    };
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return std::nullopt;
    // Both factors are widened first, so the product cannot overflow a 32-bit type: 16000 blocks
    // of 4096 bytes give 65536000.
    return quint64(info.f_bavail) * quint64(info.f_frsize);
}

QList<GraphicsDiskCacheSwitch> graphicsDiskCachesWithoutRoom(const QList<GraphicsDiskCache> &caches,
                                                             const QProcessEnvironment &environment,
                                                             const FreeSpaceQuery &freeSpace, quint64 minimumFreeBytes)
{
    QList<GraphicsDiskCacheSwitch> switches;
    for (const GraphicsDiskCache &cache : caches) {
        if (isSetByUser(cache, environment))
            continue;
        const std::optional<quint64> free = freeSpaceForCacheFolder(cache.folder, freeSpace);
        // The limit itself is enough room: at the default, 67108864 free bytes keep the cache on
        // and 65536000 turn it off, logged as 64000 KB.
        if (!free || *free >= minimumFreeBytes)
            continue;
        switches.append(
            {.variable = cache.offVariable,
             .value = cache.offValue,
             .reason = QStringLiteral("%1 in %2 (%3 KB free)").arg(cache.name, cache.folder).arg(*free / 1024)});
    }
    return switches;
}

void turnOffGraphicsDiskCachesWithoutRoom()
{
    // One snapshot serves both calls, so the folders and the user's choices come from the same
    // environment.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QList<GraphicsDiskCacheSwitch> switches = graphicsDiskCachesWithoutRoom(
        graphicsDiskCaches(environment, QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
                           QStandardPaths::writableLocation(QStandardPaths::CacheLocation)),
        environment, freeSpaceOnFileSystem);
    if (switches.isEmpty())
        return;
    QStringList reasons;
    for (const GraphicsDiskCacheSwitch &change : switches) {
        // This changes the environment of the running process, so it only works on code that reads
        // the variable afterwards.
        qputenv(change.variable.constData(), change.value);
        reasons.append(change.reason);
    }
    qCWarning(lcPlatform).noquote() << "disk caches off for this run, the disk is nearly full:"
                                    << reasons.join(QStringLiteral("; "));
}

QString cacheFolderWithRoom(const QString &folder)
{
    const std::optional<quint64> free = freeSpaceForCacheFolder(folder, freeSpaceOnFileSystem);
    // Callers get the folder back unchanged, whether or not it exists yet; nothing is created
    // here.
    if (!free || *free >= minimumFreeCacheSpace)
        return folder;
    qCWarning(lcPlatform).noquote() << QStringLiteral(
                                           "the cache in %1 is off for this run, the disk is nearly full (%2 KB free)")
                                           .arg(folder)
                                           .arg(*free / 1024);
    return {};
}

} // namespace kestrel
