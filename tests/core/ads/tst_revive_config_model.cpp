/*
 * Checks how ReviveAdsConfig reads and writes JSON. Documents with loose, missing or odd values go
 * through fromJson, and toJson must then give back a completely filled-in document. Expected
 * documents come from configJson, which patches a row's values into an all-default document, so a
 * row spells out only what differs. Unusable scalars fall back to defaults, while a section of the
 * wrong JSON type raises JsonFormatError; the two data-driven tests cover one side each. The last
 * test looks up single slots.
 */
#include "core/ads/revive_config_model.h"
#include "support/json_test_values.h"

#include <QTest>

using namespace kestrel;

namespace {

Json j(const char *text)
{
    return Json::parse(text);
}

// Puts patch's values into target, object by object. Unlike merge_patch it keeps nulls: they are values here.
void merge(Json &target, const Json &patch)
{
    for (const auto &[key, value] : patch.items()) {
        // Recurses only where both sides hold an object, so patching {"ads": {"enabled": true}}
        // leaves the other ads fields alone. A key the target lacks is taken over whole: "slots"
        // starts empty, which is why the rows below must write out every field of an expected
        // slot.
        if (value.is_object() && target.contains(key) && target[key].is_object())
            merge(target[key], value);
        else
            target[key] = value;
    }
}

// What toJson writes for an empty document, with the given fields patched in.
Json configJson(const char *patch)
{
    Json json = j(R"({"config_version": 0, "polling_interval_seconds": 300,
        "app": {"allowed_version": null, "update_url": null},
        "ads": {"enabled": false, "banner_enabled": false, "preroll_enabled": false, "revive_base_url": null,
                "slots": {}, "preroll": {"enabled": false, "zone_id": null, "vast_url": null}}})");
    merge(json, j(patch));
    return json;
}

} // namespace

class TestReviveConfigModel : public QObject
{
    Q_OBJECT

private slots:
    void readsLeniently_data()
    {
        QTest::addColumn<Json>("document");
        QTest::addColumn<Json>("written");

        QTest::newRow("empty object: every default") << j("{}") << configJson("{}");
        QTest::newRow("null sections") << j(R"({"app": null, "ads": null})") << configJson("{}");
        // The addresses escape their slashes ("\/" is "/" in JSON): moc takes a "//" inside a raw string that
        // spans lines for a comment and then misses the test class.
        QTest::newRow("whole document") << j(R"({"config_version": 7, "polling_interval_seconds": "10",
                     "app": {"allowed_version": "1.0.3", "update_url": " https:\/\/x.example/a.apk "},
                     "ads": {"enabled": true, "banner_enabled": 1, "preroll_enabled": "yes",
                             "revive_base_url": "https:\/\/ads.example/",
                             "slots": {"home_banner": {"enabled": true, "zone_id": "11", "slot_url": "https:\/\/ads.example/h"}},
                             "preroll": {"enabled": true, "zone_id": 21, "vast_url": "https:\/\/ads.example/v"}}})")
                                        << configJson(R"({"config_version": 7, "polling_interval_seconds": 10,
                     "app": {"allowed_version": "1.0.3", "update_url": "https:\/\/x.example/a.apk"},
                     "ads": {"enabled": true, "banner_enabled": true, "preroll_enabled": true,
                             "revive_base_url": "https:\/\/ads.example/",
                             "slots": {"home_banner": {"key": "home_banner", "enabled": true, "zone_id": 11,
                                                       "height": 72, "slot_url": "https:\/\/ads.example/h"}},
                             "preroll": {"enabled": true, "zone_id": 21, "vast_url": "https:\/\/ads.example/v"}}})");
        // "Home_Banner" is dropped because of its capitals, and "sidebar" is dropped without its 5
        // being refused. A known key with null still counts as a named slot and gets the defaults,
        // height 72 among them.
        QTest::newRow("slot keys are case-sensitive; unknown keys are ignored")
            << j(R"({"ads": {"slots": {"Home_Banner": {"enabled": true}, "sidebar": 5,
                                       "player_bottom_banner": null}}})")
            << configJson(R"({"ads": {"slots": {"player_bottom_banner": {"key": "player_bottom_banner",
                     "enabled": false, "zone_id": null, "height": 72, "slot_url": null}}}})");
        QTest::newRow("slots keep the document's order")
            << j(R"({"ads": {"slots": {"player_bottom_banner": {}, "home_banner": {}}}})")
            << configJson(R"({"ads": {"slots": {
                     "player_bottom_banner": {"key": "player_bottom_banner", "enabled": false, "zone_id": null, "height": 72, "slot_url": null},
                     "home_banner": {"key": "home_banner", "enabled": false, "zone_id": null, "height": 72, "slot_url": null}}}})");
        // The text "90" and the number 90.7 both give 90: the fraction is cut off, as rounding
        // would give 91.
        QTest::newRow("heights as text and with a fraction")
            << j(R"({"ads": {"slots": {"home_banner": {"height": "90"}, "channels_list_banner": {"height": 90.7}}}})")
            << configJson(R"({"ads": {"slots": {
                     "home_banner": {"key": "home_banner", "enabled": false, "zone_id": null, "height": 90, "slot_url": null},
                     "channels_list_banner": {"key": "channels_list_banner", "enabled": false, "zone_id": null, "height": 90, "slot_url": null}}}})");
        // "TRUE" shows that letter case does not matter and 2 that a number other than 1 can mean
        // true. "on" is not among the accepted words, so it reads as false.
        QTest::newRow("boolean texts and numbers")
            << j(R"({"ads": {"enabled": "TRUE", "banner_enabled": "on", "preroll_enabled": 2}})")
            << configJson(R"({"ads": {"enabled": true, "banner_enabled": false, "preroll_enabled": true}})");
        // Two blanks and an empty text are both written back as null, whereas the number 3 becomes
        // the text "3".
        QTest::newRow("blank versions are none, numbers become text")
            << j(R"({"app": {"allowed_version": "  ", "update_url": ""}, "ads": {"revive_base_url": 3}})")
            << configJson(R"({"ads": {"revive_base_url": "3"}})");
        QTest::newRow("a number as the allowed version")
            << j(R"({"app": {"allowed_version": 2}})") << configJson(R"({"app": {"allowed_version": "2"}})");
        // Here the wrong type is no error: "seven" gives version 0, the list gives 300 seconds and
        // the object gives false.
        QTest::newRow("unusable scalars take their defaults")
            << j(R"({"config_version": "seven", "polling_interval_seconds": [], "ads": {"enabled": {}}})")
            << configJson("{}");
    }
    void readsLeniently()
    {
        QFETCH(Json, document);
        QFETCH(Json, written);

        const ReviveAdsConfig config = ReviveAdsConfig::fromJson(document);
        // Compares the dumped texts, so a difference in how a value is written, such as 90 against
        // "90", fails the row.
        QCOMPARE(config.toJson().dump(), written.dump());
        // Writing must lose nothing: reading the written document again has to give an equal
        // configuration, even after trimming and conversion have changed the input.
        QVERIFY(ReviveAdsConfig::fromJson(config.toJson()) == config);
    }

    void refusesSectionsThatAreNoObjects_data()
    {
        QTest::addColumn<Json>("document");
        QTest::newRow("ads list") << j(R"({"ads": []})");
        QTest::newRow("app text") << j(R"({"app": "1.0.2"})");
        // Inside "slots" the container itself must be an object; only then are its unknown keys
        // passed over.
        QTest::newRow("slots list") << j(R"({"ads": {"slots": [1]}})");
        QTest::newRow("preroll number") << j(R"({"ads": {"preroll": 1}})");
        // Unlike the ignored "sidebar": 5 above, a known slot key makes the value's type count.
        QTest::newRow("known slot as text") << j(R"({"ads": {"slots": {"home_banner": "on"}}})");
    }
    void refusesSectionsThatAreNoObjects()
    {
        QFETCH(Json, document);
        try {
            (void)ReviveAdsConfig::fromJson(document);
            QFAIL("the document was read");
        } catch (const JsonFormatError &error) {
            // The same message is expected whichever section has the wrong type. Another exception
            // type is not caught here, so it cannot pass for a refusal.
            QCOMPARE(error.message(), QStringLiteral("Expected a JSON object response."));
        }
    }

    void findsOnlyTheSlotsTheDocumentNames()
    {
        const auto config = ReviveAdsConfig::fromJson(j(R"({"ads": {"slots": {"home_banner": {"zone_id": 4}}}})"));
        // A slot the document leaves out must be reported as missing, not as a slot filled with
        // defaults. The home banner is found although the document never enables it.
        QVERIFY(!config.slot(ReviveAdSlot::playerBottomBanner));
        QCOMPARE(config.slot(ReviveAdSlot::homeBanner)->zoneId, std::optional<qint64>(4));
    }
};

QTEST_GUILESS_MAIN(TestReviveConfigModel)
#include "tst_revive_config_model.moc"
