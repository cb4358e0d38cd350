/*
 * Keeps a grid's metrics in step with its width and TV mode, announcing every property through one
 * signal.
 */
#include "card_grid_layout.h"

namespace kestrel {

// The first metrics are passed in because a base constructor cannot reach the derived class's
// metricsFor().
CardGridLayout::CardGridLayout(CardGridMetrics metrics, QObject *parent) : QObject(parent), _metrics(metrics) {}

void CardGridLayout::setAvailableWidth(double width)
{
    // Writing the same width again causes no signal, which spares bindings a needless pass.
    if (width == _availableWidth)
        return;
    _availableWidth = width;
    update();
}

void CardGridLayout::setTv(bool tv)
{
    if (tv == _tv)
        return;
    _tv = tv;
    update();
}

void CardGridLayout::update()
{
    _metrics = metricsFor(_availableWidth, _tv);
    emit changed();
}

} // namespace kestrel
