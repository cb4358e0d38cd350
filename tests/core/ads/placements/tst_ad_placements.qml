pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Kestrel.Ads
import Kestrel.Storage
import Kestrel.AdsTest

// The placements live on a visible stage: the test case itself is not shown.
Item {
    id: stage
    width: 640
    height: 480

    // Ads and banners on, the home banner enabled completely; the other slots as given.
    function config(version: int, homeSlotUrl: string, extra: string): string {
        return `{"config_version": ${version}, "ads": {"enabled": true, "banner_enabled": true, "slots": {
            "home_banner": {"enabled": true, "zone_id": 11, "height": 90, "slot_url": "${homeSlotUrl}"}${extra}}}}`;
    }

    Component {
        id: slotBanner
        SlotBannerAd {
            width: stage.width
            insets { left: 16; top: 10; right: 16; bottom: 4 }
            maxWidth: 560
        }
    }

    Component {
        id: reviveBanner
        ReviveBannerWidget {
            width: stage.width
            insets { left: 12; right: 12; bottom: 8 }
        }
    }

    Component {
        id: defaultBanner
        DefaultBannerAd {
            width: stage.width
            maxWidth: 560
        }
    }

    Component {
        id: defaultPoster
        DefaultPosterAd {
            width: stage.width
            maxWidth: 320
            cornerRadius: 24
        }
    }

    // Arabic mirrors the whole layout.
    Component {
        id: mirrored
        Item {
            width: stage.width
            height: stage.height
            LayoutMirroring.enabled: true
            LayoutMirroring.childrenInherit: true
        }
    }

    TestCase {
        name: "AdPlacements"
        when: windowShown

        function init(): void {
            Fixture.setConfig("");
            Fixture.selectTv(false);
            AppSettings.language = Languages.AppLanguage.en;
        }

        function create(component: Component, properties: var): Item {
            const item = createTemporaryObject(component, stage, properties);
            verify(item);
            return item;
        }

        function test_defaultBannerUnlessTheSlotIsEnabled_data() {
            const slots = `, "channels_list_banner": {"enabled": true, "zone_id": 12, "slot_url": "https://ads.example/c"},
                "player_bottom_banner": {"enabled": true, "zone_id": 13, "slot_url": "https://ads.example/p"}`;
            const all = stage.config(3, "https://ads.example/h", slots);
            return [
                { tag: "no configuration", document: "", revive: false },
                { tag: "ads on, banners off", document: all.replace('"banner_enabled": true', '"banner_enabled": false'), revive: false },
                { tag: "ads off", document: all.replace('"enabled": true, "banner', '"enabled": false, "banner'), revive: false },
                { tag: "all enabled", document: all, revive: true }
            ];
        }

        // Every banner place shows the built-in banner and the player shows nothing, until the server
        // enables the slot; then each shows its ad page.
        function test_defaultBannerUnlessTheSlotIsEnabled(data): void {
            Fixture.setConfig(data.document);
            for (const slot of [AdSlots.ReviveAdSlot.homeBanner, AdSlots.ReviveAdSlot.channelsListBanner]) {
                const banner = create(slotBanner, { slot: slot });
                compare(findChild(banner, "defaultBannerFrame") !== null, !data.revive);
                compare(findChild(banner, "slotViewStub") !== null, data.revive);
            }
            const player = create(reviveBanner, { slot: AdSlots.ReviveAdSlot.playerBottomBanner });
            compare(player.pageView !== null, data.revive);
            compare(player.implicitHeight, data.revive ? 72 + 8 : 0); // the slot's default height
        }

        // The built-in banner and the player's widget follow later configurations too.
        function test_followsConfigurationChanges(): void {
            const banner = create(slotBanner, { slot: AdSlots.ReviveAdSlot.homeBanner });
            const player = create(reviveBanner, { slot: AdSlots.ReviveAdSlot.homeBanner });
            verify(findChild(banner, "defaultBannerFrame"));
            Fixture.setConfig(stage.config(1, "https://ads.example/h", ""));
            tryVerify(() => findChild(banner, "defaultBannerFrame") === null);
            verify(findChild(banner, "slotViewStub"));
            tryCompare(banner, "implicitHeight", 10 + 90 + 4);
            Fixture.setConfig(stage.config(2, "https://ads.example/h", "").replace('"zone_id": 11', '"zone_id": null'));
            tryVerify(() => findChild(banner, "defaultBannerFrame") !== null);
            compare(player.pageView, null);
            compare(player.implicitHeight, 0);
        }

        function test_pageAddressCarriesOnlyTheVersion(): void {
            Fixture.setConfig(stage.config(7, "https://ads.example/slots/home.html?zone=11&v=2#top", ""));
            const banner = create(reviveBanner, { slot: AdSlots.ReviveAdSlot.homeBanner });
            const view = banner.pageView;
            verify(view);
            compare(view.slotUri.toString(), "https://ads.example/slots/home.html?v=7#top");
            compare(view.key, "home_banner:7");
            compare(view.height, 90);
            compare(view.width, stage.width - 24);
            compare(banner.implicitHeight, 90 + 8);
        }

        function test_unparsableAddressShowsNothing(): void {
            Fixture.setConfig(stage.config(7, "http://[::1/slot", ""));
            const banner = create(slotBanner, { slot: AdSlots.ReviveAdSlot.homeBanner });
            compare(findChild(banner, "defaultBannerFrame"), null);
            compare(findChild(banner, "slotViewStub"), null);
            compare(banner.implicitHeight, 0);
        }

        // A new configuration version makes a new view (the page reloads); the same version keeps it.
        function test_newVersionReplacesTheView(): void {
            Fixture.setConfig(stage.config(7, "https://ads.example/h", ""));
            const banner = create(reviveBanner, { slot: AdSlots.ReviveAdSlot.homeBanner });
            const first = banner.pageView;
            Fixture.setConfig(stage.config(7, "https://ads.example/h", ""));
            verify(banner.pageView === first);
            Fixture.setConfig(stage.config(8, "https://ads.example/h", ""));
            verify(banner.pageView !== first);
            compare(banner.pageView.key, "home_banner:8");
            compare(banner.pageView.slotUri.toString(), "https://ads.example/h?v=8");
        }

        function test_picturesOfEveryLanguage_data() {
            return [
                { tag: "en", language: Languages.AppLanguage.en, banner: "banner EN.png", poster: "ads-en.png" },
                { tag: "fr", language: Languages.AppLanguage.fr, banner: "banner FR.png", poster: "ads-fr.png" },
                { tag: "ar", language: Languages.AppLanguage.ar, banner: "banner AR.png", poster: "ads-ar.png" }
            ];
        }

        // The interface language's pictures come first, and they are in the module's resources.
        function test_picturesOfEveryLanguage(data): void {
            AppSettings.language = data.language;
            const banner = findChild(create(defaultBanner, {}), "defaultBannerCarousel").currentSlide;
            const poster = findChild(create(defaultPoster, {}), "defaultPosterCarousel").currentSlide;
            compare(banner.assetPath, "assets/images/" + data.banner);
            compare(poster.assetPath, "assets/images/" + data.poster);
            tryCompare(banner, "status", Image.Ready);
            tryCompare(poster, "status", Image.Ready);
            compare(banner.sourceSize, Qt.size(1200, 300));
            compare(poster.sourceSize, Qt.size(800, 800));
        }

        // English order: EN, FR, AR. After 3 s the French poster shows with its badge and the second
        // segment lit.
        function test_posterBadgeAndProgress(): void {
            const poster = create(defaultPoster, {});
            const badge = findChild(poster, "posterAdBadge");
            compare(badge.label, "EN");
            verify(findChild(poster, "progressSegment0").active);
            Fixture.advance(3000);
            compare(badge.label, "FR");
            compare(findChild(poster, "defaultPosterCarousel").currentSlide.assetPath, "assets/images/ads-fr.png");
            verify(!findChild(poster, "progressSegment0").active);
            verify(findChild(poster, "progressSegment1").active);
            verify(!findChild(poster, "progressSegment2").active);
        }

        // The poster's square follows the width limit; the badge and progress bar sit 14 from its edges.
        function test_posterLayout(): void {
            const poster = create(defaultPoster, {});
            const frame = findChild(poster, "defaultPosterFrame");
            compare(frame.width, 320);
            compare(frame.height, 320);
            compare(frame.x, (stage.width - 320) / 2);
            const badge = findChild(poster, "posterAdBadge");
            compare(badge.mapToItem(frame, 0, 0).y, 14);
            compare(badge.mapToItem(frame, badge.width, 0).x, 320 - 14);
            const progress = findChild(poster, "posterAdProgress");
            compare(progress.mapToItem(frame, 0, 0).x, 14);
            compare(progress.mapToItem(frame, 0, progress.height).y, 320 - 14);
        }

        // Right to left, the badge goes to the top left corner and the progress runs from the right.
        function test_posterMirrored(): void {
            const parent = create(mirrored, {});
            const poster = createTemporaryObject(defaultPoster, parent);
            const frame = findChild(poster, "defaultPosterFrame");
            const badge = findChild(poster, "posterAdBadge");
            compare(badge.mapToItem(frame, 0, 0).x, 14);
            const first = findChild(poster, "progressSegment0");
            const last = findChild(poster, "progressSegment2");
            tryVerify(() => first.mapToItem(frame, 0, 0).x > last.mapToItem(frame, 0, 0).x);
        }

        function test_tapOpensTheTarget(): void {
            const banner = create(defaultBanner, {});
            const frame = findChild(banner, "defaultBannerFrame");
            const before = Fixture.launched().length;
            mouseClick(frame);
            compare(Fixture.launched().slice(before), ["https://www.kestrel-tv.example/"]);
        }

        function test_selectOnTvOpensTheTarget_data() {
            return [
                { tag: "select", key: Qt.Key_Select },
                { tag: "enter", key: Qt.Key_Enter },
                { tag: "return", key: Qt.Key_Return }
            ];
        }

        function test_selectOnTvOpensTheTarget(data): void {
            Fixture.selectTv(true);
            const poster = create(defaultPoster, {});
            const frame = findChild(poster, "defaultPosterFrame");
            frame.forceActiveFocus();
            verify(frame.activeFocus);
            const before = Fixture.launched().length;
            keyClick(data.key);
            compare(Fixture.launched().slice(before), ["https://www.kestrel-tv.example/"]);
        }
    }
}
