#pragma once

#include "core/state/property_changes.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrel {

// How a grid of cards is laid out for the width available to it (outer margins included).
struct CardGridMetrics
{
    int columns;
    // Between cards, across and down.
    double gap;
    // Card width divided by card height.
    double aspectRatio;
    double leftMargin;
    double rightMargin;
    double topMargin;
    double bottomMargin;

    friend bool operator==(const CardGridMetrics &, const CardGridMetrics &) = default;
};

// The metrics of a card grid for QML: set availableWidth and tv, read the rest. Each grid derives from it
// with its own table, and calls update() when an input of its own changes.
class CardGridLayout : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged FINAL)
    Q_PROPERTY(bool tv READ tv WRITE setTv NOTIFY tvChanged FINAL)
    Q_PROPERTY(int columns READ columns NOTIFY columnsChanged FINAL)
    Q_PROPERTY(double gap READ gap NOTIFY gapChanged FINAL)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY aspectRatioChanged FINAL)
    Q_PROPERTY(double leftMargin READ leftMargin NOTIFY leftMarginChanged FINAL)
    Q_PROPERTY(double rightMargin READ rightMargin NOTIFY rightMarginChanged FINAL)
    Q_PROPERTY(double topMargin READ topMargin NOTIFY topMarginChanged FINAL)
    Q_PROPERTY(double bottomMargin READ bottomMargin NOTIFY bottomMarginChanged FINAL)

public:
    [[nodiscard]] double availableWidth() const { return _availableWidth; }
    void setAvailableWidth(double width);
    [[nodiscard]] bool tv() const { return _tv; }
    void setTv(bool tv);

    [[nodiscard]] int columns() const { return _metrics.columns; }
    [[nodiscard]] double gap() const { return _metrics.gap; }
    [[nodiscard]] double aspectRatio() const { return _metrics.aspectRatio; }
    [[nodiscard]] double leftMargin() const { return _metrics.leftMargin; }
    [[nodiscard]] double rightMargin() const { return _metrics.rightMargin; }
    [[nodiscard]] double topMargin() const { return _metrics.topMargin; }
    [[nodiscard]] double bottomMargin() const { return _metrics.bottomMargin; }

signals:
    void availableWidthChanged();
    void tvChanged();
    void columnsChanged();
    void gapChanged();
    void aspectRatioChanged();
    void leftMarginChanged();
    void rightMarginChanged();
    void topMarginChanged();
    void bottomMarginChanged();

protected:
    // metrics: the grid's table at width 0 on the phone.
    CardGridLayout(CardGridMetrics metrics, QObject *parent);

    // The metrics of the grid for the current inputs.
    [[nodiscard]] virtual CardGridMetrics metricsFor(double width, bool tv) const = 0;
    void update();

private:
    double _availableWidth = 0;
    bool _tv = false;
    CardGridMetrics _metrics;
    PropertyChanges _metricChanges{
        *this, {"columns", "gap", "aspectRatio", "leftMargin", "rightMargin", "topMargin", "bottomMargin"}};
};

} // namespace kestrel
