#pragma once

#include "card_grid_layout.h"

namespace kestrel {

// The grid of channel cards: the phone steps from 2 to 6 columns as the width grows, TV always has 5 and
// grows its gap and card height ratio instead.
[[nodiscard]] CardGridMetrics channelGridMetrics(double width, bool tv);
// The loading placeholder: the same as the grid, except that the phone stops at 5 columns.
[[nodiscard]] CardGridMetrics channelGridSkeletonMetrics(double width, bool tv);

// The channel grid's metrics for QML; skeleton asks for the placeholder's.
// The base is named in full: the QML type registrar does not look it up in the namespace.
class ChannelGridLayout : public kestrel::CardGridLayout
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool skeleton READ skeleton WRITE setSkeleton NOTIFY skeletonChanged FINAL)

public:
    explicit ChannelGridLayout(QObject *parent = nullptr);

    [[nodiscard]] bool skeleton() const { return _skeleton; }
    void setSkeleton(bool skeleton);

signals:
    void skeletonChanged();

protected:
    [[nodiscard]] CardGridMetrics metricsFor(double width, bool tv) const override;

private:
    bool _skeleton = false;
};

} // namespace kestrel
