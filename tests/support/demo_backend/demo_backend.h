#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace kestrel::testing {

// The demo backend run for a test: started on a free port of 127.0.0.1, with its encoded streams cached in
// the build tree, and killed when this object goes away. Also small synchronous helpers for plain requests
// and for the backend's control interface (they spin a local event loop, at most 60 s).
class DemoBackend
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Reply
    {
        int status = 0; // 0: no HTTP answer at all (refused, dropped, timed out)
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QByteArray body{};
        QByteArray contentType;
    };

    // The next `count` requests for `path` (query ignored) get this answer; status 0 with a delay only delays
    // the normal answer; `drop` closes the connection without an answer (Qt resends a request once when that
    // happens, so a Qt client sees the failure only with a count of 2 or more).
    struct Failure
    {
        QString path{};
        int count = 1;
        int status = 503;
        QByteArray body{};
        QByteArray contentType = "application/json";
        int delayMs = 0;
        bool drop = false;
    };

    // Extra command-line arguments, for example {"--channels", "100000"}.
    explicit DemoBackend(const QStringList &extraArguments = {});
    ~DemoBackend();
    DemoBackend(const DemoBackend &) = delete;
    DemoBackend &operator=(const DemoBackend &) = delete;

    // Started and listening.
    [[nodiscard]] bool isRunning() const { return _port > 0 && _process.state() == QProcess::Running; }
    [[nodiscard]] int port() const { return _port; }
    // http://127.0.0.1:PORT/
    [[nodiscard]] QUrl rootUrl() const;
    // http://127.0.0.1:PORT/api/v1/
    [[nodiscard]] QUrl baseUrl() const;
    // An absolute path ("/api/app/config") on this backend.
    [[nodiscard]] QUrl url(const QString &path) const;
    // What the backend has printed so far: the address line, then one line per request.
    [[nodiscard]] QByteArray log() const;

    [[nodiscard]] Reply get(const QUrl &url, const Headers &headers = {}) const;
    [[nodiscard]] Reply post(const QUrl &url, const QByteArray &body = {}, const Headers &headers = {}) const;

    // A channel's stream as its play answer gives it (alias keys read too): the address, the playback
    // session and the headers every stream request must carry (with the session's X-Playback-Token).
    struct Stream
    {
        QUrl url{};
        QString sessionId{};
        Headers headers{};
        QByteArray token{};

        // The headers as text pairs, as a video player takes them.
        [[nodiscard]] std::vector<std::pair<QString, QString>> textHeaders() const
        {
            std::vector<std::pair<QString, QString>> pairs;
            for (const auto &[name, value] : headers)
                pairs.emplace_back(QString::fromUtf8(name), QString::fromUtf8(value));
            return pairs;
        }
    };
    // Asks to play the channel; an empty stream when the backend does not answer with one.
    [[nodiscard]] Stream openStream(int channelId) const;

    bool fail(const Failure &failure) const;
    // Segment requests of the channel answer `status`; 0 clears.
    bool failSegments(int channelId, int status) const;
    bool setChannelOffline(int channelId, bool offline) const;
    // What the HLS channel's play answer hands out: "usual", "audio-only-hls" or "endless-ts".
    bool setStreamKind(int channelId, const QString &kind) const;
    // Publishes a configuration document; without "config_version" it gets the next version.
    bool publishConfig(const QJsonObject &document) const;
    // Recorded requests, in order, each {"method", "path", "query", "headers", "body", "received_ms"} (arrival,
    // in milliseconds on the monotonic clock that QElapsedTimer::msecsSinceReference() reads); only `path` if
    // given, and only from the `from`-th request recorded since the last reset (a count read before).
    [[nodiscard]] QJsonArray requests(const QString &path = {}, int from = 0) const;
    // How many requests were recorded since the last reset.
    [[nodiscard]] int requestCount() const;
    // Heartbeats received, in order, each {"channel_id", "playback_session_id", "state"}.
    [[nodiscard]] QJsonArray heartbeats() const;
    // Clears failures and records, restores the catalogue and the configuration.
    bool reset() const;

private:
    [[nodiscard]] Reply send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                             const Headers &headers) const;
    [[nodiscard]] bool control(const QString &path, const QJsonObject &body) const;
    [[nodiscard]] QNetworkAccessManager &manager() const;

    QTemporaryDir _outputDir;
    QProcess _process;
    int _port = 0;
    // One manager for every request: a manager made and dropped per request waits for its network thread to
    // end each time, seconds on a busy machine. Owned by the application object, which a function-static
    // backend outlives: the manager goes with the application, or with this object if it goes first.
    mutable QPointer<QNetworkAccessManager> _manager;
};

} // namespace kestrel::testing
