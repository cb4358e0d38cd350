/*
 * Checks how Channel, ChannelCategory and PlaybackUrl read loosely typed server JSON, and how
 * Channel writes its stored form. Most tests are tables of an input object and the expected
 * result; channel rows are also written as text and read again. Playback rows end either in an
 * address with session and headers or in an ApiException, whose message comes from the server or
 * from an AppStrings catalogue. A rule that recurs in the rows is that the first alias key present
 * decides, even when its value is null or empty.
 */
#include "core/errors/api_exception.h"
#include "features/channels/domain/models/channel.h"
#include "features/channels/domain/models/channel_category.h"
#include "features/channels/domain/models/playback_url.h"
#include "support/json_test_values.h"

#include <QFloat16>
#include <QTest>

using namespace kestrel;

// Test table columns are stored by metatype, so addColumn and QFETCH need these two types to be
// known to Qt.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(kestrel::StringPairs)

namespace {

// A malformed literal throws here, so a typo in a row does not pass as an empty object.
Json j(const char *text)
{
    return Json::parse(text);
}

// What toJson writes for a channel read from an object without data, with the given fields replaced.
Json channelJson(const char *changes)
{
    Json json = j(R"({"id": 0, "name": "Channel #0", "slug": null, "status": null, "category_id": null,
        "category_name": null, "logo_url": null, "description": null, "is_live": true, "is_public": true,
        "is_featured": false, "is_playable": true, "is_favorite": false})");
    // Replaces whole top-level values and leaves the other defaults alone; a null in the changes
    // is stored as null and does not remove the key.
    json.update(j(changes));
    return json;
}

// Both texts are spelled out instead of being read from AppStrings, so a changed English catalogue
// entry fails the playback rows.
const QString offlineText = QStringLiteral("This stream is currently offline. Please try again later.");
const QString missingUrlText = QStringLiteral("The public play endpoint did not return an HLS URL.");

} // namespace

// Qt Test calls the private slots; one with a partner of the same name plus _data runs once per
// row of that partner's table.
class TestChannelRecords : public QObject
{
    Q_OBJECT

private slots:
    // Raw strings here hold no '#' and no '//': moc misreads those inside raw strings and loses the class.
    void readsChannels_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<Json>("expected");
        // The expected text names just the fields that differ from the defaults in channelJson, so
        // "{}" expects a channel with nothing but defaults.
        const auto row = [](const char *name, const char *json, const char *expected) {
            QTest::newRow(name) << j(json) << channelJson(expected);
        };
        row("empty object", "{}", "{}");
        row("stream_id only", R"({"stream_id": 12})", "{\"id\": 12, \"name\": \"Channel #12\"}");
        row("id as text", R"({"id": "12"})", "{\"id\": 12, \"name\": \"Channel #12\"}");
        // Fractions are cut off, not rounded: 12.7 becomes 12, and the fallback name is built from
        // the converted id.
        row("id as float", R"({"id": 12.7})", "{\"id\": 12, \"name\": \"Channel #12\"}");
        // The presence of a key picks the alias, not its usability: "abc" cannot be read as a
        // number, so the id is 0 although channel_id holds 5.
        row("unreadable id hides later aliases", R"({"id": "abc", "channel_id": 5})", "{}");
        row("null id hides later aliases", R"({"id": null, "channel_id": 5})", "{}");
        row("snake case", R"({"id": 3, "name": "Trois", "slug": "trois", "status": "online", "category_id": 2,
                "category_name": "News", "logo_url": "cdn.example/3.png", "description": "d", "is_live": false,
                "is_public": false, "is_featured": true, "is_playable": true, "is_favorite": true})",
            R"({"id": 3, "name": "Trois", "slug": "trois", "status": "online", "category_id": 2,
                "category_name": "News", "logo_url": "cdn.example/3.png", "description": "d", "is_live": false,
                "is_public": false, "is_featured": true, "is_favorite": true})");
        // Numbers and flags may arrive as text. "0x10" is read as hexadecimal 16, "no" and 0 count
        // as false, "YES", "1" and 1 as true. The playable flag is missing from the expectation
        // because true is its default.
        row("camel case as text", R"({"channel_id": "7", "title": "Sept", "categoryId": "0x10",
                "categoryName": "Kids", "logoUrl": "l", "summary": "s", "isLive": "no", "isPublic": 0,
                "isFeatured": "YES", "isPlayable": "1", "isFavorite": 1})",
            R"({"id": 7, "name": "Sept", "category_id": 16, "category_name": "Kids", "logo_url": "l",
                "description": "s", "is_live": false, "is_public": false, "is_featured": true, "is_favorite": true})");
        // Status is lowercased before it is compared and stored, and offline or disabled forces
        // is_live to false whatever the flag says.
        row("offline status overrides the live flag", R"({"status": "Offline", "is_live": true})",
            R"({"status": "offline", "is_live": false})");
        row("disabled state", R"({"state": "DISABLED", "online": "yes"})",
            R"({"status": "disabled", "is_live": false})");
        row("other status keeps the live flag", R"({"status": "Maintenance", "is_online": "false"})",
            R"({"status": "maintenance", "is_live": false})");
        // Blanks are not trimmed, so " offline" is an unknown status, kept as it is, and the
        // channel stays live by default.
        row("status with blanks is not offline", R"({"status": " offline"})", R"({"status": " offline"})");
        row("not playable is not live", R"({"is_playable": "0", "is_live": true})",
            R"({"is_playable": false, "is_live": false})");
        row("empty status is absent", R"({"status": ""})", "{}");
        // An empty name counts as a given name, whereas an empty status, slug, description or logo
        // becomes null. Only a missing or null name leads to the "Channel #" fallback.
        row("empty name stays empty", R"({"name": ""})", R"({"name": ""})");
        row("null name takes the fallback", R"({"id": 4, "name": null, "title": "T"})",
            "{\"id\": 4, \"name\": \"Channel #4\"}");
        row("number name", R"({"name": 42})", R"({"name": "42"})");
        row("UTF-8 texts", R"({"name": "Télé \u0642\u0646\u0627\u0629", "description": "\u00e9t\u00e9"})",
            R"({"name": "Télé \u0642\u0646\u0627\u0629", "description": "\u00e9t\u00e9"})");
        row("nested category", R"({"category": {"id": 5, "name": "Sport"}})",
            R"({"category_id": 5, "category_name": "Sport"})");
        row("flat fields win over the nested category",
            R"({"category_id": "7", "category_name": "Film", "category": {"id": 5, "name": "Sport"}})",
            R"({"category_id": 7, "category_name": "Film"})");
        // Between flat and nested fields usability does count, unlike between aliases: "x" gives
        // no number, so the nested "9" supplies id 9, and the empty flat name gives way to
        // "Sport".
        row("empty or unreadable flat fields fall back to the nested category",
            R"({"category_id": "x", "category_name": "", "category": {"id": "9", "name": "Sport"}})",
            R"({"category_id": 9, "category_name": "Sport"})");
        row("nested title", R"({"category": {"title": "Kids"}})", R"({"category_name": "Kids"})");
        // Inside the nested object the alias rule holds again: the empty name hides the title, and
        // the category name ends up null.
        row("nested empty name", R"({"category": {"name": "", "title": "Kids"}})", "{}");
        row("null category", R"({"category": null})", "{}");
        row("logo alone", R"({"logo": "a.png"})", R"({"logo_url": "a.png"})");
        row("icon_url wins over logo", R"({"logo": "a.png", "icon_url": "b.png"})", R"({"logo_url": "b.png"})");
        // The empty logo_url is still the chosen alias, so "b.png" is not tried and the logo is
        // null.
        row("empty first logo alias", R"({"logo_url": "", "logo": "b.png"})", "{}");
        row("empty slug and description", R"({"slug": "", "summary": ""})", "{}");
    }
    void readsChannels()
    {
        QFETCH(Json, json);
        QFETCH(Json, expected);
        const Channel channel = Channel::fromJson(json);
        // Compares the complete object, so a field that a row does not mention must still have its
        // default.
        QCOMPARE(channel.toJson(), expected);
        // The stores write that object as text and read it back into the same channel.
        QCOMPARE(Channel::fromJson(Json::parse(channel.toJson().dump())).toJson(), expected);
    }

    // A category of another type is an error, even false; a null category is accepted as absent,
    // as the table above shows.
    void refusesACategoryThatIsNotAnObject_data()
    {
        QTest::addColumn<Json>("category");
        QTest::newRow("text") << Json("Sport");
        QTest::newRow("number") << Json(5);
        QTest::newRow("list") << j(R"([{"id": 5}])");
        QTest::newRow("boolean") << Json(false);
    }
    void refusesACategoryThatIsNotAnObject()
    {
        QFETCH(Json, category);
        QString message;
        try {
            (void)Channel::fromJson({{"id", 1}, {"category", category}});
        } catch (const JsonFormatError &error) {
            // If fromJson throws nothing, message stays empty and the comparison below fails.
            message = error.message();
        }
        QCOMPARE(message, QStringLiteral("Expected a JSON object response."));
    }

    void writesTheStoredFormInOrder()
    {
        // A category id of 0 is a value of its own and must be written as 0, not as null.
        const Channel channel({.id = 9, .name = QStringLiteral("Nine"), .categoryId = 0, .isFeatured = true});
        const Json json = channel.toJson();
        // The keys are collected in iteration order, so the comparison checks their sequence as
        // well as their presence.
        std::vector<std::string> keys;
        for (const auto &entry : json.items())
            keys.push_back(entry.key());
        const std::vector<std::string> expected{
            "id",          "name",    "slug",      "status",      "category_id", "category_name", "logo_url",
            "description", "is_live", "is_public", "is_featured", "is_playable", "is_favorite"};
        QCOMPARE(keys, expected);
        QCOMPARE(json, channelJson(R"({"id": 9, "name": "Nine", "category_id": 0, "is_featured": true})"));
    }

    void copyWithChangesOnlyTheFavoriteMark()
    {
        const Channel channel = Channel::fromJson(j(R"({"id": 3, "name": "A", "slug": "a", "status": "offline",
            "category": {"id": 2, "name": "B"}, "logo": "l", "description": "d", "is_public": false,
            "is_featured": true, "is_playable": false})"));
        // Taken from the original, which is already flattened: the nested category gives
        // category_id 2 and category_name "B", and the offline status gives is_live false. The
        // copy has to carry those derived values too.
        Json expected = channel.toJson();
        const Channel favorite = channel.copyWith(true);
        QVERIFY(favorite.isFavorite());
        // copyWith returns a new channel, so the original must keep its own mark.
        QVERIFY(!channel.isFavorite());
        expected["is_favorite"] = true;
        QCOMPARE(favorite.toJson(), expected);
        expected["is_favorite"] = false;
        QCOMPARE(favorite.copyWith(false).toJson(), expected);
    }

    // A hostile server cannot push megabytes of one name into the models: every text is cut to its cap.
    void capsEveryTextField()
    {
        // One character more than the cap, in two-byte characters so that a cut by bytes would show.
        const auto overlong = [](TextCap cap) { return QString(qsizetype(cap) + 1, u'\u00e9').toStdString(); };
        // The cap counts QString characters. With a cap of 4 the input would be 5 letters in 10
        // UTF-8 bytes; the result must be 4 letters, where a cut after 4 bytes would leave 2.
        const auto capped = [](TextCap cap) { return QString(qsizetype(cap), u'\u00e9'); };
        // Reading a null as a string throws, so a field that was dropped instead of cut does not
        // go unnoticed.
        const auto text = [](const Json &value) { return QString::fromStdString(value.get<std::string>()); };

        const Json channel = Channel::fromJson(Json{{"name", overlong(TextCap::name)},
                                                    {"slug", overlong(TextCap::name)},
                                                    {"status", overlong(TextCap::label)},
                                                    {"category_name", overlong(TextCap::name)},
                                                    {"logo_url", overlong(TextCap::address)},
                                                    {"description", overlong(TextCap::description)}})
                                 .toJson();
        QCOMPARE(text(channel["name"]), capped(TextCap::name));
        QCOMPARE(text(channel["slug"]), capped(TextCap::name));
        // Status is also lowercased; the test letter is lowercase already, so the cap is the one
        // visible change.
        QCOMPARE(text(channel["status"]), capped(TextCap::label));
        QCOMPARE(text(channel["category_name"]), capped(TextCap::name));
        QCOMPARE(text(channel["logo_url"]), capped(TextCap::address));
        QCOMPARE(text(channel["description"]), capped(TextCap::description));
        // The nested name takes a different way into the channel than category_name, so its cap is
        // checked separately.
        const Json nested{{"category", {{"name", overlong(TextCap::name)}}}};
        QCOMPARE(Channel::fromJson(nested).categoryName(), std::optional(capped(TextCap::name)));

        const ChannelCategory category
            = ChannelCategory::fromJson(Json{{"name", overlong(TextCap::name)}, {"icon", overlong(TextCap::address)}});
        QCOMPARE(category.name(), capped(TextCap::name));
        QCOMPARE(category.iconUrl(), std::optional(capped(TextCap::address)));

        const AppStrings strings = AppStrings::fromLanguage(AppLanguage::en);
        const PlaybackUrl playbackUrl = PlaybackUrl::fromJson(
            Json{{"url", overlong(TextCap::address)}, {"session_id", overlong(TextCap::address)}}, strings);
        QCOMPARE(playbackUrl.url(), capped(TextCap::address));
        QCOMPARE(playbackUrl.playbackSessionId(), std::optional(capped(TextCap::address)));
        try {
            (void)PlaybackUrl::fromJson(Json{{"offline", true}, {"message", overlong(TextCap::description)}}, strings);
            // Reached only when fromJson returns normally, which would mean the offline flag was
            // ignored.
            QFAIL("no ApiException");
        } catch (const ApiException &exception) {
            QCOMPARE(exception.message(), capped(TextCap::description));
        }
    }

    // Categories follow the same loose reading as channels, but their fallback name is the plain
    // word "Category", without the id.
    void readsCategories_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("iconUrl");
        QTest::addColumn<qint64>("channelsCount");
        const std::optional<QString> none;
        QTest::newRow("empty object") << j("{}") << qint64(0) << QStringLiteral("Category") << none << qint64(0);
        QTest::newRow("alias keys and text count") << j(R"({"category_id": 3, "category_name": "News", "count": "40"})")
                                                   << qint64(3) << QStringLiteral("News") << none << qint64(40);
        QTest::newRow("snake case") << j(R"({"id": 4, "name": "Kids", "icon_url": "k.png", "channels_count": 12})")
                                    << qint64(4) << QStringLiteral("Kids") << std::optional(QStringLiteral("k.png"))
                                    << qint64(12);
        // The order of the aliases decides, not the order of the keys in the JSON: image_url comes
        // second here and still wins. The count 7.9 is cut to 7.
        QTest::newRow("image_url wins over icon")
            << j(R"({"icon": "a.png", "image_url": "b.png", "channelsCount": 7.9})") << qint64(0)
            << QStringLiteral("Category") << std::optional(QStringLiteral("b.png")) << qint64(7);
        // A boolean is not read as a number, so a count of true gives 0 and not 1.
        QTest::newRow("empty icon and odd values") << j(R"({"id": "abc", "name": null, "icon_url": "", "count": true})")
                                                   << qint64(0) << QStringLiteral("Category") << none << qint64(0);
        QTest::newRow("number name") << j(R"({"name": 42})") << qint64(0) << QStringLiteral("42") << none << qint64(0);
    }
    void readsCategories()
    {
        QFETCH(Json, json);
        const ChannelCategory category = ChannelCategory::fromJson(json);
        // QTEST compares with the named column of the current row, so these columns need no
        // QFETCH.
        QTEST(category.id(), "id");
        QTEST(category.name(), "name");
        QTEST(category.iconUrl(), "iconUrl");
        QTEST(category.channelsCount(), "channelsCount");
    }

    void readsPlaybackUrls_data()
    {
        QTest::addColumn<Json>("json");
        QTest::addColumn<QString>("url");
        QTest::addColumn<std::optional<QString>>("sessionId");
        QTest::addColumn<StringPairs>("headers");
        QTest::addColumn<std::optional<QString>>("error");
        const std::optional<QString> none;
        // For rows that must yield an address and have neither session nor headers; the empty last
        // column means that no exception is expected.
        const auto row = [&](const char *name, const char *json, const char *url) {
            QTest::newRow(name) << j(json) << QString::fromUtf8(url) << none << StringPairs() << none;
        };
        // For rows that must throw. The address, session and header columns are only placeholders,
        // since the test looks at the message alone once an exception arrives.
        const auto refused = [&](const char *name, const char *json, const QString &error) {
            QTest::newRow(name) << j(json) << QString() << none << StringPairs() << std::optional(error);
        };
        // The offline state matters only when no address was found; with one present, it is
        // ignored.
        row("address wins over an offline state", R"({"url": "cdn.example/s/a.m3u8", "state": "offline"})",
            "cdn.example/s/a.m3u8");
        row("hls_url alone", R"({"hls_url": "cdn.example/s/h.m3u8"})", "cdn.example/s/h.m3u8");
        row("signed_url alone", R"({"signed_url": "cdn.example/s/x.mpd", "offline": true})", "cdn.example/s/x.mpd");
        row("playbackUrl before hls_url", R"({"hls_url": "h", "playbackUrl": "p"})", "p");
        // Header values are turned into text: 1 becomes "1" and null becomes "null". Of the two
        // session keys, playback_session_id wins over session_id.
        QTest::newRow("session and headers")
            << j(R"({"playback_url": "u", "playback_session_id": "s-1", "session_id": "s-2",
                     "headers": {"Referer": "tv.example/r", "X-Count": 1, "X-None": null}})")
            << QStringLiteral("u") << std::optional(QStringLiteral("s-1"))
            << StringPairs{{"Referer", "tv.example/r"}, {"X-Count", "1"}, {"X-None", "null"}} << none;
        QTest::newRow("session_id alone, http_headers")
            << j(R"({"url": "u", "session_id": 77, "http_headers": {"A": "b"}})") << QStringLiteral("u")
            << std::optional(QStringLiteral("77")) << StringPairs{{"A", "b"}} << none;
        // Neither oddity refuses the address: the empty session id hides playbackSessionId and
        // reads as absent, and headers given as a list yield no pairs.
        row("empty session id and list headers",
            R"({"url": "u", "playback_session_id": "", "playbackSessionId": "s", "headers": [["A", "b"]]})", "u");
        row("null headers hide http_headers", R"({"url": "u", "headers": null, "http_headers": {"A": "b"}})", "u");

        // A null url is still the chosen alias, so hls_url is not tried and the address counts as
        // missing.
        refused("null url hides hls_url", R"({"url": null, "hls_url": "h"})", missingUrlText);
        // The server's message is used for offline answers only; without an offline sign the
        // missing address text is reported.
        refused("empty url", R"({"url": "", "message": "ignored"})", missingUrlText);
        refused("nothing", "{}", missingUrlText);
        refused("OFFLINE state", R"({"state": "OFFLINE"})", offlineText);
        refused("offline stream_state", R"({"stream_state": "Offline"})", offlineText);
        refused("state with blanks is not offline", R"({"state": " offline "})", missingUrlText);
        // The flag works independently of the state: the blanks keep " offline " from matching,
        // but "yes" alone makes the stream offline.
        refused("state with blanks, offline flag yes", R"({"state": " offline ", "offline": "yes"})", offlineText);
        // The null state is the chosen alias and hides the status, so the stream does not count as
        // offline.
        refused("null state hides status", R"({"state": null, "status": "offline"})", missingUrlText);
        refused("offline flag number", R"({"offline": 1})", offlineText);
        refused("offline flag no", R"({"offline": "no"})", missingUrlText);
        refused("server message", R"({"status": "offline", "message": "Back at 8 pm"})",
                QStringLiteral("Back at 8 pm"));
        refused("null message", R"({"status": "offline", "message": null})", offlineText);
        // Unlike a null message, an empty one is passed on as it is. The expected optional still
        // holds a value, an empty string, so the row demands an exception.
        refused("empty message", R"({"status": "offline", "message": ""})", QString());
    }
    void readsPlaybackUrls()
    {
        QFETCH(Json, json);
        QFETCH(std::optional<QString>, error);
        const AppStrings strings = AppStrings::fromLanguage(AppLanguage::en);
        try {
            const PlaybackUrl playbackUrl = PlaybackUrl::fromJson(json, strings);
            // Catches a row that should have been refused but produced an address.
            QVERIFY2(!error, "no ApiException");
            QTEST(playbackUrl.url(), "url");
            QTEST(playbackUrl.playbackSessionId(), "sessionId");
            QTEST(playbackUrl.headers(), "headers");
        } catch (const ApiException &exception) {
            // The opposite case: an exception in a row that expects an address fails here and
            // prints the message. The check returns on failure, so error holds a value when it is
            // dereferenced next.
            QVERIFY2(error, qPrintable(exception.message()));
            QCOMPARE(exception.message(), *error);
        }
    }

    void playbackMessagesComeFromTheGivenCatalogue()
    {
        const AppStrings french = AppStrings::fromLanguage(AppLanguage::fr);
        // Gives the message of the exception, or an empty string if none was thrown, which then
        // differs from the catalogue text.
        const auto messageFor = [&](const char *json) {
            try {
                (void)PlaybackUrl::fromJson(j(json), french);
            } catch (const ApiException &exception) {
                return exception.message();
            }
            return QString();
        };
        QCOMPARE(messageFor(R"({"state": "offline"})"), french.streamOfflineTryLater());
        QCOMPARE(messageFor("{}"), french.publicPlayEndpointMissingHlsUrl());
        // Without this check the comparisons above would also pass if the French catalogue
        // returned the English offline text.
        QVERIFY(french.streamOfflineTryLater() != offlineText);
    }
};

// Runs the tests under a core application without a GUI, which is enough for these plain value
// types.
QTEST_GUILESS_MAIN(TestChannelRecords)
#include "tst_channel_records.moc"
