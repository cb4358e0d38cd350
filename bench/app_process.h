#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace kestrel::bench {

struct Memory
{
    double residentMb = -1; // VmRSS
    double proportionalMb = -1; // Pss; negative where the kernel does not give it
    // Pss_Anon: the part of PSS that is the processes' own memory (heaps, stacks, buffers), which, unlike the
    // share of mapped files, does not change when other processes map the same libraries or exit.
    double anonymousProportionalMb = -1;
};

// The memory of one process.
[[nodiscard]] Memory memoryOf(qint64 pid);
// The memory of a process and all its descendants (helper processes of the web engine, for example), summed.
[[nodiscard]] Memory processTreeMemoryOf(qint64 pid);

// Starts a program of the application with its settings and caches in `home`, its output merged.
void startIsolated(QProcess &process, const QTemporaryDir &home, const QString &program, const QStringList &arguments);
// Asks the process to quit, and kills it when it has not within 10 s.
void stop(QProcess &process);

} // namespace kestrel::bench
