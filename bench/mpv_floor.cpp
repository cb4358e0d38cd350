/*
 * Measures bare libmpv by running a client as a child process and reading the figures out of its
 * printed report. The patterns depend on the client's wording: without a median or p90 there is no
 * result, while a missing CPU figure becomes -1.
 */
#include "mpv_floor.h"

#include <QRegularExpression>

#include <cstdio>

namespace kestrel::bench {

namespace {

// The first capture of the pattern in the text as a number; nothing when it is not there.
std::optional<double> number(const QString &text, const QString &pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() ? std::optional(match.captured(1).toDouble()) : std::nullopt;
}

} // namespace

std::optional<MpvFloor> measureMpvFloor(const testing::DemoBackend::Stream &stream, int runs, double playSeconds)
{
    QStringList arguments{QStringLiteral("--runs"), QString::number(runs), QStringLiteral("--play-seconds"),
                          QString::number(playSeconds)};
    for (const auto &[name, value] : stream.headers)
        arguments << QStringLiteral("--header") << QString::fromUtf8(name + ": " + value);
    arguments << stream.url.toString(QUrl::FullyEncoded);
    QProcess client;
    // Errors pass straight to this program's stderr, leaving only the report on the output read
    // below.
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral(KESTREL_MPV_FLOOR_CLIENT_PATH), arguments);
    // 30 s per run and one run to spare, plus the playing time: 1 run with 60 s of play allows
    // 120,000 ms.
    const int timeoutMs = (runs + 1) * 30'000 + int(playSeconds * 1000);
    // A client that cannot start also ends here, since the wait then returns false.
    if (!client.waitForFinished(timeoutMs) || client.exitCode() != 0) {
        std::printf("the bare libmpv client failed\n");
        return std::nullopt;
    }
    const QString output = QString::fromUtf8(client.readAllStandardOutput());
    std::printf("%s", qPrintable(output));
    const auto median = number(output, QStringLiteral(R"(median ([\d.]+) ms)"));
    const auto p90 = number(output, QStringLiteral(R"(p90 ([\d.]+) ms)"));
    if (!median || !p90)
        return std::nullopt;
    return MpvFloor{*median, *p90, number(output, QStringLiteral(R"(libmpv cpu: ([\d.]+) s)")).value_or(-1)};
}

} // namespace kestrel::bench
