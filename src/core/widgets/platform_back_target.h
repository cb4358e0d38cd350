#pragma once

class QQuickItem;

namespace kestrel {

// A part of a page that takes the platform's back requests (Alt+Left, the mouse's back button, a phone's
// back) for that page: the TV page frame, the player. Targets register while they exist; the window sends a
// request to the target inside the page on top (UI thread only).
class PlatformBackTarget
{
public:
    PlatformBackTarget();
    virtual ~PlatformBackTarget();
    PlatformBackTarget(const PlatformBackTarget &) = delete;
    PlatformBackTarget &operator=(const PlatformBackTarget &) = delete;

    // The item the target guards; null when it has none (yet or any more).
    [[nodiscard]] virtual QQuickItem *backFrame() const = 0;
    // A platform back request for the page on top, not yet through the back-press gate.
    virtual void platformBackRequested() = 0;

    // The target inside page, or null.
    [[nodiscard]] static PlatformBackTarget *inside(const QQuickItem *page);
};

} // namespace kestrel
