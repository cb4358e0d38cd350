#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrel {

// How a channel grid is laid out for the width available to it (outer margins included).
struct ChannelGridMetrics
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

    friend bool operator==(const ChannelGridMetrics &, const ChannelGridMetrics &) = default;
};

// The grid of cards: the phone steps from 2 to 6 columns as the width grows, TV always has 5 and grows its
// gap and card height ratio instead.
[[nodiscard]] ChannelGridMetrics channelGridMetrics(double width, bool tv);
// The loading placeholder: the same as the grid, except that the phone stops at 5 columns.
[[nodiscard]] ChannelGridMetrics channelGridSkeletonMetrics(double width, bool tv);

// The metrics for QML: set width, tv and (for the placeholder) skeleton; read the rest.
class ChannelGridLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY changed FINAL)
    Q_PROPERTY(bool tv READ tv WRITE setTv NOTIFY changed FINAL)
    Q_PROPERTY(bool skeleton READ skeleton WRITE setSkeleton NOTIFY changed FINAL)
    Q_PROPERTY(int columns READ columns NOTIFY changed FINAL)
    Q_PROPERTY(double gap READ gap NOTIFY changed FINAL)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY changed FINAL)
    Q_PROPERTY(double leftMargin READ leftMargin NOTIFY changed FINAL)
    Q_PROPERTY(double rightMargin READ rightMargin NOTIFY changed FINAL)
    Q_PROPERTY(double topMargin READ topMargin NOTIFY changed FINAL)
    Q_PROPERTY(double bottomMargin READ bottomMargin NOTIFY changed FINAL)

public:
    explicit ChannelGridLayout(QObject *parent = nullptr);

    [[nodiscard]] double availableWidth() const { return _availableWidth; }
    void setAvailableWidth(double width);
    [[nodiscard]] bool tv() const { return _tv; }
    void setTv(bool tv);
    [[nodiscard]] bool skeleton() const { return _skeleton; }
    void setSkeleton(bool skeleton);

    [[nodiscard]] int columns() const { return _metrics.columns; }
    [[nodiscard]] double gap() const { return _metrics.gap; }
    [[nodiscard]] double aspectRatio() const { return _metrics.aspectRatio; }
    [[nodiscard]] double leftMargin() const { return _metrics.leftMargin; }
    [[nodiscard]] double rightMargin() const { return _metrics.rightMargin; }
    [[nodiscard]] double topMargin() const { return _metrics.topMargin; }
    [[nodiscard]] double bottomMargin() const { return _metrics.bottomMargin; }

signals:
    void changed();

private:
    void update();

    double _availableWidth = 0;
    bool _tv = false;
    bool _skeleton = false;
    ChannelGridMetrics _metrics;
};

} // namespace kestrel
