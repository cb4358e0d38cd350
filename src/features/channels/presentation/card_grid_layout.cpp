/*
 * Recomputes a grid's metrics through the subclass's metricsFor when an input changes, and
 * publishes them before the input's own signal.
 */
#include "card_grid_layout.h"

namespace kestrel {

// The first metrics are passed in because a base constructor cannot call the subclass's
// metricsFor.
CardGridLayout::CardGridLayout(CardGridMetrics metrics, QObject *parent) : QObject(parent), _metrics(metrics)
{
    _metricChanges.record();
}

void CardGridLayout::setAvailableWidth(double width)
{
    if (width == _availableWidth)
        return;
    _availableWidth = width;
    update();
    emit availableWidthChanged();
}

void CardGridLayout::setTv(bool tv)
{
    if (tv == _tv)
        return;
    _tv = tv;
    update();
    emit tvChanged();
}

void CardGridLayout::update()
{
    _metrics = metricsFor(_availableWidth, _tv);
    _metricChanges.publish();
}

} // namespace kestrel
