/*
 * Checks the ad carousel on a fake clock: which slide comes first for a language, when the next
 * one appears, and which one stays when the list or language changes. carousel() builds a provider
 * container whose language provider reads _language, then starts a carousel on it; the tests
 * advance the clock and compare index and picture. switchLanguage() changes that field while the
 * carousel runs. init() and cleanup() restore the language and drop both objects between tests.
 */
#include "core/ads/ad_carousel.h"
#include "core/storage/app_language_controller.h"
#include "support/fake_clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;

// A carousel on a fake clock whose interface language the test sets.
class TestAdCarousel : public QObject
{
    Q_OBJECT

    testing::FakeClock _clock;
    AppLanguage _language = AppLanguage::en;
    std::unique_ptr<ProviderContainer> _container;
    std::unique_ptr<AdCarousel> _carousel;

    AdCarousel &carousel(AdCarousel::Kind kind = AdCarousel::Kind::Banner)
    {
        // The override reads _language through this whenever the provider is evaluated, so a later
        // change needs only an invalidation.
        _container = std::make_unique<ProviderContainer>(
            std::vector{resolvedAppLanguageProvider.overrideWith([this](const Ref &) { return _language; })}, _clock);
        _carousel = std::make_unique<AdCarousel>();
        _carousel->setKind(kind);
        _carousel->start(*_container);
        return *_carousel;
    }

    void switchLanguage(AppLanguage language)
    {
        // The field is set first, because the provider reads it when it is evaluated again after
        // the invalidation.
        _language = language;
        _container->invalidate(resolvedAppLanguageProvider);
    }

    static QStringList paths(const std::vector<AdSlideAsset> &slides)
    {
        QStringList result;
        for (const AdSlideAsset &slide : slides)
            result.append(slide.assetPath);
        return result;
    }

private slots:
    // One test object serves all the test functions, so a language switched in one would carry
    // into the next.
    void init() { _language = AppLanguage::en; }
    void cleanup()
    {
        // The carousel goes first, as it was started on the container.
        _carousel.reset();
        _container.reset();
    }

    // The expected order is a rotation of EN, FR, AR, not the chosen language moved to the front:
    // French gives FR, AR, EN rather than FR, EN, AR.
    void slidesStartWithTheLanguage_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QStringList>("banners");
        QTest::addColumn<QStringList>("badges");

        QTest::newRow("en") << AppLanguage::en
                            << QStringList{"assets/images/banner EN.png", "assets/images/banner FR.png",
                                           "assets/images/banner AR.png"}
                            << QStringList{"EN", "FR", "AR"};
        QTest::newRow("fr") << AppLanguage::fr
                            << QStringList{"assets/images/banner FR.png", "assets/images/banner AR.png",
                                           "assets/images/banner EN.png"}
                            << QStringList{"FR", "AR", "EN"};
        QTest::newRow("ar") << AppLanguage::ar
                            << QStringList{"assets/images/banner AR.png", "assets/images/banner EN.png",
                                           "assets/images/banner FR.png"}
                            << QStringList{"AR", "EN", "FR"};
    }

    void slidesStartWithTheLanguage()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QStringList, banners);
        QFETCH(QStringList, badges);
        QCOMPARE(paths(DefaultAdAssets::ordered(DefaultAdAssets::bannerSlides(), language)), banners);
        QStringList shownBadges;
        for (const AdSlideAsset &slide : DefaultAdAssets::ordered(DefaultAdAssets::posterSlides(), language))
            shownBadges.append(slide.badgeLabel);
        QCOMPARE(shownBadges, badges);
    }

    void rotatesEveryThreeSecondsWhileOnScreen()
    {
        AdCarousel &ads = carousel(AdCarousel::Kind::Poster);
        QCOMPARE(ads.count(), 3);
        QCOMPARE(ads.badgeLabel(), QStringLiteral("EN"));
        _clock.advance(2999ms);
        QCOMPARE(ads.currentIndex(), 0);
        _clock.advance(1ms);
        QCOMPARE(ads.currentIndex(), 1);
        QCOMPARE(ads.assetPath(), QStringLiteral("assets/images/ads-fr.png"));
        // Two changes in 6 s: index 1 to 2, then back to 0.
        _clock.advance(6000ms);
        QCOMPARE(ads.currentIndex(), 0); // wrapped around

        ads.setActive(false);
        QCOMPARE(_clock.pendingTimers(), 0);
        _clock.advance(9000ms);
        QCOMPARE(ads.currentIndex(), 0);

        // Back on screen: a full 3 s before the next slide.
        _clock.advance(1500ms);
        // The carousel returns 10.5 s after it was paused. Had the old 3 s rhythm kept running,
        // the next change would come 1.5 s from here and the check at 2999 ms would fail.
        ads.setActive(true);
        _clock.advance(2999ms);
        QCOMPARE(ads.currentIndex(), 0);
        _clock.advance(1ms);
        QCOMPARE(ads.currentIndex(), 1);
    }

    void singleOrNoSlideDoesNotRotate()
    {
        AdCarousel &ads = carousel();
        QSignalSpy changes(&ads, &AdCarousel::slideChanged);
        ads.setSlides({DefaultAdAssets::bannerSlides()[2]});
        QCOMPARE(_clock.pendingTimers(), 0);
        _clock.advance(10s);
        QCOMPARE(ads.currentIndex(), 0);
        QCOMPARE(ads.assetPath(), QStringLiteral("assets/images/banner AR.png"));
        // The one signal comes from replacing the list; the 10 s, enough for three changes, add
        // none.
        QCOMPARE(changes.count(), 1);

        ads.setSlides({});
        QCOMPARE(_clock.pendingTimers(), 0);
        QCOMPARE(ads.count(), 0);
        QCOMPARE(ads.currentIndex(), 0);
        QCOMPARE(ads.assetPath(), QString());
    }

    // English shows EN, FR, AR; after 3 s the French banner is on screen. Switching to French keeps it
    // there, first in the new order FR, AR, EN, and the next change comes 3 s after the switch.
    void languageChangeKeepsThePictureAndReorders()
    {
        AdCarousel &ads = carousel();
        _clock.advance(3000ms);
        QCOMPARE(ads.assetPath(), QStringLiteral("assets/images/banner FR.png"));
        _clock.advance(1500ms);
        switchLanguage(AppLanguage::fr);
        // The French banner moves from index 1 to index 0, so the index changes while the picture
        // does not.
        QCOMPARE(ads.currentIndex(), 0);
        QCOMPARE(ads.assetPath(), QStringLiteral("assets/images/banner FR.png"));
        _clock.advance(2999ms);
        QCOMPARE(ads.assetPath(), QStringLiteral("assets/images/banner FR.png"));
        _clock.advance(1ms);
        QCOMPARE(ads.assetPath(), QStringLiteral("assets/images/banner AR.png"));
        // A timer left over from before the switch would show up here as a second one.
        QCOMPARE(_clock.pendingTimers(), 1);
    }

    // A new list without the picture on screen keeps the index, brought within the new list.
    void indexAfterListChange()
    {
        AdCarousel &ads = carousel();
        _clock.advance(6000ms);
        QCOMPARE(ads.currentIndex(), 2);

        ads.setKind(AdCarousel::Kind::Poster);
        QCOMPARE(ads.currentIndex(), 2);
        QCOMPARE(ads.assetPath(), QStringLiteral("assets/images/ads-ar.png"));

        const auto banners = DefaultAdAssets::bannerSlides();
        // The poster on screen is not in this list of two, and index 2 lies past its end; the
        // index becomes 0, not the last valid 1.
        ads.setSlides({banners[0], banners[1]});
        QCOMPARE(ads.currentIndex(), 0);
        ads.setSlides({banners[1], banners[0], banners[2]});
        QCOMPARE(ads.currentIndex(), 1); // banner EN still on screen
        QCOMPARE(ads.assetPath(), QStringLiteral("assets/images/banner EN.png"));
    }
};

QTEST_GUILESS_MAIN(TestAdCarousel)
#include "tst_ad_carousel.moc"
