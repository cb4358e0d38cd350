/*
 * Keeps a list of live targets, which constructors and destructors maintain, and searches it for
 * one whose frame lies in a given page.
 */
#include "platform_back_target.h"

#include <QQuickItem>

#include <algorithm>
#include <vector>

namespace kestrel {

namespace {

// Every target alive, in the order they came (UI thread only).
std::vector<PlatformBackTarget *> &liveTargets()
{
    static std::vector<PlatformBackTarget *> targets;
    return targets;
}

} // namespace

PlatformBackTarget::PlatformBackTarget()
{
    liveTargets().push_back(this);
}

PlatformBackTarget::~PlatformBackTarget()
{
    std::erase(liveTargets(), this);
}

PlatformBackTarget *PlatformBackTarget::inside(const QQuickItem *page)
{
    if (!page)
        return nullptr;
    const auto &targets = liveTargets();
    // The earliest registered match wins, and targets without a frame are skipped. The page is
    // compared separately because an item is not its own ancestor.
    const auto found = std::ranges::find_if(targets, [page](const PlatformBackTarget *target) {
        const QQuickItem *const frame = target->backFrame();
        return frame && (frame == page || page->isAncestorOf(frame));
    });
    return found != targets.end() ? *found : nullptr;
}

} // namespace kestrel
