/*
 * Holds the table of measures for the category grid as a plain function, which both the
 * constructor and the metricsFor() override use.
 */
#include "category_grid_layout.h"

namespace kestrel {

CardGridMetrics categoryGridMetrics(double width, bool tv)
{
    if (tv)
        return {.columns = 5,
                .gap = 12,
                .aspectRatio = 0.94,
                .leftMargin = 8,
                .rightMargin = 8,
                .topMargin = 8,
                .bottomMargin = 24};
    // Limits are tested from the widest down and include their own value: 900 gives 5 columns, 899
    // gives 4, and anything below 520 gives 2.
    return {
        .columns = width >= 1100 ? 6
            : width >= 900       ? 5
            : width >= 700       ? 4
            : width >= 520       ? 3
                                 : 2,
        .gap = 16,
        .aspectRatio = 0.88,
        .leftMargin = 16,
        .rightMargin = 16,
        .topMargin = 16,
        .bottomMargin = 24,
    };
}

// Starts from the phone table at width 0, which matches the base class's initial inputs.
CategoryGridLayout::CategoryGridLayout(QObject *parent) : CardGridLayout(categoryGridMetrics(0, false), parent) {}

CardGridMetrics CategoryGridLayout::metricsFor(double width, bool tv) const
{
    return categoryGridMetrics(width, tv);
}

} // namespace kestrel
