/*
 * Gives Qt Test a readable text for CardGridMetrics. Qt Test finds it by argument-dependent
 * lookup, so it has to stay in the namespace of the type and be included where the comparison is
 * compiled.
 */
#pragma once

#include "features/channels/presentation/card_grid_layout.h"

#include <QTest>

namespace kestrel {

// How QCOMPARE prints a card grid's metrics when they differ.
inline char *toString(const CardGridMetrics &metrics)
{
    // The margins print as left, right, top, bottom. The returned array is allocated here and
    // freed by the caller.
    return QTest::toString(QStringLiteral("columns %1, gap %2, aspect %3, margins %4 %5 %6 %7")
                               .arg(metrics.columns)
                               .arg(metrics.gap)
                               .arg(metrics.aspectRatio)
                               .arg(metrics.leftMargin)
                               .arg(metrics.rightMargin)
                               .arg(metrics.topMargin)
                               .arg(metrics.bottomMargin));
}

} // namespace kestrel
