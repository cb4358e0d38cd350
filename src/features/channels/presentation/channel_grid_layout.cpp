#include "channel_grid_layout.h"

namespace kestrel {

namespace {

ChannelGridMetrics metricsFor(double width, bool tv, bool skeleton)
{
    if (tv) {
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

ChannelGridMetrics channelGridMetrics(double width, bool tv)
{
    return metricsFor(width, tv, false);
}

ChannelGridMetrics channelGridSkeletonMetrics(double width, bool tv)
{
    return metricsFor(width, tv, true);
}

ChannelGridLayout::ChannelGridLayout(QObject *parent) : QObject(parent), _metrics(metricsFor(0, false, false)) {}

void ChannelGridLayout::setAvailableWidth(double width)
{
    if (width == _availableWidth)
        return;
    _availableWidth = width;
    update();
}

void ChannelGridLayout::setTv(bool tv)
{
    if (tv == _tv)
        return;
    _tv = tv;
    update();
}

void ChannelGridLayout::setSkeleton(bool skeleton)
{
    if (skeleton == _skeleton)
        return;
    _skeleton = skeleton;
    update();
}

void ChannelGridLayout::update()
{
    _metrics = metricsFor(_availableWidth, _tv, _skeleton);
    emit changed();
}

} // namespace kestrel
