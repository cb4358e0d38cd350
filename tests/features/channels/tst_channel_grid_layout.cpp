/*
 * Checks the channel card grid at the widths where its layout changes, for phone and for TV. Two
 * tables feed the free functions channelGridMetrics and channelGridSkeletonMetrics, with rows on
 * both sides of most breakpoints. A last test drives the same numbers through ChannelGridLayout,
 * whose setters report changes by signals.
 */
#include "features/channels/presentation/channel_grid_layout.h"
#include "support/card_grid_metrics_text.h"

#include <QSignalSpy>
#include <QTest>

using namespace kestrel;

class TestChannelGridLayout : public QObject
{
    Q_OBJECT

private slots:
    void phone_data();
    void phone();
    void tv_data();
    void tv();
    void qmlElementFollowsItsInputs();
};

// A breakpoint belongs to the wider layout: 519.9 still gives 2 columns and 520 gives 3. The
// aspect ratio changes at 700 only, and from 1100 on the grid has 6 columns while the skeleton
// stays at 5.
void TestChannelGridLayout::phone_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("skeletonColumns");
    QTest::addColumn<double>("aspectRatio");

    QTest::newRow("0") << 0.0 << 2 << 2 << 0.74;
    QTest::newRow("519.9") << 519.9 << 2 << 2 << 0.74;
    QTest::newRow("520") << 520.0 << 3 << 3 << 0.74;
    QTest::newRow("699") << 699.0 << 3 << 3 << 0.74;
    QTest::newRow("700") << 700.0 << 4 << 4 << 0.82;
    QTest::newRow("899") << 899.0 << 4 << 4 << 0.82;
    QTest::newRow("900") << 900.0 << 5 << 5 << 0.82;
    QTest::newRow("1099") << 1099.0 << 5 << 5 << 0.82;
    QTest::newRow("1100") << 1100.0 << 6 << 5 << 0.82;
    QTest::newRow("3840") << 3840.0 << 6 << 5 << 0.82;
}

void TestChannelGridLayout::phone()
{
    QFETCH(double, width);
    QFETCH(int, columns);
    QFETCH(int, skeletonColumns);
    QFETCH(double, aspectRatio);

    const CardGridMetrics grid = channelGridMetrics(width, false);
    QCOMPARE(grid, (CardGridMetrics{columns, 16, aspectRatio, 16, 16, 12, 24}));
    // The skeleton may differ from the grid in its column count alone, so gap, ratio and margins
    // are taken over from the checked grid.
    CardGridMetrics skeleton = grid;
    skeleton.columns = skeletonColumns;
    QCOMPARE(channelGridSkeletonMetrics(width, false), skeleton);
}

// Gap and aspect ratio have separate breakpoints: the gap steps at 1200 and 1700, the ratio at
// 1180, 1450 and 1800. At 1180 the ratio is already 0.78 while the gap is still 8.
void TestChannelGridLayout::tv_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("gap");
    QTest::addColumn<double>("aspectRatio");

    QTest::newRow("960") << 960.0 << 8.0 << 0.75;
    QTest::newRow("1179") << 1179.0 << 8.0 << 0.75;
    QTest::newRow("1180") << 1180.0 << 8.0 << 0.78;
    QTest::newRow("1199") << 1199.0 << 8.0 << 0.78;
    QTest::newRow("1200") << 1200.0 << 10.0 << 0.78;
    QTest::newRow("1280") << 1280.0 << 10.0 << 0.78;
    QTest::newRow("1449") << 1449.0 << 10.0 << 0.78;
    QTest::newRow("1450") << 1450.0 << 10.0 << 0.81;
    QTest::newRow("1699") << 1699.0 << 10.0 << 0.81;
    QTest::newRow("1700") << 1700.0 << 12.0 << 0.81;
    QTest::newRow("1799") << 1799.0 << 12.0 << 0.81;
    QTest::newRow("1800") << 1800.0 << 12.0 << 0.84;
    QTest::newRow("1920") << 1920.0 << 12.0 << 0.84;
}

void TestChannelGridLayout::tv()
{
    QFETCH(double, width);
    QFETCH(double, gap);
    QFETCH(double, aspectRatio);

    // On TV the column count is 5 at each tested width, so grid and skeleton share one
    // expectation.
    const CardGridMetrics expected{5, gap, aspectRatio, 8, 8, 8, 24};
    QCOMPARE(channelGridMetrics(width, true), expected);
    QCOMPARE(channelGridSkeletonMetrics(width, true), expected);
}

void TestChannelGridLayout::qmlElementFollowsItsInputs()
{
    ChannelGridLayout layout;
    QSignalSpy widthChanged(&layout, &ChannelGridLayout::availableWidthChanged);
    QSignalSpy skeletonChanged(&layout, &ChannelGridLayout::skeletonChanged);
    QSignalSpy tvChanged(&layout, &ChannelGridLayout::tvChanged);
    QSignalSpy columnsChanged(&layout, &ChannelGridLayout::columnsChanged);
    // Sums the three input signals, so one number shows both a missing and a surplus notification.
    const auto inputChanges = [&]() { return widthChanged.count() + skeletonChanged.count() + tvChanged.count(); };
    layout.setAvailableWidth(1100);
    QCOMPARE(layout.columns(), 6);
    layout.setSkeleton(true);
    QCOMPARE(layout.columns(), 5);
    layout.setTv(true);
    layout.setAvailableWidth(1920);
    // Four setter calls with new values: width 1100, skeleton, TV, width 1920.
    QCOMPARE(inputChanges(), 4);
    QCOMPARE(columnsChanged.count(), 2); // 6, then 5 for the skeleton; TV keeps those 5
    QCOMPARE(layout.columns(), 5);
    QCOMPARE(layout.gap(), 12.0);
    QCOMPARE(layout.aspectRatio(), 0.84);
    QCOMPARE(layout.leftMargin(), 8.0);
    QCOMPARE(layout.rightMargin(), 8.0);
    QCOMPARE(layout.topMargin(), 8.0);
    QCOMPARE(layout.bottomMargin(), 24.0);
    // Setting the value it already has must not signal, so the sum stays at 4.
    layout.setTv(true);
    QCOMPARE(inputChanges(), 4);
}

QTEST_GUILESS_MAIN(TestChannelGridLayout)
#include "tst_channel_grid_layout.moc"
