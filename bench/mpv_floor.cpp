/*
 * Runs the bare client as a child process, waits for it to end and reads the figures back out of
 * its printed text. The patterns here must match the client's printf formats, or a successful run
 * yields nothing.
 */
#include "mpv_floor.h"

#include <QRegularExpression>

#include <cstdio>

namespace kestrel::bench {

namespace {

// The figure the client printed under that name; nothing when it is not there.
std::optional<Spread> spread(const QString &output, const QString &name)
{
    // From "floor cold: median 412.3 ms, worst 530.0 ms" this captures 412.3 and 530.0.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral(R"(floor %1: median ([\d.]+) ms, worst ([\d.]+) ms)").arg(name))
              .match(output);
    return match.hasMatch() ? std::optional(Spread{match.captured(1).toDouble(), match.captured(2).toDouble()})
                            : std::nullopt;
}

void appendStream(QStringList &arguments, const testing::DemoBackend::Stream &stream)
{
    // Headers go before the URL because the client attaches those it has read so far to the next
    // URL.
    for (const auto &[name, value] : stream.headers)
        arguments << QStringLiteral("--header") << QString::fromUtf8(name + ": " + value);
    arguments << stream.url.toString(QUrl::FullyEncoded);
}

} // namespace

std::optional<MpvFloor> measureMpvFloor(const testing::DemoBackend::Stream &stream, int runs, double playSeconds,
                                        const std::optional<testing::DemoBackend::Stream> &zapTo)
{
    QStringList arguments{QStringLiteral("--runs"), QString::number(runs), QStringLiteral("--play-seconds"),
                          QString::number(playSeconds)};
    appendStream(arguments, stream);
    if (zapTo)
        appendStream(arguments, *zapTo);
    QProcess client;
    // Errors pass straight through to our stderr, while stdout is captured for parsing.
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral(KESTREL_MPV_FLOOR_CLIENT_PATH), arguments);
    // The extra run is the client's warm-up; a minute per run covers two loads of up to 30 seconds
    // each. Ten runs with 5 seconds of playback give 665,000 ms.
    const int timeoutMs = (runs + 1) * 60'000 + int(playSeconds * 1000);
    if (!client.waitForFinished(timeoutMs) || client.exitCode() != 0) {
        std::printf("the bare libmpv client failed\n");
        return std::nullopt;
    }
    const QString output = QString::fromUtf8(client.readAllStandardOutput());
    std::printf("%s", qPrintable(output));
    const std::optional<Spread> cold = spread(output, QStringLiteral("cold"));
    const std::optional<Spread> zap = spread(output, QStringLiteral("zap"));
    // A missing zap figure is a failure only when a second stream was given.
    if (!cold || (zapTo && !zap))
        return std::nullopt;
    const QRegularExpressionMatch cpu = QRegularExpression(QStringLiteral(R"(libmpv cpu: ([\d.]+) s)")).match(output);
    // The client prints the CPU line only when asked to play on, so -1 marks its absence.
    return MpvFloor{*cold, zap, cpu.hasMatch() ? cpu.captured(1).toDouble() : -1};
}

} // namespace kestrel::bench
