import QtQuick
import QtTest
import Kestrel.Ads
import Kestrel.AdsWebTest

// The home banner's ad page, served by the test's own server, in the real web engine.
Item {
    id: stage
    width: 480
    height: 200

    TestCase {
        name: "ReviveBannerWeb"
        when: windowShown

        Component {
            id: bannerComponent

            ReviveBannerWidget {
                width: stage.width
                slot: AdSlots.ReviveAdSlot.homeBanner
                insets { left: 12; right: 12; bottom: 8 }
            }
        }

        function test_pageLoads(): void {
            const banner = createTemporaryObject(bannerComponent, stage);
            verify(banner);
            const page = banner.pageView;
            verify(page);
            compare(page.key, "home_banner:7");
            tryCompare(page, "isLoading", false, 20000);
            compare(page.hasError, false);
            compare(banner.implicitHeight, 90 + 8);
            const engineView = findChild(page, "embeddedWebEngineView");
            verify(engineView);
            compare(engineView.url.toString(), Fixture.url("ads/slots/home_banner.html?v=7"));
            compare(engineView.height, 90);
            verify(Fixture.requested().indexOf("/ads/slots/home_banner.html?v=7") >= 0);
        }
    }
}
