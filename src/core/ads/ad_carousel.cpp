/*
 * Turns a language and a kind into a slide list and moves through it on a timer. Language changes
 * after start and kind changes both go through _showSlides to setSlides, which picks the index to
 * go on from. A change of list or of activity ends in _restartRotation, so one timer at most is
 * pending.
 */
#include "ad_carousel.h"

#include "core/storage/app_language_controller.h"

#include <algorithm>

namespace kestrel {

AdCarousel::AdCarousel(QObject *parent) : ScopedObject(parent) {}

void AdCarousel::start(ProviderContainer &container)
{
    // Set before listening, since the callback may run within listen and _restartRotation starts
    // no timer without a clock.
    _clock = &container.clock();
    _subscription = container.listen(
        resolvedAppLanguageProvider,
        [this](AppLanguage language) {
            _language = language;
            _showSlides();
        },
        true);
}

void AdCarousel::setKind(Kind kind)
{
    if (kind == _kind)
        return;
    _kind = kind;
    emit kindChanged();
    // Before start there is no clock; the language callback then builds the slides with the kind
    // set by that time.
    if (_clock)
        _showSlides();
}

void AdCarousel::setActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    emit activeChanged();
    _restartRotation();
}

QString AdCarousel::assetPath() const
{
    return _slides.empty() ? QString() : _slides[currentIndex()].assetPath;
}

QString AdCarousel::badgeLabel() const
{
    return _slides.empty() ? QString() : _slides[currentIndex()].badgeLabel;
}

void AdCarousel::_showSlides()
{
    const auto table = _kind == Kind::Banner ? DefaultAdAssets::bannerSlides() : DefaultAdAssets::posterSlides();
    setSlides(DefaultAdAssets::ordered(table, _language));
}

void AdCarousel::setSlides(std::vector<AdSlideAsset> slides)
{
    int index = 0;
    if (!_slides.empty()) {
        const QString shown = _slides[currentIndex()].assetPath;
        const auto found = std::find_if(slides.begin(), slides.end(),
                                        [&shown](const AdSlideAsset &slide) { return slide.assetPath == shown; });
        // With EN, FR, AR showing EN at 0, a change to French gives FR, AR, EN and index 2.
        index = found != slides.end() ? static_cast<int>(found - slides.begin()) : _safeIndexFor(slides);
    }
    // Assigned only now, as the lookup above still needs the old index and the old list.
    _currentIndex = index;
    _slides = std::move(slides);
    _restartRotation();
    emit slideChanged();
}

void AdCarousel::_restartRotation()
{
    _rotationTimer.cancel();
    if (_active && _clock && _slides.size() > 1)
        _rotationTimer = _clock->periodic(rotationInterval, this, [this]() { _advance(); });
}

void AdCarousel::_advance()
{
    if (!_active || _slides.empty())
        return;
    _currentIndex = (currentIndex() + 1) % count();
    emit slideChanged();
}

int AdCarousel::_safeIndexFor(const std::vector<AdSlideAsset> &slides) const
{
    if (slides.empty())
        return 0;
    const int size = static_cast<int>(slides.size());
    // Wraps instead of clamping: index 2 in a list of two slides becomes 0.
    return ((_currentIndex % size) + size) % size;
}

} // namespace kestrel
