/*
 * Checks two decisions as data tables: whether a banner slot is shown under a configuration, and
 * which page address is made from a slot's slot_url. Most rows of the first table take one fully
 * enabled configuration and spoil a single setting through a JSON patch, so a hidden banner can be
 * put down to that setting. The second table passes addresses to reviveSlotPageUrl() with
 * configuration version 7.
 */
#include "core/ads/ad_visibility_rules.h"
#include "core/ads/revive_banner_state.h"

#include <QTest>

#include <cmath>

using namespace kestrel;

// Lets the optional travel through a data column as a Qt meta type. The macro specialises a Qt
// template, so it stands outside the namespaces and names the type in full.
Q_DECLARE_METATYPE(std::optional<kestrel::ReviveAdsConfig>)

namespace {

// A configuration that enables the home banner completely, with the given JSON merge patch applied (a null
// in the patch removes the key).
std::optional<ReviveAdsConfig> config(const char *patch)
{
    // home_banner is the sole slot here; the "slot missing" row relies on that when it asks for
    // another one.
    Json json = Json::parse(R"({"config_version": 7, "ads": {"enabled": true, "banner_enabled": true, "slots": {
        "home_banner": {"enabled": true, "zone_id": 11, "height": 90, "slot_url": "https://ads.example/home"}}}})");
    // A merge patch goes into nested objects, so {"ads": {"enabled": false}} changes that one key
    // and keeps the slots, and {} changes nothing.
    json.merge_patch(Json::parse(patch));
    return ReviveAdsConfig::fromJson(json);
}

} // namespace

class TestAdVisibilityRules : public QObject
{
    Q_OBJECT

private slots:
    void shouldShowBanner_data()
    {
        QTest::addColumn<std::optional<ReviveAdsConfig>>("config");
        QTest::addColumn<ReviveAdSlot>("slot");
        QTest::addColumn<bool>("shown");

        const auto home = ReviveAdSlot::homeBanner;
        QTest::newRow("all good") << config("{}") << home << true;
        QTest::newRow("no configuration") << std::optional<ReviveAdsConfig>() << home << false;
        QTest::newRow("ads off") << config(R"({"ads": {"enabled": false}})") << home << false;
        QTest::newRow("banners off") << config(R"({"ads": {"banner_enabled": false}})") << home << false;
        QTest::newRow("slot missing") << config("{}") << ReviveAdSlot::channelsListBanner << false;
        QTest::newRow("slot disabled") << config(R"({"ads": {"slots": {"home_banner": {"enabled": false}}}})") << home
                                       << false;
        // The null removes zone_id from the document before it is read, so this row covers a
        // missing key; the slot_url row below works the same way.
        QTest::newRow("zone id null") << config(R"({"ads": {"slots": {"home_banner": {"zone_id": null}}}})") << home
                                      << false;
        QTest::newRow("no slot_url") << config(R"({"ads": {"slots": {"home_banner": {"slot_url": null}}}})") << home
                                     << false;
        QTest::newRow("height 0") << config(R"({"ads": {"slots": {"home_banner": {"height": 0}}}})") << home << false;
        // Fields in declaration order (the field of the slot list shares its name with a Qt keyword).
        const ReviveSlotConfig unmeasured{home, true, 11, std::nan(""), QStringLiteral("https://ads.example/home")};
        // JSON has no way to write NaN, so this configuration is built directly. Comparisons such
        // as height <= 0 are false for NaN and would let it through.
        QTest::newRow("height not a number")
            << std::optional(ReviveAdsConfig{7, 300, {}, {}, true, true, false, {}, {unmeasured}, {}}) << home << false;
    }

    void shouldShowBanner()
    {
        QFETCH(std::optional<ReviveAdsConfig>, config);
        QFETCH(ReviveAdSlot, slot);
        QFETCH(bool, shown);
        QCOMPARE(AdVisibilityRules::shouldShowBanner(config, slot), shown);
    }

    // The page address keeps everything of slot_url but its query, which becomes the configuration version.
    void slotPageUrl_data()
    {
        QTest::addColumn<QString>("slotUrl");
        QTest::addColumn<QString>("pageUrl");

        QTest::newRow("no query") << "https://ads.example/slots/home.html"
                                  << "https://ads.example/slots/home.html?v=7";
        // The slot's own v=1 goes with the rest of its query, so the address does not end up with
        // two versions.
        QTest::newRow("own query dropped") << "https://ads.example/slot.html?zone=3&v=1&x"
                                           << "https://ads.example/slot.html?v=7";
        QTest::newRow("fragment kept") << "https://ads.example/slot.html?a=b#top"
                                       << "https://ads.example/slot.html?v=7#top";
        // An address that cannot be parsed gives no page address, which the table writes as an
        // empty text.
        QTest::newRow("unparsable: bad host") << "http://[::1/slot"
                                              << "";
        QTest::newRow("unparsable: blank inside") << "https://ads.example/a slot"
                                                  << "";
    }

    void slotPageUrl()
    {
        QFETCH(QString, slotUrl);
        QFETCH(QString, pageUrl);
        const std::optional<QUrl> url = reviveSlotPageUrl(slotUrl, 7);
        QCOMPARE(url ? url->toString() : QString(), pageUrl);
    }
};

QTEST_GUILESS_MAIN(TestAdVisibilityRules)
#include "tst_ad_visibility_rules.moc"
