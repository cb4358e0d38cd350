#include "app/qml_modules.h"
#include "app_user.h"
#include "core/localization/app_strings.h"
#include "core/network/http_client.h"
#include "core/network/json_parsing.h"
#include "crawl_app.h"
#include "fault_walk.h"
#include "support/demo_backend/demo_backend.h"
#include "support/local_http_server.h"

#include <QFile>
#include <QTest>

#include <zlib.h>

#include <memory>

using namespace kestrel;
using namespace kestrel::testing;
using namespace kestrel::testing::fault_walk;
using namespace std::chrono_literals;

namespace {

constexpr qint64 megabyte = 1024 * 1024;
// What one hostile answer may add to the process. Under AddressSanitizer freed memory waits in its quarantine
// (256 MB by default) before it is used again, so the bound grows by that much; a 1 GB answer held whole still
// fails it.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 memoryBound = (200 + 256) * megabyte;
#else
constexpr qint64 memoryBound = 200 * megabyte;
#endif

// The whole process's resident memory: the current size, or its peak since the last resetPeakMemory().
qint64 residentBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

void resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

LocalHttpServer::Answer json(const QByteArray &body, const QByteArray &contentType = "application/json")
{
    return LocalHttpServer::answer(200, contentType, body);
}

// `total` bytes of a JSON list that never closes, made as they are asked for.
std::function<QByteArray()> endlessList(qint64 total)
{
    auto sent = std::make_shared<qint64>(0);
    return [sent, total]() {
        if (*sent >= total)
            return QByteArray();
        const QByteArray piece
            = *sent == 0 ? QByteArray("[") + QByteArray(megabyte - 1, ' ') : QByteArray(megabyte, ' ');
        *sent += piece.size();
        return piece;
    };
}

// Zeros compressed with gzip as they are asked for: `inflated` bytes of them, about a thousandth of that sent.
std::function<QByteArray()> gzipBomb(qint64 inflated)
{
    struct Deflater
    {
        Deflater() { deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY); }
        ~Deflater() { deflateEnd(&stream); }
        z_stream stream{};
        qint64 left = 0;
        bool done = false;
    };
    auto deflater = std::make_shared<Deflater>();
    deflater->left = inflated;
    return [deflater]() {
        static const QByteArray zeros(megabyte, '\0');
        QByteArray out;
        z_stream &stream = deflater->stream;
        while (!deflater->done && out.size() < 64 * 1024) {
            const qint64 take = std::min(deflater->left, megabyte);
            deflater->left -= take;
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
            stream.avail_in = uInt(take);
            const int flush = deflater->left == 0 ? Z_FINISH : Z_NO_FLUSH;
            char buffer[64 * 1024];
            do {
                stream.next_out = reinterpret_cast<Bytef *>(buffer);
                stream.avail_out = sizeof buffer;
                deflate(&stream, flush);
                out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
            } while (stream.avail_out == 0);
            deflater->done = flush == Z_FINISH;
        }
        return out;
    };
}

QByteArray channelsWithName(const QByteArray &name, const QByteArray &description = "")
{
    return R"([{"id":1,"name":")" + name + R"(","description":")" + description
        + R"(","category_id":1},{"id":2,"name":"Ordinaire","category_id":1}])";
}

// What a case shows once the hostile answer is in: the message on the channel grid, or the records kept.
struct Expected
{
    QString message;
    // Whether the grid shows the records as they should be kept (unset: the message is expected).
    std::function<bool(const AppUser &)> data;
};

using Answering = std::function<LocalHttpServer::Answer()>;

struct HostileCase
{
    // The answers for the two lists of home, made afresh for every request (the application asks again after
    // a failure); unset, the categories are a plain, harmless list.
    Answering categories;
    Answering channels;
    Expected expected;
    // The answer outlasts the time-out only on the user's clock: the walk moves it on past the time-out.
    bool outlastsTimeout = false;
};

bool cardNamed(const AppUser &user, qint64 id, const std::function<bool(const QString &)> &name)
{
    QQuickItem *card = user.shown(u"channel-card-"_qs + QString::number(id));
    const QQuickItem *text = card ? AppUser::shownIn(card, u"name"_qs) : nullptr;
    return text && name(text->property("text").toString());
}

HostileCase hostileCase(const QString &name, const QByteArray &selfUrl)
{
    const QString tooLarge = strings().serverAnswerTooLarge();
    const QString failed = strings().contactingApiFailed();
    const auto ordinaryKept = [](const AppUser &user) {
        return cardNamed(user, 2, [](const QString &text) { return text == u"Ordinaire"; });
    };
    const auto always = [](const LocalHttpServer::Answer &answer) { return [answer]() { return answer; }; };
    if (name == u"1 GB answer") {
        return {.channels =
                    [] {
                        LocalHttpServer::Answer answer = json({});
                        answer.pieces = endlessList(1024 * megabyte);
                        return answer;
                    },
                .expected = {tooLarge, {}}};
    }
    if (name == u"deep nesting")
        return {.channels = always(json(QByteArray(100'000, '['))), .expected = {failed, {}}};
    if (name == u"slow body") {
        return {.channels =
                    [] {
                        const QByteArray body = channelsWithName("Lente");
                        LocalHttpServer::Answer answer = json({});
                        answer.contentLength = body.size();
                        auto at = std::make_shared<qsizetype>(0);
                        answer.pieces
                            = [body, at]() { return *at < body.size() ? body.mid((*at)++, 1) : QByteArray(); };
                        answer.pieceInterval = 100ms;
                        return answer;
                    },
                .expected = {strings().serverTookTooLong(), {}},
                .outlastsTimeout = true};
    }
    if (name == u"redirect loop") {
        LocalHttpServer::Answer answer = LocalHttpServer::answer(302, {}, {});
        answer.headers.append({QByteArray("Location"), selfUrl + "api/v1/channels"});
        return {.channels = always(answer), .expected = {failed, {}}};
    }
    if (name == u"redirect to a local file") {
        LocalHttpServer::Answer answer = LocalHttpServer::answer(302, {}, {});
        answer.headers.append({QByteArray("Location"), QByteArray("file:///etc/passwd")});
        return {.channels = always(answer), .expected = {strings().serverReturnedError(302), {}}};
    }
    if (name == u"ids of 2^63 and -1") {
        return {.channels = always(json(R"([{"id":9223372036854775808,"name":"Trop grand","category_id":1},)"
                                        R"({"id":-1,"name":"Négatif","category_id":1},)"
                                        R"({"id":2,"name":"Ordinaire","category_id":1}])")),
                .expected = {{}, ordinaryKept}};
    }
    if (name == u"10 000 headers") {
        // Qt's HTTP reader never finishes such an answer: it ends at the time-out.
        LocalHttpServer::Answer answer = json(channelsWithName("Entêtée"));
        for (int i = 0; i < 10'000; ++i)
            answer.headers.append({"X-Filler-" + QByteArray::number(i), "value"});
        return {.channels = always(answer), .expected = {strings().serverTookTooLong(), {}}, .outlastsTimeout = true};
    }
    if (name == u"gzip bomb") {
        return {.channels =
                    [] {
                        LocalHttpServer::Answer answer = json({});
                        answer.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
                        answer.pieces = gzipBomb(10 * 1024 * megabyte);
                        return answer;
                    },
                .expected = {tooLarge, {}}};
    }
    if (name == u"10 MB names") {
        const QByteArray huge(10 * megabyte, 'N');
        return {.categories = always(json(R"([{"id":1,"name":")" + huge + R"(","channels_count":2}])")),
                .channels = always(json(channelsWithName(huge, huge))),
                .expected = {{}, [ordinaryKept](const AppUser &user) {
                                 return ordinaryKept(user) && cardNamed(user, 1, [](const QString &text) {
                                            return text.startsWith(u"NNNN") && text.size() <= qsizetype(TextCap::name);
                                        });
                             }}};
    }
    if (name == u"invalid UTF-8 in names") {
        return {.channels = always(json(channelsWithName("Caf\xC3 \xFF Noir"))),
                .expected = {{}, [ordinaryKept](const AppUser &user) {
                                 return ordinaryKept(user) && cardNamed(user, 1, [](const QString &text) {
                                            return text == u"Caf\uFFFD \uFFFD Noir";
                                        });
                             }}};
    }
    // JSON sent as a web page is read all the same.
    if (name == u"wrong content type")
        return {.channels = always(json(channelsWithName("Déguisée"), "text/html")), .expected = {{}, ordinaryKept}};
    if (name == u"empty body")
        return {.channels = always(json({})), .expected = {u"Expected a JSON list response, got null."_qs, {}}};
    // HTTP/0.9: no status line, no headers, just bytes and the end of the connection.
    LocalHttpServer::Answer garbage;
    garbage.raw = QByteArray("SSH-2.0-OpenSSH_9.2\r\n\x01\x02\xFF garbage");
    return {.channels = always(garbage), .expected = {strings().noConnectionToApi(), {}}};
}

} // namespace

// The application pointed at a server that answers what no API should, in both forms: nothing crashes, the
// channel grid says what happened in the user's language or shows the records it could keep, the whole process
// stays within 200 MB of where it was, and pointed back at the demo backend the application shows home again.
class HostileServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(backend().isRunning()); }

    void answersShownAndAppUsable_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("hostile");
        for (const char *form : {"tv", "phone"}) {
            for (const char *hostile :
                 {"1 GB answer", "deep nesting", "slow body", "redirect loop", "redirect to a local file",
                  "ids of 2^63 and -1", "10 000 headers", "gzip bomb", "10 MB names", "invalid UTF-8 in names",
                  "wrong content type", "empty body", "HTTP/0.9 garbage"})
                QTest::addRow("%s, %s", form, hostile) << QString::fromLatin1(form) << QString::fromUtf8(hostile);
        }
    }

    void answersShownAndAppUsable()
    {
        QFETCH(QString, form);
        QFETCH(QString, hostile);
        QVERIFY(backend().reset());
        CrawlApp app(backend().baseUrl(), {.language = language(), .form = form, .requestTimeoutsOnWalkClock = true});
        QVERIFY(app.window());
        AppUser user(app);
        const auto homeLoaded = [&] {
            return user.shown(u"channel-card-"_qs) && !user.shown(u"errorPanel"_qs)
                && user.shown(app.tvForm() ? u"category-card-"_qs : u"category-name-"_qs);
        };
        QVERIFY2(user.waitUntil(homeLoaded, 10000), qPrintable(user.shownTexts().join(u" | ")));

        std::unique_ptr<LocalHttpServer> server;
        HostileCase hostileAnswers;
        server = std::make_unique<LocalHttpServer>(
            [&](const LocalHttpServer::Request &request) {
                const QByteArray path = request.target.split('?').value(0);
                if (path.endsWith("/categories") && hostileAnswers.categories)
                    return hostileAnswers.categories();
                if (path.endsWith("/categories"))
                    return json(R"([{"id":1,"name":"Infos","channels_count":2}])");
                if (path.endsWith("/channels"))
                    return hostileAnswers.channels();
                return LocalHttpServer::answer(404, "application/json", R"({"message":"Not Found"})");
            },
            std::nullopt, app.clock());
        hostileAnswers = hostileCase(hostile, server->baseUrl());

        const qint64 before = residentBytes("VmRSS:");
        resetPeakMemory();
        app.pointAt(QUrl(QString::fromLatin1(server->baseUrl() + "api/v1/")));
        if (hostileAnswers.outlastsTimeout) {
            app.setAnswerWait(false);
            QTRY_VERIFY_WITH_TIMEOUT(!server->requests().isEmpty(), 5000);
            app.clock().advance(HttpClient::Options().receiveTimeout + 100ms);
        }
        const Expected &expected = hostileAnswers.expected;
        const auto shown = [&] {
            if (expected.data)
                return expected.data(user);
            return user.reads(strings().unableToLoadChannels()) && user.reads(expected.message);
        };
        QVERIFY2(user.waitUntil(shown, 60000), qPrintable(u"shown: "_qs + user.shownTexts().join(u" | ")));
        app.setAnswerWait(true);
        QVERIFY2(!user.reads(u"root:"_qs), "a local file was shown");
        const qint64 peak = residentBytes("VmHWM:");
        QVERIFY2(peak - before < memoryBound,
                 qPrintable(QStringLiteral("%1 MB before, peak %2 MB").arg(before / megabyte).arg(peak / megabyte)));

        server.reset();
        app.pointAt(backend().baseUrl());
        QVERIFY2(user.waitUntil(homeLoaded, 10000), qPrintable(user.shownTexts().join(u" | ")));
        QVERIFY2(residentBytes("VmRSS:") - before < memoryBound,
                 qPrintable(QStringLiteral("%1 MB before, %2 MB after")
                                .arg(before / megabyte)
                                .arg(residentBytes("VmRSS:") / megabyte)));
    }
};

QTEST_MAIN(HostileServer)
#include "tst_hostile_server.moc"
