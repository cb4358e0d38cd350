/*
 * Runs the demo backend as a child process and talks to it over HTTP on the local machine. The
 * constructor starts it and learns its port from its log, and the addresses are built from that
 * port. Requests go through send, which blocks its caller in a nested event loop until the reply
 * is there. The control calls are posts to the backend's own control paths, and their result says
 * whether it answered 200.
 */
#include "support/demo_backend/demo_backend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace kestrel::testing {

namespace {

// Must match the start of the backend's first line up to the port. The rest of that line is read
// as a number, so text after the digits would make it 0.
constexpr auto kListeningPrefix = QByteArrayView("kestrel-demo-backend listening on http://127.0.0.1:");
constexpr int kStartTimeoutMs = 15000;
constexpr int kRequestTimeoutMs = 60000;

// A failed request, or a body that is no JSON array, gives an empty array, which callers cannot
// tell from an empty list.
QJsonArray arrayOf(const DemoBackend::Reply &reply)
{
    return reply.status == 200 ? QJsonDocument::fromJson(reply.body).array() : QJsonArray();
}

} // namespace

// Blocks until the first line of the log is complete, at most 15 seconds. A failed start throws
// nothing and only logs a warning.
DemoBackend::DemoBackend(const QStringList &extraArguments)
{
    const QString logPath = _outputDir.filePath(QStringLiteral("backend.log"));
    _process.setStandardOutputFile(logPath);
    _process.setStandardErrorFile(_outputDir.filePath(QStringLiteral("backend.err")));
    // The backend must not outlive a test that crashes or is killed before this object goes away.
    const pid_t testProcess = getpid();
    // This runs in the child between fork and exec. The kernel sends the signal when the thread
    // that forked ends, so create this object on a thread that lasts as long as the backend is
    // needed.
    _process.setChildProcessModifier([testProcess] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the test died before prctl took effect, no signal would come. The child then already
        // has another parent and leaves by _exit, which runs none of the exit handlers copied from
        // the test.
        if (getppid() != testProcess) {
            _exit(1);
        }
    });
    // Port 0 lets the system pick a free one, so tests running side by side do not collide.
    _process.start(QStringLiteral(KESTREL_DEMO_BACKEND_PATH),
                   QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--cache-dir"),
                               QStringLiteral(KESTREL_DEMO_BACKEND_CACHE_DIR)}
                       + extraArguments);
    if (!_process.waitForStarted()) {
        qWarning("demo backend: cannot start %s", KESTREL_DEMO_BACKEND_PATH);
        return;
    }
    // The first line tells the port; the process is polled rather than piped so that its log never blocks it.
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired() && _process.state() == QProcess::Running) {
        const QByteArray output = log();
        // Waits for the line break, because a half-written line could end in a cut port, such as
        // 401 for 40123.
        if (const auto end = output.indexOf('\n'); end >= 0) {
            const QByteArray line = output.left(end);
            if (line.startsWith(kListeningPrefix)) {
                _port = line.mid(kListeningPrefix.size()).toInt();
            }
            // Only the first line counts. If it lacks the prefix, no port is set and the warning
            // below follows.
            break;
        }
        QThread::msleep(10);
    }
    if (_port <= 0) {
        qWarning("demo backend did not start: %s", log().constData());
    }
}

DemoBackend::~DemoBackend()
{
    // Deleted here because its parent is the application, which may live much longer. Without any
    // request it is null, and deleting null does nothing.
    delete _manager.data();
    if (_process.state() != QProcess::NotRunning) {
        _process.kill();
        // Collects the killed process, as destroying a QProcess that still runs logs a warning.
        _process.waitForFinished();
    }
}

QUrl DemoBackend::rootUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(_port));
}

QUrl DemoBackend::baseUrl() const
{
    // The slash at the end matters: resolving "channels/7/play" against it keeps "v1", which would
    // be replaced without the slash.
    return rootUrl().resolved(QUrl(QStringLiteral("api/v1/")));
}

QUrl DemoBackend::url(const QString &path) const
{
    return rootUrl().resolved(QUrl(path));
}

// Reads the whole file again at each call and holds standard output only, since errors go to
// backend.err.
QByteArray DemoBackend::log() const
{
    QFile file(_outputDir.filePath(QStringLiteral("backend.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

DemoBackend::Reply DemoBackend::get(const QUrl &url, const Headers &headers) const
{
    return send("GET", url, {}, headers);
}

DemoBackend::Reply DemoBackend::post(const QUrl &url, const QByteArray &body, const Headers &headers) const
{
    return send("POST", url, body, headers);
}

DemoBackend::Stream DemoBackend::openStream(int channelId) const
{
    const Reply reply = post(baseUrl().resolved(QUrl(QStringLiteral("channels/%1/play").arg(channelId))));
    const QJsonObject data = QJsonDocument::fromJson(reply.body).object().value(u"data").toObject();
    // Each value may come under either of two names. The first is taken whenever it is present,
    // even with a null value.
    const auto firstOf = [&data](const char *key, const char *alias) {
        return data.contains(QLatin1String(key)) ? data.value(QLatin1String(key)) : data.value(QLatin1String(alias));
    };
    // A failed request leaves no data object, so the stream comes back with empty fields and no
    // error of its own.
    Stream stream;
    stream.url = QUrl(firstOf("url", "playback_url").toString());
    stream.sessionId = firstOf("playback_session_id", "session_id").toString();
    const QJsonObject headers = firstOf("headers", "http_headers").toObject();
    for (auto header = headers.begin(); header != headers.end(); ++header)
        stream.headers.append({header.key().toUtf8(), header.value().toString().toUtf8()});
    // The token stays in the header list as well, so a caller sending those headers already sends
    // it.
    stream.token = headers.value(u"X-Playback-Token").toString().toUtf8();
    return stream;
}

QNetworkAccessManager &DemoBackend::manager() const
{
    // Made at the first request, which needs an existing QCoreApplication and must come from its
    // thread, as parent and child have to share one.
    if (!_manager)
        _manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *_manager;
}

DemoBackend::Reply DemoBackend::send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                                     const Headers &headers) const
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Set after the default content type, so a caller's own Content-Type header replaces it.
    for (const auto &[name, value] : headers) {
        request.setRawHeader(name, value);
    }
    // Any method other than POST is sent as GET, and its body is dropped.
    QNetworkReply *reply = method == "POST" ? manager().post(request, body) : manager().get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // After a minute the abort emits finished, which ends the loop below. With the reply as
    // context, the timer is dropped once the reply is deleted.
    QTimer::singleShot(kRequestTimeoutMs, reply, &QNetworkReply::abort);
    // A reply that is already finished will not signal again, and the loop would then never end.
    if (!reply->isFinished()) {
        loop.exec();
    }
    Reply result;
    // Stays 0 when no HTTP answer came, as after a refused connection or an abort; error then
    // tells why.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    // An aborted reply is closed, and reading it would only log a warning.
    result.body = reply->isOpen() ? reply->readAll() : QByteArray();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    delete reply; // finished, and outside its signals: nothing of it is still to come
    return result;
}

bool DemoBackend::control(const QString &path, const QJsonObject &body) const
{
    return post(url(path), QJsonDocument(body).toJson(QJsonDocument::Compact)).status == 200;
}

bool DemoBackend::fail(const Failure &failure) const
{
    // The body travels as JSON text, so bytes that are not valid UTF-8 do not arrive unchanged.
    return control(QStringLiteral("/control/fail"),
                   QJsonObject{{QStringLiteral("path"), failure.path},
                               {QStringLiteral("count"), failure.count},
                               {QStringLiteral("status"), failure.status},
                               {QStringLiteral("body"), QString::fromUtf8(failure.body)},
                               {QStringLiteral("content_type"), QString::fromUtf8(failure.contentType)},
                               {QStringLiteral("delay_ms"), failure.delayMs},
                               {QStringLiteral("drop"), failure.drop}});
}

bool DemoBackend::failSegments(int channelId, int status) const
{
    return control(QStringLiteral("/control/streams/%1/segments").arg(channelId),
                   QJsonObject{{QStringLiteral("status"), status}});
}

bool DemoBackend::setChannelOffline(int channelId, bool offline) const
{
    return control(QStringLiteral("/control/channels/%1/offline").arg(channelId),
                   QJsonObject{{QStringLiteral("offline"), offline}});
}

bool DemoBackend::setStreamKind(int channelId, const QString &kind) const
{
    return control(QStringLiteral("/control/channels/%1/stream").arg(channelId),
                   QJsonObject{{QStringLiteral("kind"), kind}});
}

bool DemoBackend::publishConfig(const QJsonObject &document) const
{
    return control(QStringLiteral("/control/config"), document);
}

QJsonArray DemoBackend::requests(const QString &path, int from) const
{
    QUrl address = url(QStringLiteral("/control/requests"));
    QUrlQuery query;
    // An empty path or a start of 0 adds no filter to the query.
    if (!path.isEmpty())
        query.addQueryItem(QStringLiteral("path"), path);
    if (from > 0)
        query.addQueryItem(QStringLiteral("from"), QString::number(from));
    address.setQuery(query);
    return arrayOf(get(address));
}

int DemoBackend::requestCount() const
{
    const Reply reply = get(url(QStringLiteral("/control/requests/count")));
    // Gives 0 for a failed request too, the same as for no requests.
    return reply.status == 200 ? QJsonDocument::fromJson(reply.body).object().value(u"count").toInt() : 0;
}

QJsonArray DemoBackend::heartbeats() const
{
    return arrayOf(get(url(QStringLiteral("/control/heartbeats"))));
}

bool DemoBackend::reset() const
{
    // Posts an empty JSON object.
    return control(QStringLiteral("/control/reset"), {});
}

} // namespace kestrel::testing
