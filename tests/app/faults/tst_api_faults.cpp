#include "app/qml_modules.h"
#include "app_user.h"
#include "core/localization/app_strings.h"
#include "core/network/http_client.h"
#include "core/state/retry_policy.h"
#include "core/time/back_off.h"
#include "crawl_app.h"
#include "fault_walk.h"
#include "features/player/presentation/player_screen_state.h"
#include "support/demo_backend/demo_backend.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;
using namespace kestrel::testing::fault_walk;
using namespace std::chrono_literals;

namespace {

// What a server's validation layer writes in a refusal; the application shows it as it is.
const QString laravelMessage = QStringLiteral("Cet appareil n'est pas autorisé.");

enum class Kind { serverError, laravelRefusal, delayPastTimeout, dropped, malformed, truncated };

// The endpoints, each reached where a user meets it.
enum class Endpoint { categories, channels, categoryChannels, channelDetails, play, heartbeat, config, logo, icon };

// How a failure looks to the user: a failing image shows the card's stand-in; a failing heartbeat or
// configuration shows nothing at all (playback and the page go on); every other endpoint shows its message.
bool silent(Endpoint endpoint)
{
    return endpoint == Endpoint::heartbeat || endpoint == Endpoint::config;
}

bool image(Endpoint endpoint)
{
    return endpoint == Endpoint::logo || endpoint == Endpoint::icon;
}

QString messageFor(Kind kind)
{
    switch (kind) {
    case Kind::serverError:
        return strings().iptvServerUnavailable();
    case Kind::laravelRefusal:
        return laravelMessage;
    case Kind::delayPastTimeout:
        return strings().serverTookTooLong();
    case Kind::dropped:
        return strings().noConnectionToApi();
    case Kind::malformed:
    case Kind::truncated:
        break;
    }
    return strings().contactingApiFailed();
}

// The preference file as it is on disk. Opening the player notes the channel and counts the switch for the
// start-up ad (the user's doing, whatever the answer): with withoutPlayerNotes those lines are left out.
QByteArray preferenceBytes(const CrawlApp &app, bool withoutPlayerNotes = false)
{
    QFile file(app.preferencesFile());
    QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!withoutPlayerNotes)
        return bytes;
    QByteArrayList lines = bytes.split('\n');
    lines.removeIf([](const QByteArray &line) { return line.startsWith("ads.playback."); });
    return lines.join('\n');
}

// One case: a fresh application on a reset backend, walked to the endpoint by the user's input alone.
class FaultWalk
{
public:
    FaultWalk(const QString &form, Endpoint endpoint, Kind kind)
        : _endpoint(endpoint),
          _kind(kind),
          _app(backend().baseUrl(), {.language = language(), .form = form, .requestTimeoutsOnWalkClock = true}),
          _user(_app)
    {}

    CrawlApp &app() { return _app; }
    AppUser &user() { return _user; }
    [[nodiscard]] bool tv() const { return _app.tvForm(); }

    [[nodiscard]] bool homeLoaded() const
    {
        return _user.shown(tv() ? u"category-card-1"_qs : u"category-name-1"_qs) && _user.shown(u"channel-card-"_qs)
            && !_user.shown(u"errorPanel"_qs);
    }

    // From home to the moment before the request the fault is for; the path to fail.
    QString prepare()
    {
        switch (_endpoint) {
        case Endpoint::categories:
            return u"/api/v1/categories"_qs;
        case Endpoint::channels:
        case Endpoint::categoryChannels:
            return u"/api/v1/channels"_qs;
        case Endpoint::config:
            return u"/api/app/config"_qs;
        case Endpoint::logo:
            return u"/media/logos/1.png"_qs;
        case Endpoint::icon:
            return u"/media/categories/1.png"_qs;
        case Endpoint::channelDetails:
            if (tv() && !_user.focusByKeys(Qt::Key_Down, u"channel-card-"_qs, 2))
                return {};
            _channel = channelOf(tv() ? _user.focusName() : _user.shown(u"channel-card-"_qs)->objectName());
            return u"/api/v1/channels/"_qs + QString::number(_channel);
        case Endpoint::play:
        case Endpoint::heartbeat:
            break;
        }
        if (!openFirstChannel() || !_user.waitUntil([this] { return detailsLoaded(); }, 5000))
            return {};
        if (_endpoint == Endpoint::play)
            return QStringLiteral("/api/v1/channels/%1/play").arg(_channel);
        if (!startPlaying() || !_user.waitUntil([this] { return playingHeard(); }, 10000))
            return {};
        return QStringLiteral("/api/v1/channels/%1/playback-heartbeat").arg(_channel);
    }

    // What the user does that makes the request (or the time that passes until it is made).
    void trigger()
    {
        switch (_endpoint) {
        case Endpoint::categories:
        case Endpoint::channels:
        case Endpoint::config:
            refreshHome();
            break;
        case Endpoint::categoryChannels:
            if (tv()) {
                _user.focusByKeys(Qt::Key_Right, u"category-card-1"_qs, 2);
                _user.press(Qt::Key_Return);
            } else {
                _user.click(u"category-name-1"_qs);
            }
            break;
        case Endpoint::channelDetails:
            if (tv())
                _user.press(Qt::Key_Return);
            else
                _user.click(u"channel-card-"_qs + QString::number(_channel));
            break;
        case Endpoint::play:
            startPlaying();
            break;
        case Endpoint::heartbeat:
            _app.settle(int(PlayerScreenState::heartbeatInterval.count()));
            break;
        case Endpoint::logo:
        case Endpoint::icon:
            break; // asked for as home shows its cards
        }
    }

    // The failure as the user sees it, once the request has failed.
    [[nodiscard]] bool showsFault(qsizetype requestsBefore, const QString &path) const
    {
        if (image(_endpoint))
            return standIn(true);
        if (silent(_endpoint)) {
            // Asked for, and the failed answer taken in.
            const bool asked = backend().requests(path).size() > requestsBefore && _app.requestsRunning() == 0;
            return asked && (_endpoint == Endpoint::config ? homeLoaded() : pictureShown());
        }
        if (_endpoint == Endpoint::categories)
            return _user.reads(strings().categoriesCouldNotBeLoaded());
        if (_endpoint == Endpoint::channels || _endpoint == Endpoint::categoryChannels)
            return _user.reads(strings().unableToLoadChannels()) && _user.reads(messageFor(_kind));
        return _user.reads(messageFor(_kind));
    }

    // Back to what the user had before the fault.
    [[nodiscard]] bool recovered() const
    {
        switch (_endpoint) {
        case Endpoint::categories:
        case Endpoint::channels:
        case Endpoint::categoryChannels:
            return homeLoaded();
        case Endpoint::channelDetails:
            return detailsLoaded();
        case Endpoint::play:
            return pictureShown();
        case Endpoint::heartbeat:
            return playingHeard() && pictureShown();
        case Endpoint::config:
            return !backend().requests(u"/api/app/config"_qs).isEmpty() && homeLoaded();
        case Endpoint::logo:
        case Endpoint::icon:
            return standIn(false);
        }
        return false;
    }

    // The Retry of the page's error panel, pressed.
    void retry()
    {
        if (!tv()) {
            _user.click(u"retryButton"_qs);
            return;
        }
        _user.focusByKeys(Qt::Key_Down, u"retryButton"_qs, 3);
        _user.press(Qt::Key_Return);
    }

private:
    static qint64 channelOf(const QString &cardName) { return cardName.section(u'-', -1).toLongLong(); }

    void refreshHome()
    {
        if (!tv()) {
            _user.click(u"refreshButton"_qs);
            return;
        }
        _user.focusByKeys(Qt::Key_Up, u"home.search"_qs, 3);
        _user.focusByKeys(Qt::Key_Right, u"refreshButton"_qs, 3);
        _user.press(Qt::Key_Return);
    }

    bool openFirstChannel()
    {
        if (tv()) {
            if (!_user.focusByKeys(Qt::Key_Down, u"channel-card-"_qs, 2))
                return false;
            _channel = channelOf(_user.focusName());
            _user.press(Qt::Key_Return);
            return true;
        }
        const QQuickItem *card = _user.shown(u"channel-card-"_qs);
        if (!card)
            return false;
        _channel = channelOf(card->objectName());
        return _user.click(card->objectName());
    }

    bool startPlaying()
    {
        if (!tv())
            return _user.click(u"playButton"_qs);
        if (!_user.focusByKeys(Qt::Key_Down, u"playAction"_qs, 2))
            return false;
        _user.press(Qt::Key_Return);
        return true;
    }

    [[nodiscard]] bool detailsLoaded() const { return _user.shown(tv() ? u"playAction"_qs : u"playButton"_qs); }

    [[nodiscard]] bool pictureShown() const
    {
        return _user.shown(u"videoSurface"_qs) && !_user.shown(u"loadingPanel"_qs)
            && !_user.shown(u"recoveringPanel"_qs) && !_user.shown(u"errorPanel"_qs);
    }

    [[nodiscard]] bool playingHeard() const
    {
        for (const QJsonValue &beat : backend().heartbeats()) {
            const QJsonObject record = beat.toObject();
            if (record.value(u"channel_id").toInteger() == _channel && record.value(u"state").toString() == u"playing")
                return true;
        }
        return false;
    }

    // Whether the first card whose image the fault is for draws its stand-in (or its image).
    [[nodiscard]] bool standIn(bool expected) const
    {
        QQuickItem *card = _user.shown(_endpoint == Endpoint::logo ? u"channel-card-1"_qs : u"category-card-1"_qs);
        if (!card)
            return false;
        const bool drawn = AppUser::shownIn(card, u"fallbackIcon"_qs) != nullptr;
        return drawn == expected;
    }

    Endpoint _endpoint;
    Kind _kind;
    CrawlApp _app;
    AppUser _user;
    qint64 _channel = 0;
};

// The fault as the demo backend's control interface takes it. A truncated body is the real answer's first
// half; a delay outlasts the time it takes the walk to move the clock past the time-out.
DemoBackend::Failure failureFor(Kind kind, Endpoint endpoint, const QString &path)
{
    DemoBackend::Failure failure{.path = path, .count = 50};
    failure.contentType = image(endpoint) ? "image/png" : "application/json";
    switch (kind) {
    case Kind::serverError:
        failure.status = 503;
        break;
    case Kind::laravelRefusal:
        failure.status = 403;
        failure.contentType = "application/json";
        failure.body = QJsonDocument(QJsonObject{{u"message"_qs, laravelMessage}}).toJson(QJsonDocument::Compact);
        break;
    case Kind::delayPastTimeout:
        failure.status = 0;
        failure.delayMs = 4000;
        break;
    case Kind::dropped:
        failure.drop = true;
        break;
    case Kind::malformed:
        failure.status = 200;
        failure.body = image(endpoint) ? QByteArray("GIF89a, not the picture it claims to be")
                                       : QByteArray("<!DOCTYPE html><html><body>Whoops</body></html>");
        break;
    case Kind::truncated: {
        failure.status = 200;
        const bool posted = endpoint == Endpoint::play || endpoint == Endpoint::heartbeat;
        const DemoBackend::Reply real
            = posted ? backend().post(backend().url(path), "{}") : backend().get(backend().url(path));
        failure.body = real.body.left(std::max<qsizetype>(1, real.body.size() / 2));
        break;
    }
    }
    return failure;
}

const char *kindName(Kind kind)
{
    static const char *const names[]
        = {"5xx",           "4xx with a message", "delay past the time-out", "dropped connection", "malformed body",
           "truncated body"};
    return names[int(kind)];
}

const char *endpointName(Endpoint endpoint)
{
    static const char *const names[] = {"categories",   "channels list", "category channels",      "channel details",
                                        "play",         "heartbeat",     "configuration document", "logo",
                                        "category icon"};
    return names[int(endpoint)];
}

} // namespace

Q_DECLARE_METATYPE(Endpoint)
Q_DECLARE_METATYPE(Kind)

// Each endpoint of the API failing in each way a server or a network fails, met by a user of the whole
// application in both forms: nothing crashes, the screen says what happened in the user's language (or, for
// what the user does not wait for, nothing changes), the application comes back by itself within its back-off
// plus a second once the fault is gone, and the preference file is left as it was.
class ApiFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(backend().isRunning()); }

    void faultShownAndRecovered_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<Endpoint>("endpoint");
        QTest::addColumn<Kind>("kind");
        const Endpoint endpoints[] = {Endpoint::categories,     Endpoint::channels, Endpoint::categoryChannels,
                                      Endpoint::channelDetails, Endpoint::play,     Endpoint::heartbeat,
                                      Endpoint::config,         Endpoint::logo,     Endpoint::icon};
        const Kind kinds[] = {Kind::serverError, Kind::laravelRefusal, Kind::delayPastTimeout,
                              Kind::dropped,     Kind::malformed,      Kind::truncated};
        for (const Endpoint endpoint : endpoints) {
            for (const char *form : {"tv", "phone"}) {
                // The phone's home names its categories in a strip of tabs, without their icons.
                if (endpoint == Endpoint::icon && QByteArrayView(form) == "phone")
                    continue;
                for (const Kind kind : kinds) {
                    // Images load through Qt Quick's own loader, which has no time-out: a slow one just comes late.
                    if (image(endpoint) && kind == Kind::delayPastTimeout)
                        continue;
                    QTest::addRow("%s, %s, %s", form, endpointName(endpoint), kindName(kind))
                        << QString::fromLatin1(form) << endpoint << kind;
                }
            }
        }
    }

    void faultShownAndRecovered()
    {
        QFETCH(QString, form);
        QFETCH(Endpoint, endpoint);
        QFETCH(Kind, kind);
        QVERIFY(backend().reset());

        // Images are asked for as home first shows its cards: their fault is in place before the start.
        QString path;
        if (image(endpoint)) {
            path = endpoint == Endpoint::logo ? u"/media/logos/1.png"_qs : u"/media/categories/1.png"_qs;
            QVERIFY(backend().fail(failureFor(kind, endpoint, path)));
        }
        FaultWalk walk(form, endpoint, kind);

        QVERIFY(walk.app().window());
        AppUser &user = walk.user();
        if (!image(endpoint)) {
            QVERIFY2(user.waitUntil([&] { return walk.homeLoaded(); }, 10000),
                     qPrintable(user.shownTexts().join(u" | ")));
            path = walk.prepare();
            QVERIFY2(!path.isEmpty(),
                     qPrintable(u"the walk did not reach the screen; shown: "_qs + user.shownTexts().join(u" | ")));
        }
        const bool playerNotes = endpoint == Endpoint::play;
        const QByteArray preferences = preferenceBytes(walk.app(), playerNotes);
        const qsizetype requestsBefore = backend().requests(path).size();
        if (!image(endpoint))
            QVERIFY(backend().fail(failureFor(kind, endpoint, path)));

        if (kind == Kind::delayPastTimeout) {
            // Every answer is held back: the user's time runs on while one is awaited, past its time-out.
            walk.app().setAnswerWait(false);
            walk.trigger();
            qsizetype heldBack = requestsBefore;
            const bool shown = user.waitUntil(
                [&] {
                    if (walk.showsFault(requestsBefore, path))
                        return true;
                    if (backend().requests(path).size() > heldBack && walk.app().requestsRunning() > 0) {
                        heldBack = backend().requests(path).size();
                        walk.app().clock().advance(HttpClient::Options().receiveTimeout + 100ms);
                    }
                    return false;
                },
                60000);
            walk.app().setAnswerWait(true);
            QVERIFY2(shown, qPrintable(u"shown: "_qs + user.shownTexts().join(u" | ")));
        } else {
            walk.trigger();
            QVERIFY2(user.waitUntil([&] { return walk.showsFault(requestsBefore, path); }, 60000),
                     qPrintable(QStringLiteral("%1 asked %2 times; shown: ")
                                    .arg(path)
                                    .arg(backend().requests(path).size() - requestsBefore)
                                + user.shownTexts().join(u" | ")));
        }
        QCOMPARE(preferenceBytes(walk.app(), playerNotes), preferences);

        // The fault clears; the application's next attempt comes within its back-off. A re-run already on its way
        // fails first (its request counts).
        QTRY_VERIFY_WITH_TIMEOUT(walk.app().requestsRunning() == 0, 10000);
        const qsizetype failedRequests = backend().requests(path).size() - requestsBefore;
        const int attempts = int(std::max<qsizetype>(1, kind == Kind::dropped ? failedRequests / 2 : failedRequests));
        QVERIFY(backend().reset());
        Milliseconds backOff = retry_policy::delayBeforeRerun(attempts - 1);
        if (endpoint == Endpoint::play)
            backOff = std::max(backOff, PlayerScreenState::autoRetryDelay(attempts - 1));
        if (endpoint == Endpoint::heartbeat)
            backOff = PlayerScreenState::heartbeatInterval; // the next beat
        Milliseconds waited{0};
        if (endpoint == Endpoint::config) {
            // The document is asked for again at the next poll of the configuration in use (the one the
            // application keeps): the time until a second before it passes at once.
            const QSettings stored(walk.app().preferencesFile(), QSettings::IniFormat);
            const QJsonObject active
                = QJsonDocument::fromJson(stored.value(u"revive.cached_config.v1"_qs).toString().toUtf8()).object();
            backOff = std::chrono::seconds(active.value(u"polling_interval_seconds").toInt());
            QVERIFY(backOff > 1s);
            waited = backOff - 1s;
            walk.app().clock().advance(waited);
        }
        if (endpoint == Endpoint::channelDetails) {
            // The page shows its failure once its re-runs are spent: from then on it stands until the user's Retry.
            walk.retry();
            backOff = 0ms;
        }
        if (image(endpoint))
            backOff = backOffDelay(attempts - 1); // a failed picture is asked for again on its own schedule
        QVERIFY2(user.waitUntil([&] { return walk.recovered(); }, int((backOff + 1s - waited).count())),
                 qPrintable(u"not back within "_qs + QString::number(backOff.count() + 1000) + u" ms; focus on "_qs
                            + user.focusName() + u"; shown: "_qs + user.shownTexts().join(u" | ")));
        if (endpoint != Endpoint::play && endpoint != Endpoint::heartbeat)
            QCOMPARE(preferenceBytes(walk.app()), preferences);
    }
};

QTEST_MAIN(ApiFaults)
#include "tst_api_faults.moc"
