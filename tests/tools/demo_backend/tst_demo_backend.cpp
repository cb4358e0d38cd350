/*
 * Checks a running demo backend from the outside, over HTTP: catalogue and artwork, configuration
 * and ad pages, HLS and DASH streams, forced failures and the record of requests. One server is
 * started before the first case and reset before each case, so a case may switch channels or
 * publish a document; the large catalogue gets a server of its own. Answers mostly come through
 * DemoBackend and are read with small JSON, playlist and transport stream helpers that accept the
 * catalogue's differing keys and types. Two cases write to a plain socket, for pipelining and for
 * an answer without an end.
 */
#include "support/demo_backend/demo_backend.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

using kestrel::testing::DemoBackend;
using Json = nlohmann::ordered_json;

namespace {

// Channels of the sample catalogue that the cases below rely on.
constexpr int kHlsChannel = 1; // answers its play request with alias keys
constexpr int kOtherHlsChannel = 3; // answers with the usual keys
constexpr int kSilentOffline = 6; // offline, play answer without a message
constexpr int kNotPlayable = 11;
constexpr int kDashChannel = 14;
constexpr int kOffline = 18;

Json parse(const QByteArray &body)
{
    // With exceptions switched off, a body that is not JSON gives a discarded value, on which
    // is_array(), is_string() and contains() answer false, so such checks fail in the test instead
    // of a parse error being thrown.
    return Json::parse(body.toStdString(), nullptr, false);
}

// A value as text (a text as it is, anything else in JSON form), for QCOMPARE.
QString text(const Json &value)
{
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

// An integer, also when it came as text.
int integer(const Json &value)
{
    // Both 60 and "60" give 60. A text that does not start with a number makes std::stoi throw,
    // and get<int>() throws on null, as when firstOf() found no key.
    return value.is_string() ? std::stoi(value.get<std::string>()) : value.get<int>();
}

// The first key present, as the app's lenient readers take it.
Json firstOf(const Json &object, std::initializer_list<const char *> keys)
{
    for (const auto *key : keys) {
        if (object.contains(key)) {
            return object[key];
        }
    }
    // JSON null equals neither a text nor a boolean, so a comparison with "offline" or false is
    // simply false for a channel that lacks the key, while integer() and get<std::string>() throw
    // on it.
    return nullptr;
}

DemoBackend::Headers withToken(const QByteArray &token)
{
    return {{"X-Playback-Token", token}};
}

// The first PTS in an MPEG-TS segment.
std::optional<qint64> firstPts(const QByteArray &segment)
{
    // A transport stream is a run of packets of 188 bytes. An incomplete one at the end is left
    // out: of 400 bytes, the packets at 0 and 188 are read.
    for (qsizetype at = 0; at + 188 <= segment.size(); at += 188) {
        const auto *packet = reinterpret_cast<const unsigned char *>(segment.constData() + at);
        // The packet must start a payload unit (0x40) and have a payload at all (0x10); in other
        // packets the bytes after the header are not the start of a PES header.
        if (!(packet[1] & 0x40) || !(packet[3] & 0x10)) {
            continue;
        }
        // The payload follows the 4 header bytes and, if 0x20 is set, an adaptation field: one
        // length byte and as many bytes as it says. With packet[4] at 7 the payload starts at 4 +
        // 1 + 7 = 12.
        const auto *pes = packet + 4 + ((packet[3] & 0x20) ? 1 + packet[4] : 0);
        // The start code 00 00 01 tells elementary streams from the tables that also start payload
        // units, and 0x80 in the eighth byte says that a PTS is there.
        if (pes[0] == 0 && pes[1] == 0 && pes[2] == 1 && (pes[7] & 0x80)) {
            const auto *t = pes + 9;
            // The 33 bits are spread over five bytes as 3, 8, 7, 8 and 7 bits, with marker bits
            // that the shifts and the mask drop. The bytes 21 00 05 BF 21 give (2 << 15) + (191 <<
            // 7) + 16 = 90000, one second. The cast on the first byte is needed because 7 << 30
            // does not fit an int.
            return (qint64((t[0] >> 1) & 7) << 30) | (qint64(t[1]) << 22) | (qint64(t[2] >> 1) << 15)
                | (qint64(t[3]) << 7) | (t[4] >> 1);
        }
    }
    return std::nullopt;
}

qint64 mediaSequence(const QByteArray &playlist)
{
    // A body without the tag, such as an empty one, gives -1, which cannot be mistaken for a
    // sequence number because the pattern takes digits alone.
    const auto match
        = QRegularExpression(QStringLiteral("#EXT-X-MEDIA-SEQUENCE:(\\d+)")).match(QString::fromUtf8(playlist));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// One HTTP answer as it came off a socket.
struct RawAnswer
{
    int status = 0;
    QByteArray headers;
    QByteArray body;
};

// Reads `count` answers (each with a Content-Length) in the order they come; fewer when the connection
// closes or goes quiet for 10 s first.
std::vector<RawAnswer> readAnswers(QTcpSocket &socket, int count)
{
    std::vector<RawAnswer> answers;
    QByteArray pending;
    // What has arrived is taken apart before more is awaited: answers to pipelined requests may
    // come in a single read, and waiting with a whole answer in hand could sit out the full time
    // limit.
    while (int(answers.size()) < count) {
        const auto headerEnd = pending.indexOf("\r\n\r\n");
        if (headerEnd >= 0) {
            RawAnswer answer;
            answer.headers = pending.left(headerEnd);
            // The status line opens with the protocol version and a space, 9 characters, so
            // "HTTP/1.1 500" gives 500.
            answer.status = answer.headers.mid(9, 3).toInt();
            // The leading line break ties the match to the start of a header line. An answer
            // without this header counts as having an empty body, so whatever follows would be
            // read as the next answer.
            const auto length = QRegularExpression(QStringLiteral("\r\nContent-Length: (\\d+)"),
                                                   QRegularExpression::CaseInsensitiveOption)
                                    .match(QString::fromLatin1(answer.headers));
            const qsizetype bodyLength = length.hasMatch() ? length.captured(1).toLongLong() : 0;
            // A body that has come in part stays in pending and is looked at again after the next
            // read. With headers of 120 bytes and a body of 500, 120 + 4 + 500 = 624 bytes have to
            // be there.
            if (pending.size() >= headerEnd + 4 + bodyLength) {
                answer.body = pending.mid(headerEnd + 4, bodyLength);
                pending.remove(0, headerEnd + 4 + bodyLength);
                answers.push_back(std::move(answer));
                continue;
            }
        }
        // The limit holds for one wait, not for the whole set. On a timeout or a closed connection
        // the answers so far are returned, and the caller notices by their number.
        if (!socket.waitForReadyRead(10'000)) {
            break;
        }
        pending += socket.readAll();
    }
    return answers;
}

} // namespace

// QtTest runs the test slots in the order they are declared, with init() before each test function
// and each of its data rows. A slot ending in _data fills the table for its namesake.
class TestDemoBackend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void catalogueUsesEveryDialect();
    void listsByCategory();
    void artworkIsServed();
    void everyLogoDiffers();
    void answersPipelinedRequestsInOrder();
    void emptyCategoryAndMissingIcon();
    void namesInOtherScriptsAndLongNames();
    void errorAnswers_data();
    void errorAnswers();
    void configDocumentAnswersNotModified();
    void defaultDocumentShowsTheSlotPages();
    void slotPage_data();
    void slotPage();
    void offlineChannels();
    void hlsStreamNeedsTheSessionToken();
    void segmentsContinueAcrossTheLoop();
    void mediaSequenceAdvances();
    void dashStream();
    void injectedFailures();
    void segmentFailures();
    void streamKindsChosenByTests();
    void recordsRequestsAndHeartbeats();
    void recordsArrivalTimesOnTheMonotonicClock();
    void originFollowsHostHeader_data();
    void originFollowsHostHeader();
    void generatedCatalogue();

private:
    // The path is resolved against the base address, so it must not begin with a slash, which
    // would replace the base path. Addresses outside the API's base path go through
    // DemoBackend::url() instead.
    [[nodiscard]] QUrl api(const QString &path) const { return _backend->baseUrl().resolved(QUrl(path)); }

    std::unique_ptr<DemoBackend> _backend;
};

void TestDemoBackend::initTestCase()
{
    _backend = std::make_unique<DemoBackend>();
    // A failure here keeps the cases from running, so they may use _backend without checking it;
    // the server's log is printed with the failure.
    QVERIFY2(_backend->isRunning(), _backend->log().constData());
    QVERIFY(_backend->log().startsWith("kestrel-demo-backend listening on http://127.0.0.1:"));
}

void TestDemoBackend::init()
{
    // Undoes what the case before left behind. Published documents, chosen stream kinds and
    // recorded requests would otherwise reach the next case, and the counts in
    // recordsRequestsAndHeartbeats() rely on starting from 0.
    QVERIFY(_backend->reset());
}

void TestDemoBackend::catalogueUsesEveryDialect()
{
    const auto categories = _backend->get(api(QStringLiteral("categories")));
    QCOMPARE(categories.contentType, "application/json");
    auto categoryList = parse(categories.body)["data"];
    QVERIFY(categoryList.size() >= 8);
    QVERIFY(categoryList[0].contains("category_id") && categoryList[0]["count"].is_string());
    QVERIFY(categoryList[1].contains("iconUrl"));

    const auto channels = _backend->get(api(QStringLiteral("channels")));
    QCOMPARE(channels.contentType, "application/json");
    auto page = parse(channels.body)["data"];
    QCOMPARE(integer(page["current_page"]), 1);
    QCOMPARE(integer(page["total"]), 60);
    QCOMPARE(integer(page["per_page"]), 60);
    auto &list = page["data"];
    QCOMPARE(list.size(), std::size_t{60});
    // Counts the spellings met among the channels. The checks after the loop ask for at least one
    // of each kind, not for a number, so the sample may be rearranged as long as no kind
    // disappears.
    int aliases = 0, nested = 0, textual = 0, offline = 0, unplayable = 0, featured = 0;
    // Taken by value: operator[] on a non-const JSON object adds a missing key with null, which
    // must not end up in the list.
    for (auto channel : list) {
        aliases += channel.contains("channel_id") && channel.contains("title") && channel.contains("stream_icon");
        nested += channel["category"].is_object() && !channel.contains("category_id");
        textual += channel["id"].is_string() && channel["is_live"].is_string();
        offline += firstOf(channel, {"status"}) == "offline";
        // The boolean false and the text "false" do not compare equal, so the dialect that writes
        // its values as text needs a test of its own; featured does the same with true and "1".
        unplayable
            += firstOf(channel, {"is_playable", "isPlayable"}) == false || firstOf(channel, {"is_playable"}) == "false";
        featured
            += firstOf(channel, {"is_featured", "isFeatured"}) == true || channel.value("is_featured", Json()) == "1";
    }
    QVERIFY(aliases > 0 && nested > 0 && textual > 0);
    QVERIFY(offline > 0 && unplayable > 0 && featured > 0);

    auto one = parse(_backend->get(api(QStringLiteral("channels/5"))).body);
    QCOMPARE(integer(one["data"]["id"]), 5);
}

void TestDemoBackend::listsByCategory()
{
    // Even categories come wrapped in "items", odd ones bare; each holds exactly the category's channels.
    auto categories = parse(_backend->get(api(QStringLiteral("categories"))).body)["data"];
    for (auto category : categories) {
        const int id = integer(firstOf(category, {"id", "category_id"}));
        const int count = integer(firstOf(category, {"channels_count", "channelsCount", "count"}));
        const auto reply = _backend->get(api(QStringLiteral("channels?category_id=%1").arg(id)));
        auto body = parse(reply.body);
        auto &list = id % 2 == 0 ? body["items"] : body;
        // Needed beside the size check: a missing "items" reads as null, whose size is 0, and
        // would pass for the category without channels.
        QVERIFY2(list.is_array(), reply.body.constData());
        QCOMPARE(int(list.size()), count);
    }
}

void TestDemoBackend::artworkIsServed()
{
    auto channel = parse(_backend->get(api(QStringLiteral("channels/3"))).body)["data"];
    auto category = parse(_backend->get(api(QStringLiteral("categories"))).body)["data"][0];
    for (const auto &address : {channel["logo_url"], category["image_url"]}) {
        const QUrl url(QString::fromStdString(address.get<std::string>()));
        QCOMPARE(url.port(), _backend->port());
        const auto image = _backend->get(url);
        QCOMPARE(image.status, 200);
        QCOMPARE(image.contentType, "image/png");
        QVERIFY(image.body.startsWith("\x89PNG"));
    }
}

void TestDemoBackend::everyLogoDiffers()
{
    auto list = parse(_backend->get(api(QStringLiteral("channels"))).body)["data"]["data"];
    std::set<QByteArray> logos;
    for (auto channel : list) {
        const auto address = firstOf(channel, {"logo_url", "icon_url", "stream_icon", "logo"});
        const auto logo = _backend->get(QUrl(QString::fromStdString(address.get<std::string>())));
        QCOMPARE(logo.status, 200);
        // The set drops equal images, so two channels with the same picture would leave 59 entries
        // against 60 channels and fail the last check.
        logos.insert(logo.body);
    }
    QCOMPARE(logos.size(), list.size());
}

void TestDemoBackend::answersPipelinedRequestsInOrder()
{
    // Four logo requests written at once on one connection, the third failing on purpose: four answers, in
    // the order asked, each the one its request gets alone.
    const QList<int> channels{4, 9, 2, 17};
    // The forced failure is used up by the pipelined request, so the same logo asked for alone
    // further down answers 200.
    QVERIFY(_backend->fail({.path = QStringLiteral("/media/logos/2.png"), .status = 500}));
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(_backend->port()));
    QVERIFY(socket.waitForConnected(10'000));
    QByteArray requests;
    for (const int channel : channels) {
        requests += QStringLiteral("GET /media/logos/%1.png HTTP/1.1\r\nHost: 127.0.0.1:%2\r\n\r\n")
                        .arg(channel)
                        .arg(_backend->port())
                        .toLatin1();
    }
    socket.write(requests);

    const auto answers = readAnswers(socket, int(channels.size()));
    QCOMPARE(int(answers.size()), int(channels.size()));
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const auto alone = _backend->get(_backend->url(QStringLiteral("/media/logos/%1.png").arg(channels[i])));
        // Logo 2 stands third, so a 500 in another place would mean that answers were swapped. Its
        // body is not compared below because the failed answer does not carry the image.
        QCOMPARE(answers[i].status, channels[i] == 2 ? 500 : 200);
        QCOMPARE(alone.status, 200);
        if (channels[i] != 2) {
            QCOMPARE(answers[i].body, alone.body);
        }
    }
}

void TestDemoBackend::emptyCategoryAndMissingIcon()
{
    auto categories = parse(_backend->get(api(QStringLiteral("categories"))).body)["data"];
    int empty = 0;
    int missingIcons = 0;
    for (auto category : categories) {
        if (integer(firstOf(category, {"channels_count", "channelsCount", "count"})) == 0) {
            const int id = integer(firstOf(category, {"id", "category_id"}));
            const auto list = parse(_backend->get(api(QStringLiteral("channels?category_id=%1").arg(id))).body);
            QVERIFY(list.is_array() ? list.empty() : list["items"].empty());
            ++empty;
        }
        const auto address = firstOf(category, {"icon_url", "image_url", "iconUrl"}).get<std::string>();
        const auto icon = _backend->get(QUrl(QString::fromStdString(address)));
        if (icon.status == 404) {
            QCOMPARE(text(parse(icon.body)["message"]), QStringLiteral("Icon not found."));
            ++missingIcons;
        } else {
            QCOMPARE(icon.status, 200);
        }
    }
    QCOMPARE(empty, 1);
    QCOMPARE(missingIcons, 1);
}

void TestDemoBackend::namesInOtherScriptsAndLongNames()
{
    auto list = parse(_backend->get(api(QStringLiteral("channels"))).body)["data"]["data"];
    bool arabic = false, accented = false, longName = false;
    for (auto channel : list) {
        const auto name = QString::fromStdString(firstOf(channel, {"name", "title"}).get<std::string>());
        arabic |= std::any_of(name.begin(), name.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
        // The script test is needed because Arabic letters lie above 0x7f too. An é, U+00E9, is
        // Latin and beyond ASCII, so it counts.
        accented |= std::any_of(name.begin(), name.end(),
                                [](QChar c) { return c.script() == QChar::Script_Latin && c.unicode() > 0x7f; });
        longName |= name.size() > 60;
    }
    QVERIFY(arabic && accented && longName);
}

void TestDemoBackend::errorAnswers_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // or, for 422, the field in error

    QTest::newRow("unknown channel") << QByteArray("GET") << "/api/v1/channels/9999" << QByteArray() << 404
                                     << "Channel not found.";
    QTest::newRow("id that is no number")
        << QByteArray("GET") << "/api/v1/channels/abc" << QByteArray() << 404 << "Channel not found.";
    QTest::newRow("unknown path") << QByteArray("GET") << "/api/v1/programmes" << QByteArray() << 404 << "Not Found";
    QTest::newRow("play unknown channel")
        << QByteArray("POST") << "/api/v1/channels/9999/play" << QByteArray() << 404 << "Channel not found.";
    QTest::newRow("play not playable") << QByteArray("POST")
                                       << QStringLiteral("/api/v1/channels/%1/play").arg(kNotPlayable) << QByteArray()
                                       << 403 << "This channel cannot be played.";
    QTest::newRow("category id not a number")
        << QByteArray("GET") << "/api/v1/channels?category_id=news" << QByteArray() << 422 << "category_id";
    QTest::newRow("heartbeat without state")
        << QByteArray("POST") << "/api/v1/channels/1/playback-heartbeat"
        << QByteArray(R"({"playback_session_id": "ps_unknown"})") << 422 << "state";
    // The state is a valid one, which leaves the session to be refused. The row before has the
    // same unknown session but no state, and expects the state to be named.
    QTest::newRow("heartbeat of an unknown session")
        << QByteArray("POST") << "/api/v1/channels/1/playback-heartbeat"
        << QByteArray(R"({"playback_session_id": "ps_unknown", "state": "playing"})") << 422 << "playback_session_id";
    QTest::newRow("heartbeat with another state") << QByteArray("POST") << "/api/v1/channels/1/playback-heartbeat"
                                                  << QByteArray(R"({"state": "paused"})") << 422 << "state";
}

void TestDemoBackend::errorAnswers()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, message);

    const auto reply
        = method == "POST" ? _backend->post(_backend->url(path), body) : _backend->get(_backend->url(path));
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.contentType, "application/json");
    auto json = parse(reply.body);
    if (status == 422) {
        // For 422 the row's message is a field name: "state" expects a text at errors.state[0]. On
        // a non-const value operator[] creates missing levels as null, so an answer without these
        // keys fails here with its body printed instead of throwing.
        QVERIFY2(json["errors"][message.toStdString()][0].is_string(), reply.body.constData());
        QVERIFY(json["message"].is_string());
    } else {
        QCOMPARE(text(json["message"]), message);
    }
}

void TestDemoBackend::configDocumentAnswersNotModified()
{
    const auto configUrl
        = [&](const QString &query) { return _backend->url(QStringLiteral("/api/app/config") + query); };
    auto first = parse(_backend->get(configUrl({})).body)["data"];
    QCOMPARE(integer(first["config_version"]), 1);
    QCOMPARE(text(first["app"]["allowed_version"]), QStringLiteral("1.0.2"));
    QVERIFY(first["app"]["update_url"].get<std::string>().starts_with("https://"));
    QCOMPARE(first["ads"]["slots"].size(), std::size_t{3});

    // if_version names the document the client holds. Version 1 gets 304 without a body while it
    // is current; once version 2 is out, 1 gets the new document and 2 gets the 304.
    const auto unchanged = _backend->get(configUrl(QStringLiteral("?if_version=1")));
    QCOMPARE(unchanged.status, 304);
    QVERIFY(unchanged.body.isEmpty());

    // Publishing raises the version by itself: the change names just allowed_version, yet
    // config_version is 2 afterwards.
    QVERIFY(_backend->publishConfig(QJsonObject{
        {QStringLiteral("app"), QJsonObject{{QStringLiteral("allowed_version"), QStringLiteral("2.0.0")}}}}));
    const auto changed = _backend->get(configUrl(QStringLiteral("?if_version=1")));
    QCOMPARE(changed.status, 200);
    auto published = parse(changed.body)["data"];
    QCOMPARE(integer(published["config_version"]), 2);
    QCOMPARE(text(published["app"]["allowed_version"]), QStringLiteral("2.0.0"));
    QCOMPARE(_backend->get(configUrl(QStringLiteral("?if_version=2"))).status, 304);

    QVERIFY(_backend->reset());
    QCOMPARE(integer(parse(_backend->get(configUrl({})).body)["data"]["config_version"]), 1);
}

void TestDemoBackend::defaultDocumentShowsTheSlotPages()
{
    auto ads = parse(_backend->get(_backend->url(QStringLiteral("/api/app/config"))).body)["data"]["ads"];
    QVERIFY(ads["enabled"] == true);
    QVERIFY(ads["banner_enabled"] == true);
    auto &slotsSection = ads["slots"];
    QVERIFY(slotsSection["player_bottom_banner"]["enabled"] == false);
    for (const char *name : {"home_banner", "channels_list_banner"}) {
        QVERIFY(slotsSection[name]["enabled"] == true);
        const QUrl page(QString::fromStdString(slotsSection[name]["slot_url"].get<std::string>())
                        + QStringLiteral("?v=1"));
        QCOMPARE(page.port(), _backend->port());
        const auto reply = _backend->get(page);
        QCOMPARE(reply.status, 200);
        QVERIFY2(reply.body.contains(name), reply.body.constData());
    }
}

void TestDemoBackend::slotPage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArrayList>("shown");

    // The expected pieces run up to the next tag, so "v 7<" does not match a page that shows v 70.
    QTest::newRow("home banner") << "/ads/slots/home_banner.html?v=7" << 200
                                 << QByteArrayList{R"(id="slot">home_banner<)", R"(id="version">v 7<)"};
    QTest::newRow("player banner") << "/ads/slots/player_bottom_banner.html?v=12" << 200
                                   << QByteArrayList{R"(id="slot">player_bottom_banner<)", R"(id="version">v 12<)"};
    QTest::newRow("no version") << "/ads/slots/channels_list_banner.html" << 200
                                << QByteArrayList{R"(id="version">v -<)"};
    // The version is the client's text: shown as text, never run as markup.
    QTest::newRow("markup as version") << "/ads/slots/home_banner.html?v=%3Cscript%3Ealert(1)%3C/script%3E" << 200
                                       << QByteArrayList{R"(id="version">v &lt;script&gt;alert(1)&lt;/script&gt;<)"};
    QTest::newRow("unknown slot") << "/ads/slots/sidebar.html?v=1" << 404 << QByteArrayList{"Ad slot not found."};
    QTest::newRow("slot name in other case") << "/ads/slots/HOME_BANNER.html" << 404 << QByteArrayList{};
}

void TestDemoBackend::slotPage()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArrayList, shown);

    const auto reply = _backend->get(_backend->url(path));
    QCOMPARE(reply.status, status);
    if (status == 200) {
        QCOMPARE(reply.contentType, "text/html; charset=utf-8");
        // One row sends a script tag as the version. This check covers the whole page, so an
        // unescaped copy in a second place fails even if the escaped text is found as well. It
        // also means that the page itself may not hold a bare script tag.
        QVERIFY(!reply.body.contains("<script>"));
    }
    for (const auto &text : shown)
        QVERIFY2(reply.body.contains(text), reply.body.constData());
}

void TestDemoBackend::offlineChannels()
{
    const auto playAnswer
        = [&](int id) { return parse(_backend->post(api(QStringLiteral("channels/%1/play").arg(id))).body)["data"]; };
    auto silent = playAnswer(kSilentOffline);
    QCOMPARE(text(silent["state"]), QStringLiteral("offline"));
    QVERIFY(!silent.contains("message"));
    auto explained = playAnswer(kOffline);
    QCOMPARE(text(explained["state"]), QStringLiteral("offline"));
    QVERIFY(explained["message"].is_string());

    QVERIFY(_backend->setChannelOffline(kOtherHlsChannel, true));
    QCOMPARE(text(playAnswer(kOtherHlsChannel)["state"]), QStringLiteral("offline"));
    auto listed = parse(_backend->get(api(QStringLiteral("channels/%1").arg(kOtherHlsChannel))).body);
    QCOMPARE(text(listed["data"]["status"]), QStringLiteral("offline"));
    QVERIFY(_backend->setChannelOffline(kOtherHlsChannel, false));
    QVERIFY(playAnswer(kOtherHlsChannel).contains("url"));
}

void TestDemoBackend::hlsStreamNeedsTheSessionToken()
{
    const auto playback = _backend->openStream(kHlsChannel);
    QCOMPARE(playback.url.port(), _backend->port());
    QVERIFY(playback.url.path().endsWith(QStringLiteral(".m3u8")));
    QVERIFY(playback.headers.contains({"User-Agent", "KestrelDemo/1.0"}));
    QVERIFY(!playback.sessionId.isEmpty());

    // A missing token and the token of another channel's session are both refused, so the server
    // has to tie a token to its stream and not just look for one.
    QCOMPARE(_backend->get(playback.url).status, 403);
    const auto otherChannel = _backend->openStream(kOtherHlsChannel);
    QCOMPARE(_backend->get(playback.url, withToken(otherChannel.token)).status, 403);

    const auto master = _backend->get(playback.url, withToken(playback.token));
    QCOMPARE(master.status, 200);
    QCOMPARE(master.contentType, "application/vnd.apple.mpegurl");
    QVERIFY(master.body.contains("#EXT-X-STREAM-INF"));

    const auto mediaUrl = playback.url.resolved(QUrl(QStringLiteral("media.m3u8")));
    QCOMPARE(_backend->get(mediaUrl).status, 403);
    const auto media = _backend->get(mediaUrl, withToken(playback.token));
    QCOMPARE(media.status, 200);
    // Takes the first segment named in the playlist rather than a fixed number, because the
    // numbers move on with the live edge. No match gives an empty text, caught by the next check.
    const auto segmentName
        = QRegularExpression(QStringLiteral("seg-\\d+\\.ts")).match(QString::fromUtf8(media.body)).captured();
    QVERIFY(!segmentName.isEmpty());
    const auto segmentUrl = playback.url.resolved(QUrl(segmentName));
    QCOMPARE(_backend->get(segmentUrl).status, 403);
    const auto segment = _backend->get(segmentUrl, withToken(playback.token));
    QCOMPARE(segment.status, 200);
    QCOMPARE(segment.contentType, "video/mp2t");
    QVERIFY(segment.body.size() % 188 == 0 && segment.body.startsWith('\x47'));
}

void TestDemoBackend::segmentsContinueAcrossTheLoop()
{
    // Segments n and n + 4 carry the same encoded loop segment; the later one plays 8 s later.
    const auto playback = _backend->openStream(kOtherHlsChannel);
    const auto media
        = _backend->get(playback.url.resolved(QUrl(QStringLiteral("media.m3u8"))), withToken(playback.token));
    const auto first = mediaSequence(media.body);
    QVERIFY(first >= 0);
    const auto segment = [&](qint64 n) {
        return _backend->get(playback.url.resolved(QUrl(QStringLiteral("seg-%1.ts").arg(n))), withToken(playback.token))
            .body;
    };
    const auto early = firstPts(segment(first));
    const auto late = firstPts(segment(first + 4));
    QVERIFY(early && late);
    // The PTS has 33 bits and wraps. With early at 2^33 - 1000 and late at 719000 the plain
    // difference is negative, but adding 2^33 and taking the remainder gives 720000: 8 s at 90000
    // ticks, or four segments of 2 s.
    QCOMPARE((*late - *early + (qint64(1) << 33)) % (qint64(1) << 33), 8 * 90000);
}

void TestDemoBackend::mediaSequenceAdvances()
{
    const auto playback = _backend->openStream(kHlsChannel);
    const auto mediaUrl = playback.url.resolved(QUrl(QStringLiteral("media.m3u8")));
    const auto before = mediaSequence(_backend->get(mediaUrl, withToken(playback.token)).body);
    QThread::msleep(2100); // one segment's length: the live edge must have moved on
    const auto after = mediaSequence(_backend->get(mediaUrl, withToken(playback.token)).body);
    // Without this, a first answer that has no sequence number, read as -1, would let the
    // comparison below pass.
    QVERIFY(before >= 0);
    QVERIFY2(after > before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
}

void TestDemoBackend::dashStream()
{
    const auto playback = _backend->openStream(kDashChannel);
    QVERIFY(playback.url.path().endsWith(QStringLiteral(".mpd")));
    QCOMPARE(_backend->get(playback.url).status, 403);
    const auto manifest = _backend->get(playback.url, withToken(playback.token));
    QCOMPARE(manifest.status, 200);
    QCOMPARE(manifest.contentType, "application/dash+xml");
    QVERIFY(manifest.body.contains("type=\"dynamic\""));
    QVERIFY(manifest.body.contains("$Number$"));
    for (const auto *name : {"init-v.mp4", "init-a.mp4", "seg-v-3.m4s", "seg-a-3.m4s"}) {
        const auto part
            = _backend->get(playback.url.resolved(QUrl(QString::fromLatin1(name))), withToken(playback.token));
        QCOMPARE(part.status, 200);
        // More than the 8 bytes of a bare MP4 box header, so an empty box does not pass as media.
        QVERIFY(part.body.size() > 8);
    }
}

void TestDemoBackend::injectedFailures()
{
    const auto channelsUrl = api(QStringLiteral("channels"));
    QVERIFY(_backend->fail({.path = QStringLiteral("/api/v1/channels"),
                            .count = 2,
                            .status = 503,
                            .body = "<html>maintenance</html>",
                            .contentType = "text/html"}));
    // The failure is good for two requests: both get the given status, body and type unchanged,
    // and the third is answered normally again.
    for (int i = 0; i < 2; ++i) {
        const auto failed = _backend->get(channelsUrl);
        QCOMPARE(failed.status, 503);
        QCOMPARE(failed.body, "<html>maintenance</html>");
        QCOMPARE(failed.contentType, "text/html");
    }
    QCOMPARE(_backend->get(channelsUrl).status, 200);

    // An empty body stays empty, the query does not matter.
    QVERIFY(_backend->fail({.path = QStringLiteral("/api/v1/channels"), .status = 429}));
    const auto limited = _backend->get(api(QStringLiteral("channels?category_id=2")));
    QCOMPARE(limited.status, 429);
    QVERIFY(limited.body.isEmpty());

    // Qt resends a request once when the connection closes before any answer: drop both attempts.
    QVERIFY(_backend->fail({.path = QStringLiteral("/api/v1/categories"), .count = 2, .drop = true}));
    const auto dropped = _backend->get(api(QStringLiteral("categories")));
    // Status 0 stands for no HTTP answer at all, so the network error is checked along with it.
    QCOMPARE(dropped.status, 0);
    QVERIFY(dropped.error != QNetworkReply::NoError);

    // Here status 0 asks for no failure: the request is held for 300 ms and then gets its normal
    // answer.
    QVERIFY(_backend->fail({.path = QStringLiteral("/api/v1/categories"), .status = 0, .delayMs = 300}));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(_backend->get(api(QStringLiteral("categories"))).status, 200);
    QVERIFY(clock.elapsed() >= 300);
}

// The kinds of the tracks ("audio", "video"), as ffprobe reads them from a stream's bytes (each may be told
// more than once: by its program and by itself).
QStringList trackKinds(const QByteArray &media)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                   QStringLiteral("stream=codec_type"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
                   QStringLiteral("-")});
    ffprobe.write(media);
    // Ends the input; otherwise ffprobe could go on waiting for more bytes until the time limit.
    ffprobe.closeWriteChannel();
    ffprobe.waitForFinished(30'000);
    // If ffprobe cannot be started the list is empty, so a caller has to ask for an expected kind
    // too: the absence of video alone proves nothing.
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// An HLS channel switched to sound alone, or to one endless MPEG-TS answer, until the reset; a DASH channel
// and an unknown kind are refused.
void TestDemoBackend::streamKindsChosenByTests()
{
    QVERIFY(_backend->setStreamKind(kOtherHlsChannel, QStringLiteral("audio-only-hls")));
    const auto radio = _backend->openStream(kOtherHlsChannel);
    const auto master = _backend->get(radio.url, withToken(radio.token));
    // The playlist names an AAC codec alone and no picture size. The ffprobe check further down
    // looks into the segment itself, since a playlist could promise sound alone over a stream that
    // has video.
    QVERIFY(master.body.contains("CODECS=\"mp4a.40.2\"") && !master.body.contains("RESOLUTION"));
    const auto media = _backend->get(radio.url.resolved(QUrl(QStringLiteral("media.m3u8"))), withToken(radio.token));
    const auto segmentName
        = QRegularExpression(QStringLiteral("seg-\\d+\\.ts")).match(QString::fromUtf8(media.body)).captured();
    const auto segment = _backend->get(radio.url.resolved(QUrl(segmentName)), withToken(radio.token));
    QCOMPARE(segment.status, 200);
    const QStringList kinds = trackKinds(segment.body);
    QVERIFY2(kinds.contains(QStringLiteral("audio")) && !kinds.contains(QStringLiteral("video")),
             qPrintable(kinds.join(u' ')));

    QVERIFY(_backend->setStreamKind(kHlsChannel, QStringLiteral("endless-ts")));
    const auto live = _backend->openStream(kHlsChannel);
    QCOMPARE(live.url.path(), QStringLiteral("/streams/%1/live.ts").arg(kHlsChannel));
    // Read by hand from a socket, since the answer has no end that a finished reply could wait
    // for.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(_backend->port()));
    QVERIFY(socket.waitForConnected(10'000));
    socket.write("GET " + live.url.path().toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Playback-Token: " + live.token
                 + "\r\n\r\n");
    // More than the two segments sent at once (each is 220 to 260 KB): the answer goes on as the live edge
    // moves, a segment every 2 s.
    constexpr qsizetype beyondTwoSegments = 600'000;
    // Holds the headers and the chunk framing as well as the media. Two segments come to about 520
    // KB at most, so the 80 KB above that leave room for the overhead, and reaching 600000 takes a
    // third segment.
    QByteArray received;
    // Ends at the wanted size or after 10 s of silence, so the size has to be checked again
    // afterwards.
    while (received.size() < beyondTwoSegments && socket.waitForReadyRead(10'000))
        received += socket.readAll();
    const QByteArray headers = received.left(received.indexOf("\r\n\r\n"));
    QVERIFY2(headers.startsWith("HTTP/1.1 200"), headers.constData());
    QVERIFY(headers.contains("Content-Type: video/mp2t"));
    QVERIFY(headers.contains("Transfer-Encoding: chunked"));
    QVERIFY(!headers.contains("Content-Length"));
    QVERIFY(received.size() >= beyondTwoSegments);

    QVERIFY(!_backend->setStreamKind(kDashChannel, QStringLiteral("endless-ts")));
    QVERIFY(!_backend->setStreamKind(kHlsChannel, QStringLiteral("mpeg-dash")));
    QVERIFY(_backend->reset());
    QVERIFY(_backend->openStream(kHlsChannel).url.path().endsWith(u"/master.m3u8"));
}

void TestDemoBackend::segmentFailures()
{
    const auto playback = _backend->openStream(kHlsChannel);
    const auto media
        = _backend->get(playback.url.resolved(QUrl(QStringLiteral("media.m3u8"))), withToken(playback.token));
    const auto segmentUrl = playback.url.resolved(QUrl(QStringLiteral("seg-%1.ts").arg(mediaSequence(media.body))));
    QVERIFY(_backend->failSegments(kHlsChannel, 404));
    QCOMPARE(_backend->get(segmentUrl, withToken(playback.token)).status, 404);
    // Status 0 clears the failure. The same address then answers 200, so the 404 came from the
    // switch and not from a segment that was gone.
    QVERIFY(_backend->failSegments(kHlsChannel, 0));
    QCOMPARE(_backend->get(segmentUrl, withToken(playback.token)).status, 200);
}

void TestDemoBackend::recordsRequestsAndHeartbeats()
{
    const auto playback = _backend->openStream(kHlsChannel);
    QCOMPARE(_backend->get(playback.url, withToken(playback.token)).status, 200);
    const auto heartbeatUrl = api(QStringLiteral("channels/%1/playback-heartbeat").arg(kHlsChannel));
    for (const char *state : {"playing", "stopped"}) {
        const Json body{{"playback_session_id", playback.sessionId.toStdString()}, {"state", state}};
        QCOMPARE(_backend->post(heartbeatUrl, QByteArray::fromStdString(body.dump())).status, 200);
    }

    const auto heartbeats = _backend->heartbeats();
    QCOMPARE(heartbeats.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(heartbeats[i][QStringLiteral("channel_id")].toInt(), kHlsChannel);
        QCOMPARE(heartbeats[i][QStringLiteral("playback_session_id")].toString(), playback.sessionId);
    }
    QCOMPARE(heartbeats[0][QStringLiteral("state")].toString(), QStringLiteral("playing"));
    QCOMPARE(heartbeats[1][QStringLiteral("state")].toString(), QStringLiteral("stopped"));

    const auto streamRequests = _backend->requests(playback.url.path());
    QCOMPARE(streamRequests.size(), 1);
    // Header names are recorded in lower case: X-Playback-Token as sent is found as
    // x-playback-token.
    QCOMPARE(streamRequests[0][QStringLiteral("headers")][QStringLiteral("x-playback-token")].toString().toLatin1(),
             playback.token);
    const auto heartbeatRequests = _backend->requests(heartbeatUrl.path());
    QCOMPARE(heartbeatRequests.size(), 2);
    QCOMPARE(heartbeatRequests[0][QStringLiteral("method")].toString(), QStringLiteral("POST"));
    QVERIFY(heartbeatRequests[0][QStringLiteral("body")].toString().contains(QStringLiteral("\"playing\"")));

    QVERIFY(_backend->get(api(QStringLiteral("channels?category_id=2"))).status == 200);
    const auto queried = _backend->requests(QStringLiteral("/api/v1/channels"));
    // The path is compared as a whole and without the query, so the play request and the
    // heartbeats, which lie below /api/v1/channels, are not among these.
    QCOMPARE(queried.size(), 1);
    QCOMPARE(queried[0][QStringLiteral("query")].toString(), QStringLiteral("category_id=2"));

    // A reader that has seen some asks for what came since: the play request, the stream, the two
    // heartbeats, then the query.
    QCOMPARE(_backend->requestCount(), 5);
    // The second argument is the number of records to skip: of 5 records, 4 leaves the last one
    // and 5 leaves none.
    const auto since = _backend->requests({}, 4);
    QCOMPARE(since.size(), 1);
    QCOMPARE(since[0][QStringLiteral("path")].toString(), QStringLiteral("/api/v1/channels"));
    QVERIFY(_backend->requests({}, 5).isEmpty());
    QCOMPARE(_backend->get(_backend->url(QStringLiteral("/control/requests?from=-1"))).status, 422);

    QVERIFY(_backend->reset());
    QCOMPARE(_backend->requestCount(), 0);
    QVERIFY(_backend->heartbeats().isEmpty());
    QVERIFY(_backend->requests().isEmpty());
}

void TestDemoBackend::recordsArrivalTimesOnTheMonotonicClock()
{
    QVERIFY(_backend->reset());
    // QElapsedTimer reads CLOCK_MONOTONIC, the clock every process of the machine shares.
    const auto now = []() {
        QElapsedTimer timer;
        timer.start();
        return double(timer.msecsSinceReference());
    };
    const double before = now();
    QCOMPARE(_backend->get(api(QStringLiteral("categories"))).status, 200);
    QThread::msleep(20);
    const double between = now();
    QCOMPARE(_backend->get(api(QStringLiteral("channels/1"))).status, 200);
    const double after = now();

    const auto requests = _backend->requests();
    QCOMPARE(requests.size(), 2);
    // The default of -1 makes a missing field fail the range checks, as it lies below the readings
    // taken here.
    const double first = requests[0][QStringLiteral("received_ms")].toDouble(-1);
    const double second = requests[1][QStringLiteral("received_ms")].toDouble(-1);
    // Milliseconds with a fraction; the client's reading is whole milliseconds.
    QVERIFY2(first >= before && first <= between + 1, qPrintable(QStringLiteral("%1").arg(first, 0, 'f', 3)));
    // The client's readings are cut to whole milliseconds: an arrival at 1000.6 can precede a
    // reading taken at 1000.9 that says 1000, hence the 1 ms added to the upper limits. The lower
    // limits need none, since cutting makes them smaller.
    QVERIFY2(second >= between && second <= after + 1, qPrintable(QStringLiteral("%1").arg(second, 0, 'f', 3)));
    QVERIFY(second - first >= 20);
}

void TestDemoBackend::originFollowsHostHeader_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QString>("expectedHost");

    // %1 marks the place of the port, which the test fills in; the other rows have no such mark
    // and are sent as they stand.
    QTest::newRow("named host") << QByteArray("localhost:%1") << QStringLiteral("localhost");
    // A Host header that is not a plain host and port cannot change the addresses handed out.
    QTest::newRow("host with a path") << QByteArray("evil.example/steal?") << QStringLiteral("127.0.0.1");
    QTest::newRow("host with credentials") << QByteArray("user@evil.example") << QStringLiteral("127.0.0.1");
}

void TestDemoBackend::originFollowsHostHeader()
{
    QFETCH(QByteArray, host);
    QFETCH(QString, expectedHost);

    host.replace("%1", QByteArray::number(_backend->port()));
    const auto reply = _backend->get(api(QStringLiteral("channels/5")), {{"Host", host}});
    const QUrl logo(QString::fromStdString(parse(reply.body)["data"]["logo_url"].get<std::string>()));
    QCOMPARE(logo.host(), expectedHost);
    QCOMPARE(logo.port(), _backend->port());
    QCOMPARE(logo.path(), QStringLiteral("/media/logos/5.png"));
}

void TestDemoBackend::generatedCatalogue()
{
    // Runs of 500 channels share a category; every channel is counted in exactly one.
    const DemoBackend large({QStringLiteral("--channels"), QStringLiteral("10000")});
    QVERIFY(large.isRunning());
    const auto get = [&](const QString &path) { return parse(large.get(large.baseUrl().resolved(QUrl(path))).body); };
    auto page = get(QStringLiteral("channels"))["data"];
    QCOMPARE(integer(page["total"]), 10000);
    QCOMPARE(page["data"].size(), std::size_t{10000});
    std::set<int> ids;
    for (auto channel : page["data"]) {
        ids.insert(integer(firstOf(channel, {"id", "channel_id"})));
    }
    QCOMPARE(ids.size(), std::size_t{10000});

    auto categories = get(QStringLiteral("categories"))["data"];
    QCOMPARE(categories.size(), std::size_t{20});
    std::set<std::string> names;
    int counted = 0;
    for (auto category : categories) {
        const int count = integer(firstOf(category, {"channels_count", "channelsCount", "count"}));
        QCOMPARE(count, 500);
        counted += count;
        names.insert(firstOf(category, {"name", "category_name"}).get<std::string>());
    }
    QCOMPARE(counted, 10000);
    QCOMPARE(names.size(), categories.size());
    // Category 20 has an even id, so its list lies under "items". The 19 categories before it take
    // 19 * 500 = 9500 channels, so it starts at 9501.
    auto last = get(QStringLiteral("channels?category_id=20"))["items"];
    QCOMPARE(last.size(), std::size_t{500});
    QCOMPARE(integer(firstOf(last[0], {"id", "channel_id"})), 9501);
}

// No GUI application is needed here. The class with Q_OBJECT is defined in this source file, so
// the code that moc generates for it has to be included after it.
QTEST_GUILESS_MAIN(TestDemoBackend)
#include "tst_demo_backend.moc"
