/*
 * Sorts mpv's log lines by origin into two short queues, from which a failure's description is
 * joined; record cleans a line first, then drops it or appends it.
 */
#include "mpv_failure_log.h"

#include <QRegularExpression>
#include <QStringList>

namespace kestrel {

namespace {

constexpr std::size_t keptLines = 6; // per origin

} // namespace

MpvFailureLog::Origin MpvFailureLog::originOf(QByteArrayView prefix, const QString &line)
{
    static const QRegularExpression networkProtocol(QStringLiteral("^(https?|tcp|tls|udp): "));
    if (prefix == "stream" || (prefix == "ffmpeg" && networkProtocol.match(line).hasMatch()))
        return Origin::Source;
    return Origin::Media;
}

void MpvFailureLog::record(QByteArrayView prefix, QString line)
{
    static const QRegularExpression addressQuery(QStringLiteral(R"((\w+://[^\s?]*)\?[^\s]*)"));
    line = line.trimmed();
    line.replace(addressQuery, QStringLiteral("\\1"));
    std::deque<QString> &lines = _lines[static_cast<std::size_t>(originOf(prefix, line))];
    // Compares with the newest line alone: A, A keeps one, while A, B, A keeps three.
    if (line.isEmpty() || (!lines.empty() && lines.back() == line))
        return;
    lines.push_back(line);
    // A seventh line pushes out the oldest of its origin.
    if (lines.size() > keptLines)
        lines.pop_front();
}

void MpvFailureLog::clear()
{
    for (std::deque<QString> &lines : _lines)
        lines.clear();
}

QString MpvFailureLog::linesOf(Origin origin) const
{
    const std::deque<QString> &lines = _lines[static_cast<std::size_t>(origin)];
    return QStringList(lines.begin(), lines.end()).join(QStringLiteral("; "));
}

} // namespace kestrel
