#pragma once

#include "core/storage/app_language.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <span>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace kestrel {

class UrlLauncher;

// One picture of a built-in ad carousel: the interface language it speaks, its path inside the ads module
// and, for posters, the label of its language badge.
struct AdSlideAsset
{
    AppLanguage language;
    QString assetPath;
    QString badgeLabel;

    [[nodiscard]] bool operator==(const AdSlideAsset &) const = default;
};

// The built-in ads shown where the server shows none, and where they lead when tapped.
class DefaultAdAssets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl targetUrl READ targetUrl CONSTANT FINAL)

public:
    explicit DefaultAdAssets(std::shared_ptr<UrlLauncher> launcher, QObject *parent = nullptr);
    static DefaultAdAssets *create(QQmlEngine *engine, QJSEngine *);

    // The web site a built-in ad opens: one fixed https address, set when building.
    [[nodiscard]] static const QUrl &targetUrl();

    // The 4:1 banners and the square posters, one per language, in the order en, fr, ar.
    [[nodiscard]] static std::span<const AdSlideAsset> bannerSlides();
    [[nodiscard]] static std::span<const AdSlideAsset> posterSlides();

    // The slides with the one of language first and the others after it in table order, wrapping around
    // (fr: fr, ar, en; ar: ar, en, fr). Without a slide of that language, the table order.
    [[nodiscard]] static std::vector<AdSlideAsset> ordered(std::span<const AdSlideAsset> slides, AppLanguage language);

    // Asks the URL launcher to open the target in the browser; neither waits for nor looks at the outcome.
    Q_INVOKABLE void launchTarget() const;

private:
    std::shared_ptr<UrlLauncher> _launcher;
};

} // namespace kestrel
