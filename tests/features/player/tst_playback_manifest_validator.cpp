#include "core/errors/api_exception.h"
#include "features/player/data/playback_manifest_validator.h"
#include "support/fake_clock.h"
#include "support/local_http_server.h"
#include "support/task_outcome.h"

#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;
using namespace std::chrono_literals;

namespace {

// A full message is this prefix, then " HTTP <status>." if an answer came, then the advice. The
// host appears without its port.
const QString failurePrefix
    = QStringLiteral("The play endpoint returned an HLS URL, but the app cannot load the manifest from 127.0.0.1.");
// The leading space matters, because the parts are joined with nothing between them.
const QString failureAdvice = QStringLiteral(" Check IPTV_HLS_BASE_URL/media server and try again.");

} // namespace

// The manifest check: one GET with the play answer's headers, 12 s to answer, read no further than a few KB,
// and a failure that says which host could not serve it.
class TestPlaybackManifestValidator : public QObject
{
    Q_OBJECT

private slots:
    void fetchesTheManifestWithTheAnswersHeaders()
    {
        // The body is never read: an answer that calls itself JSON but is not passes.
        LocalHttpServer server([](const LocalHttpServer::Request &) {
            return LocalHttpServer::answer(200, "application/json", "#EXTM3U");
        });
        // The server's base URL already ends in a slash, so the path is appended without one. The
        // query must survive too, as the target check below shows.
        const PlaybackUrl playbackUrl(server.baseUrl() + "streams/3/master.m3u8?sig=1", QStringLiteral("session"),
                                      {{QStringLiteral("X-Playback-Token"), QStringLiteral("t0k3n")},
                                       {QStringLiteral("Accept"), QStringLiteral("application/vnd.apple.mpegurl")}});
        const auto outcome = finishTask(validatorFor(server).validate(playbackUrl));
        QVERIFY(outcome->finished);
        QVERIFY(!outcome->error);

        QCOMPARE(server.requests().size(), 1);
        const LocalHttpServer::Request &request = server.requests().at(0);
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, QByteArray("/streams/3/master.m3u8?sig=1"));
        QCOMPARE(request.header("X-Playback-Token"), QByteArray("t0k3n"));
        // A same-named default header is replaced, not doubled.
        QCOMPARE(request.header("Accept"), QByteArray("application/vnd.apple.mpegurl"));
    }

    // A plain MPEG-TS stream (a play endpoint's or a playlist's) never ends: its first bytes prove it
    // loadable, without waiting for the time-out (the fake clock never moves here).
    void passesAnEndlessStreamOnceItFlows()
    {
        LocalHttpServer::Answer endless = LocalHttpServer::answer(200, "video/mp2t", {});
        endless.pieces = [] { return QByteArray(188, 'G'); };
        LocalHttpServer server([endless](const LocalHttpServer::Request &) { return endless; });
        const auto outcome
            = finishTask(validatorFor(server).validate(PlaybackUrl(server.baseUrl() + "live.ts", std::nullopt, {})));
        QVERIFY(outcome->finished);
        QVERIFY(!outcome->error);
    }

    void failsNamingTheHost_data()
    {
        QTest::addColumn<int>("status"); // 0: no answer at all
        QTest::addColumn<QString>("message");
        QTest::newRow("not found") << 404 << failurePrefix + QStringLiteral(" HTTP 404.") + failureAdvice;
        QTest::newRow("server error") << 503 << failurePrefix + QStringLiteral(" HTTP 503.") + failureAdvice;
        QTest::newRow("no answer within 12 s") << 0 << failurePrefix + failureAdvice;
    }
    void failsNamingTheHost()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        LocalHttpServer::Answer answer = LocalHttpServer::answer(status, "application/vnd.apple.mpegurl", "");
        // Status 0 is no HTTP status; it stands for a server that takes the request and stays
        // silent.
        answer.hang = status == 0;
        LocalHttpServer server([answer](const LocalHttpServer::Request &) { return answer; });
        const auto outcome
            = startTask(validatorFor(server).validate(PlaybackUrl(server.baseUrl() + "master.m3u8", std::nullopt, {})));
        // The request has to arrive before the clock moves, otherwise the timeout would be
        // measured on a request that was never sent.
        QTRY_COMPARE(server.requests().size(), 1);
        if (answer.hang) {
            QTest::qWait(50); // lets the client see its request written
            // One millisecond short of the limit must still be waiting; the next one reaches it
            // exactly and ends the request.
            _clock.advance(PlaybackManifestValidator::manifestTimeout - 1ms);
            QVERIFY(!outcome->finished);
            _clock.advance(1ms);
        }
        QTRY_VERIFY(outcome->finished);
        const std::optional<ApiException> failure = outcome->errorAs<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), message);
    }

    void refusesAnAddressThatIsNotAUri()
    {
        LocalHttpServer server([](const LocalHttpServer::Request &) { return LocalHttpServer::Answer{}; });
        // "%zz" is not a valid percent escape, so the address is refused before a connection is
        // made and the failure has its own type instead of naming a host.
        const auto outcome = finishTask(
            validatorFor(server).validate(PlaybackUrl(QStringLiteral("http://127.0.0.1/%zz"), std::nullopt, {})));
        QVERIFY(outcome->errorAs<StreamAddressFormatError>());
        QVERIFY(server.requests().isEmpty());
    }

private:
    PlaybackManifestValidator validatorFor(const LocalHttpServer &server)
    {
        HttpClient::Options options;
        options.baseUrl = QUrl(QString::fromLatin1(server.baseUrl()));
        // The member keeps the client alive while a task runs on: the validator returned here is a
        // temporary that is gone once validate() has handed back its task.
        _client = std::make_shared<HttpClient>(std::move(options), _clock);
        return {_client, AppStrings::fromLanguage(AppLanguage::en)};
    }

    // Declared before the client that uses it, so it is destroyed after it.
    FakeClock _clock;
    std::shared_ptr<HttpClient> _client;
};

QTEST_MAIN(TestPlaybackManifestValidator)
#include "tst_playback_manifest_validator.moc"
