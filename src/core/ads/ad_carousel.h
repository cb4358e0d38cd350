#pragma once

#include "core/state/provider_container.h"
#include "core/state/scoped_object.h"
#include "default_ad_assets.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace kestrel {

// The rotation of a built-in ad carousel: its slides in the order of the interface language (that
// language's picture first), one shown at a time, the next every 3 s while the carousel is on screen and
// has more than one slide. A language change keeps the picture on screen (now at its new position) and
// starts the 3 s over.
class AdCarousel : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged FINAL)
    // Whether the carousel is on screen: it only rotates while it is.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY slideChanged FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY slideChanged FINAL)
    // The shown slide's path inside the ads module, and its badge label (posters); empty without slides.
    Q_PROPERTY(QString assetPath READ assetPath NOTIFY slideChanged FINAL)
    Q_PROPERTY(QString badgeLabel READ badgeLabel NOTIFY slideChanged FINAL)

public:
    enum class Kind { Banner, Poster };
    Q_ENUM(Kind)

    static constexpr Milliseconds rotationInterval{3000};

    explicit AdCarousel(QObject *parent = nullptr);

    // Follows the interface language of container on its clock; QML does this when the element is complete.
    void start(ProviderContainer &container) override;

    [[nodiscard]] Kind kind() const { return _kind; }
    void setKind(Kind kind);
    [[nodiscard]] bool active() const { return _active; }
    void setActive(bool active);

    [[nodiscard]] int count() const { return static_cast<int>(_slides.size()); }
    [[nodiscard]] int currentIndex() const { return _safeIndexFor(_slides); }
    [[nodiscard]] QString assetPath() const;
    [[nodiscard]] QString badgeLabel() const;

    // Rebuilds the carousel with a new slide list: the slide on screen keeps showing when the list still
    // has its picture (else the index stays, within the new list), and the 3 s count starts over.
    void setSlides(std::vector<AdSlideAsset> slides);

signals:
    void kindChanged();
    void activeChanged();
    void slideChanged();

private:
    void _showSlides();
    void _restartRotation();
    void _advance();
    // 0 for no slides, else the current index within the list.
    [[nodiscard]] int _safeIndexFor(const std::vector<AdSlideAsset> &slides) const;

    Kind _kind = Kind::Banner;
    bool _active = true;
    AppLanguage _language = AppLanguage::en;
    std::vector<AdSlideAsset> _slides;
    int _currentIndex = 0;
    Clock *_clock = nullptr;
    TimerHandle _rotationTimer;
    ProviderSubscription _subscription;
};

} // namespace kestrel
