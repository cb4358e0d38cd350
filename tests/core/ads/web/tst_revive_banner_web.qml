import QtQuick
import QtTest
import Kestrel.Ads
import Kestrel.AdsWebTest

// The home banner's ad page, served by the test's own server, in the real web engine; and what the
// placements draw, which needs OpenGL.
Rectangle {
    id: stage
    width: 480
    height: 200
    color: "white"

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

        Component {
            id: defaultBannerComponent

            DefaultBannerAd {
                width: stage.width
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
            // The page shows, inside rounded corners.
            tryVerify(() => Qt.colorEqual(grabImage(banner).pixel(240, 45), "#0B4A63"), 10000);
            verify(!Qt.colorEqual(grabImage(banner).pixel(13, 1), "#0B4A63"));
        }

        // The picture shows through the frame's rounded clip.
        function test_builtInBannerShowsItsPicture(): void {
            const banner = createTemporaryObject(defaultBannerComponent, stage);
            const frame = findChild(banner, "defaultBannerFrame");
            tryCompare(findChild(banner, "defaultBannerCarousel").currentSlide, "status", Image.Ready);
            // The night sky at the top of the picture, far darker than the frame's own fill.
            const top = frame.mapToItem(stage, frame.width / 2, 4);
            tryVerify(() => {
                const sky = grabImage(stage).pixel(top.x, top.y);
                return Math.max(sky.r, sky.g, sky.b) < 0.08;
            }, 5000);
        }
    }
}
