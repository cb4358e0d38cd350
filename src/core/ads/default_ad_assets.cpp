/*
 * Holds the fixed slide tables of the built-in ads and the address they lead to. AdCarousel takes
 * a table and passes it through ordered to get its own list for a language, while QML calls
 * launchTarget on the singleton. The tables and the address are shared and constant; the launcher
 * is the one thing an instance holds.
 */
#include "default_ad_assets.h"

#include "core/platform/url_launcher.h"
#include "core/state/provider_scope.h"

#include <QQmlEngine>

#include <algorithm>
#include <array>

namespace kestrel {

namespace {

// The row order matters: ordered keeps it as a cycle, so moving a row changes what follows each
// language's slide.
const std::array<AdSlideAsset, 3> bannerTable{{
    {AppLanguage::en, QStringLiteral("assets/images/banner EN.png"), QString()},
    {AppLanguage::fr, QStringLiteral("assets/images/banner FR.png"), QString()},
    {AppLanguage::ar, QStringLiteral("assets/images/banner AR.png"), QString()},
}};

const std::array<AdSlideAsset, 3> posterTable{{
    {AppLanguage::en, QStringLiteral("assets/images/ads-en.png"), QStringLiteral("EN")},
    {AppLanguage::fr, QStringLiteral("assets/images/ads-fr.png"), QStringLiteral("FR")},
    {AppLanguage::ar, QStringLiteral("assets/images/ads-ar.png"), QStringLiteral("AR")},
}};

} // namespace

DefaultAdAssets::DefaultAdAssets(std::shared_ptr<UrlLauncher> launcher, QObject *parent)
    : QObject(parent), _launcher(std::move(launcher))
{}

DefaultAdAssets *DefaultAdAssets::create(QQmlEngine *engine, QJSEngine *)
{
    return new DefaultAdAssets(provider_scope::containerFor(engine).read(urlLauncherProvider));
}

const QUrl &DefaultAdAssets::targetUrl()
{
    // Parsed once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const QUrl url(QStringLiteral(KESTREL_DEFAULT_AD_TARGET_URL), QUrl::StrictMode);
    return url;
}

std::span<const AdSlideAsset> DefaultAdAssets::bannerSlides()
{
    return bannerTable;
}

std::span<const AdSlideAsset> DefaultAdAssets::posterSlides()
{
    return posterTable;
}

std::vector<AdSlideAsset> DefaultAdAssets::ordered(std::span<const AdSlideAsset> slides, AppLanguage language)
{
    std::vector<AdSlideAsset> result(slides.begin(), slides.end());
    const auto first = std::find_if(result.begin(), result.end(),
                                    [language](const auto &slide) { return slide.language == language; });
    // Rotating keeps the cycle. For Arabic, swapping the first and the matching slide would give
    // ar, fr, en instead of ar, en, fr.
    if (first != result.end())
        std::rotate(result.begin(), first, result.end());
    return result;
}

void DefaultAdAssets::launchTarget() const
{
    (void)_launcher->openExternally(targetUrl());
}

} // namespace kestrel
