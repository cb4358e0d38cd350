#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <optional>

namespace kestrel {

// A disk cache that the GL driver or Qt keeps on its own, and the environment variable that turns it off.
struct GraphicsDiskCache
{
    QString name; // for the log
    QString folder; // where it lives; it may not exist yet
    QByteArray offVariable;
    QByteArray offValue;
    // Any of these set by the user (the off variable and its older names): the user's choice stands.
    QByteArrayList userVariables;
};

// The caches of the GL driver (Mesa's shader cache) and of Qt (the shader program binaries, the compiled QML),
// in the folders the environment gives them. genericCacheFolder and applicationCacheFolder are
// QStandardPaths' GenericCacheLocation and CacheLocation.
[[nodiscard]] QList<GraphicsDiskCache> graphicsDiskCaches(const QProcessEnvironment &environment,
                                                          const QString &genericCacheFolder,
                                                          const QString &applicationCacheFolder);

// The bytes an unprivileged program can still write on the file system of an existing folder; none when
// it cannot be told.
using FreeSpaceQuery = std::function<std::optional<quint64>(const QString &folder)>;
[[nodiscard]] std::optional<quint64> freeSpaceOnFileSystem(const QString &folder);

// Below this, a cache that writes through a memory-mapped file dies of SIGBUS when the disk fills.
inline constexpr quint64 minimumFreeCacheSpace = 64ull * 1024 * 1024;

// The free space of the file system a cache folder is on, or would be made on (that of the nearest existing
// folder above it); none when it cannot be told.
[[nodiscard]] std::optional<quint64> freeSpaceForCacheFolder(const QString &folder, const FreeSpaceQuery &freeSpace);

struct GraphicsDiskCacheSwitch
{
    QByteArray variable;
    QByteArray value;
    QString reason; // the cache and why, for the log

    bool operator==(const GraphicsDiskCacheSwitch &) const = default;
};

// The caches whose file system (that of the nearest existing folder above theirs) has less than
// minimumFreeBytes left, as the variables that turn them off; a cache whose variable the user has set, or
// whose free space cannot be told, is left alone.
[[nodiscard]] QList<GraphicsDiskCacheSwitch> graphicsDiskCachesWithoutRoom(const QList<GraphicsDiskCache> &caches,
                                                                           const QProcessEnvironment &environment,
                                                                           const FreeSpaceQuery &freeSpace,
                                                                           quint64 minimumFreeBytes
                                                                           = minimumFreeCacheSpace);

// Turns off, for this run, the GL driver's and Qt's disk caches that lie on a file system without room, and
// logs why once. Runs before the application object, which may create the first GL context; it reads the
// application's names, which must be set already.
void turnOffGraphicsDiskCachesWithoutRoom();

// The folder of one of the application's own caches, or empty (the cache off for this run, and logged) when
// its file system has no room.
[[nodiscard]] QString cacheFolderWithRoom(const QString &folder);

} // namespace kestrel
