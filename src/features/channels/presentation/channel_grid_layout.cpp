/*
 * Works out the channel grid from the width, the TV flag and the skeleton flag. The two free
 * functions and the QML type all go through metricsOf, so the placeholder differs from the grid
 * only where that function tests skeleton.
 */
#include "channel_grid_layout.h"

namespace kestrel {

namespace {

CardGridMetrics metricsOf(double width, bool tv, bool skeleton)
{
    if (tv) {
        // The skeleton flag plays no part on TV. The gap and ratio have separate width steps: 1450
        // gives a gap of 10 and a ratio of 0.81.
        return {
            .columns = 5,
            .gap = width >= 1700 ? 12.0
                : width >= 1200  ? 10.0
                                 : 8.0,
            .aspectRatio = width >= 1800 ? 0.84
                : width >= 1450          ? 0.81
                : width >= 1180          ? 0.78
                                         : 0.75,
            .leftMargin = 8,
            .rightMargin = 8,
            .topMargin = 8,
            .bottomMargin = 24,
        };
    }
    // Each limit belongs to the wider step, and the widest is tested first. At 1100 the grid gets
    // 6 columns while the skeleton falls through to 5; below 1100 both agree, down to 2 under 520.
    const int columns = width >= 1100 && !skeleton ? 6 : width >= 900 ? 5 : width >= 700 ? 4 : width >= 520 ? 3 : 2;
    return {
        .columns = columns,
        .gap = 16,
        .aspectRatio = width >= 700 ? 0.82 : 0.74,
        .leftMargin = 16,
        .rightMargin = 16,
        .topMargin = 12,
        .bottomMargin = 24,
    };
}

} // namespace

CardGridMetrics channelGridMetrics(double width, bool tv)
{
    return metricsOf(width, tv, false);
}

CardGridMetrics channelGridSkeletonMetrics(double width, bool tv)
{
    return metricsOf(width, tv, true);
}

// These arguments must match the initial width, tv and _skeleton values, since metricsFor is not
// asked until an input changes.
ChannelGridLayout::ChannelGridLayout(QObject *parent) : CardGridLayout(metricsOf(0, false, false), parent) {}

void ChannelGridLayout::setSkeleton(bool skeleton)
{
    if (skeleton == _skeleton)
        return;
    _skeleton = skeleton;
    update();
    emit skeletonChanged();
}

CardGridMetrics ChannelGridLayout::metricsFor(double width, bool tv) const
{
    return metricsOf(width, tv, _skeleton);
}

} // namespace kestrel
