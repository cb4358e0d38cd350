/*
 * Keeps a short history of mpv's log lines for each origin and draws a failure's cause from it.
 * record() cleans a line and files it under one origin; linesOf() joins that history into text,
 * and kindOf() searches the same text, so a line already pushed out no longer affects the result.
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
    // The prefix must match whole: "ffmpeg/demuxer" is Media even when its line starts with "http:
    // ".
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
    // Only the newest line is compared, so A, B, A keeps all three.
    if (line.isEmpty() || (!lines.empty() && lines.back() == line))
        return;
    lines.push_back(line);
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

VideoFailureKind MpvFailureLog::kindOf(Origin origin, VideoFailureKind stated) const
{
    // ffmpeg's words: "http: HTTP error 503 Service Unavailable", "Server returned 404 Not Found"; "tcp:
    // Connection to tcp://host:port failed: Connection refused", "Failed to resolve hostname".
    static const QRegularExpression httpError(QStringLiteral(R"(\bHTTP error [45]\d\d|\bServer returned [45])"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression noConnection(
        QStringLiteral(R"(connection refused|connection to \S+ failed|failed to resolve|unreachable|no route to host)"),
        QRegularExpression::CaseInsensitiveOption);
    if (origin != Origin::Source)
        return stated;
    const QString lines = linesOf(origin);
    // Tested first, so an HTTP error outranks a failed connection whichever was logged later.
    if (httpError.match(lines).hasMatch())
        return VideoFailureKind::Refused;
    if (noConnection.match(lines).hasMatch())
        return VideoFailureKind::Unreachable;
    return stated;
}

} // namespace kestrel
