#pragma once

#include "card_grid_layout.h"

namespace kestrel {

// The grid of category cards: the phone steps from 2 to 6 columns as the width grows, TV always has 5 with
// a tighter gap and slightly wider cards.
[[nodiscard]] CardGridMetrics categoryGridMetrics(double width, bool tv);

// The base is named in full: the QML type registrar does not look it up in the namespace.
class CategoryGridLayout : public kestrel::CardGridLayout
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CategoryGridLayout(QObject *parent = nullptr);

protected:
    [[nodiscard]] CardGridMetrics metricsFor(double width, bool tv) const override;
};

} // namespace kestrel
