/*
 * Reads memory figures from the text files under /proc and starts and stops the programs being
 * measured. A process tree is first collected as a list of pids, then each pid is measured on its
 * own and summed, so the total is a series of readings, not one snapshot. A negative figure means
 * it could not be read.
 */
#include "app_process.h"

#include <QDir>
#include <QFile>

namespace kestrel::bench {

namespace {

// A "Name:   123 kB" field of a /proc file, in megabytes; negative when absent.
double fieldMb(const QString &path, const QByteArray &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The colon keeps "Pss" from matching "Pss_Anon:". For "VmRSS:   2048 kB" the text after
        // the colon is trimmed to "2048 kB", its first word is 2048, and the result is 2.
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

QString procPath(qint64 pid)
{
    return QStringLiteral("/proc/") + QString::number(pid);
}

// The process and its descendants, parents first; every thread of a process can have started children.
QList<qint64> processTree(qint64 pid)
{
    QList<qint64> tree{pid};
    // The list grows while it is walked, so the loop uses an index and rereads the size; appending
    // could invalidate iterators.
    for (qsizetype next = 0; next < tree.size(); ++next) {
        const QString tasks = procPath(tree[next]) + QStringLiteral("/task");
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile children(tasks + QLatin1Char('/') + task + QStringLiteral("/children"));
            if (!children.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &child : children.readAll().split(' ')) {
                // The piece after a trailing space converts to 0 and is dropped here.
                if (const qint64 childPid = child.trimmed().toLongLong(); childPid > 0)
                    tree.append(childPid);
            }
        }
    }
    return tree;
}

} // namespace

Memory memoryOf(qint64 pid)
{
    const QString proc = procPath(pid);
    const QString rollup = proc + QStringLiteral("/smaps_rollup");
    return {fieldMb(proc + QStringLiteral("/status"), "VmRSS"), fieldMb(rollup, "Pss"), fieldMb(rollup, "Pss_Anon")};
}

Memory processTreeMemoryOf(qint64 pid)
{
    // A figure the kernel does not give for one member is not given for the tree.
    const auto add = [](double &sum, double value) { sum = sum < 0 || value < 0 ? -1 : sum + value; };
    // Starts from zeros because the defaults of -1 would make add() keep both proportional sums at
    // -1.
    Memory total{0, 0, 0};
    for (const qint64 member : processTree(pid)) {
        const Memory memory = memoryOf(member);
        if (memory.residentMb < 0)
            continue; // ended in the meantime
        total.residentMb += memory.residentMb;
        add(total.proportionalMb, memory.proportionalMb);
        add(total.anonymousProportionalMb, memory.anonymousProportionalMb);
    }
    return total;
}

void startIsolated(QProcess &process, const QTemporaryDir &home, const QString &program, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    // Must precede start(), which hands the environment to the new process.
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
}

void stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(10'000))
        process.kill();
    // Collects the killed process; after a normal exit it returns at once.
    process.waitForFinished(10'000);
}

} // namespace kestrel::bench
