/*
 * Checks that the category grid picks its columns and spacing from width and form, and that the
 * categories state loads a list through its provider into a model. The state tests share one path:
 * a test sets the static answer, starts the state on a container with the steered provider, then
 * advances a fake clock so the fetch can finish. The answer is read only when the delay ends, so
 * it has to be in place before the clock moves. No network or real waiting is involved.
 */
#include "core/errors/api_exception.h"
#include "features/channels/presentation/categories_state.h"
#include "features/channels/presentation/category_grid_layout.h"
#include "features/channels/presentation/channels_providers.h"
#include "support/card_grid_metrics_text.h"
#include "support/fake_clock.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// What the server answers; none is a failure. Every fetch takes 10 ms of the fake clock.
std::optional<std::vector<ChannelCategory>> s_answer;

// The lambda captures nothing and reads the static answer after the delay, so one override serves
// several fetches with different results within a test.
ProviderOverride steeredCategories()
{
    return categoriesProvider.overrideWith([](Ref ref) -> QCoro::Task<std::vector<ChannelCategory>> {
        co_await ref.clock().delay(10ms);
        if (!s_answer)
            throw ApiException(QStringLiteral("The catalogue is offline."));
        // Returns a copy, so the static answer stays intact for a later fetch.
        co_return std::vector<ChannelCategory>(*s_answer);
    });
}

// The rows of the model, one "id name count icon" line each.
QStringList rows(const CategoryListModel &model)
{
    // A missing icon becomes an empty last field, so its line ends in a space, as in "7 Movies 1
    // ".
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        QStringList fields;
        for (const int role : {CategoryListModel::CategoryIdRole, CategoryListModel::NameRole,
                               CategoryListModel::ChannelsCountRole, CategoryListModel::IconUrlRole})
            fields.append(model.data(index, role).toString());
        lines.append(fields.join(u' '));
    }
    return lines;
}

} // namespace

class TestCategoriesState : public QObject
{
    Q_OBJECT

private slots:
    // The answer is static and would otherwise leak from one test function into the next. After
    // the reset, a test that sets no answer gets the failure.
    void init() { s_answer.reset(); }

    void gridLayout_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("tv");
        QTest::addColumn<int>("columns");

        // The widths sit on both sides of each step: 519.9 still gives 2 columns and 520 gives 3.
        // Width 0, before any layout has happened, gives 2 rather than none, and 3840 shows that
        // the count stops growing at 6.
        for (const auto &[width, columns] : {std::pair{0.0, 2},
                                             {519.9, 2},
                                             {520.0, 3},
                                             {699.0, 3},
                                             {700.0, 4},
                                             {899.0, 4},
                                             {900.0, 5},
                                             {1099.0, 5},
                                             {1100.0, 6},
                                             {3840.0, 6}})
            QTest::addRow("phone %g", width) << width << false << columns;
        for (const double width : {0.0, 960.0, 1280.0, 1920.0})
            QTest::addRow("tv %g", width) << width << true << 5;
    }

    void gridLayout()
    {
        QFETCH(double, width);
        QFETCH(bool, tv);
        QFETCH(int, columns);

        // Only the column count varies within a form; the gap, aspect ratio and margins depend on
        // the form alone.
        const CardGridMetrics expected
            = tv ? CardGridMetrics{columns, 12, 0.94, 8, 8, 8, 24} : CardGridMetrics{columns, 16, 0.88, 16, 16, 16, 24};
        QCOMPARE(categoryGridMetrics(width, tv), expected);

        CategoryGridLayout layout;
        QSignalSpy tvChanged(&layout, &CategoryGridLayout::tvChanged);
        QSignalSpy widthChanged(&layout, &CategoryGridLayout::availableWidthChanged);
        layout.setTv(tv);
        layout.setAvailableWidth(width);
        QCOMPARE(layout.columns(), columns);
        QCOMPARE(layout.gap(), expected.gap);
        QCOMPARE(layout.aspectRatio(), expected.aspectRatio);
        QCOMPARE(layout.topMargin(), expected.topMargin);
        QCOMPARE(layout.bottomMargin(), expected.bottomMargin);
        // A setter signals only when its value changes, and a new layout starts as a phone of
        // width 0. So "phone 0" expects 0 signals, "tv 0" expects 1 and "tv 960" expects 2.
        QCOMPARE(tvChanged.count() + widthChanged.count(), int(tv) + int(width != 0));
    }

    void loadsTheCategoriesIntoTheModel()
    {
        testing::FakeClock clock;
        ProviderContainer container({steeredCategories()}, clock);
        s_answer = std::vector<ChannelCategory>{
            {3, QStringLiteral("News"), QStringLiteral("https://cdn.example/news.png"), 12},
            {7, QStringLiteral("Movies"), std::nullopt, 1}};

        CategoriesState state;
        state.start(container);
        // The clock has not moved yet, so the fetch is still inside its 10 ms delay.
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Loading);
        // A screen that sees the data status finds the list already in the model.
        int countAtData = -1;
        // The count is taken inside the signal handler, because a check after the advance could
        // not tell whether the model was filled before or after the status changed. The test for a
        // negative count keeps the first reading.
        connect(state.loadState(), &LoadStateHandle::statusChanged, this, [&]() {
            if (state.loadState()->status() == LoadStateHandle::Status::Data && countAtData < 0)
                countAtData = state.model()->count();
        });
        clock.advance(10ms);
        QCOMPARE(countAtData, 2);
        QCOMPARE(state.loadState()->value().value<CategoryListModel *>(), state.model());
        QCOMPARE(
            rows(*state.model()),
            (QStringList{QStringLiteral("3 News 12 https://cdn.example/news.png"), QStringLiteral("7 Movies 1 ")}));
        // The total is the sum over the categories, 12 + 1.
        QCOMPARE(state.model()->totalChannelCount(), 13);
        // The names the cards read.
        QList<QByteArray> roleNames = state.model()->roleNames().values();
        // The role names come from a hash, whose order is unspecified, so they are sorted before
        // the comparison.
        std::ranges::sort(roleNames);
        QCOMPARE(roleNames, (QList<QByteArray>{"categoryId", "channelsCount", "iconUrl", "name"}));
    }

    void emptyList()
    {
        testing::FakeClock clock;
        ProviderContainer container({steeredCategories()}, clock);
        // An empty list is still an answer, unlike an unset optional, which makes the fetch throw.
        // It has to end in the data status with an empty model.
        s_answer = std::vector<ChannelCategory>{};
        CategoriesState state;
        state.start(container);
        clock.advance(10ms);
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Data);
        QCOMPARE(state.loadState()->value().value<CategoryListModel *>(), state.model());
        QCOMPARE(state.model()->count(), 0);
        QCOMPARE(state.model()->totalChannelCount(), 0);
    }

    // Retry keeps the list on screen until the new one arrives; a failure shows over the list it keeps.
    void retryKeepsTheListUntilTheNewOneArrives()
    {
        testing::FakeClock clock;
        ProviderContainer container({steeredCategories()}, clock);
        s_answer = std::vector<ChannelCategory>{{1, QStringLiteral("News"), std::nullopt, 4}};
        CategoriesState state;
        // The spies are attached before the start so that they also count the first load.
        QSignalSpy countChanged(state.model(), &CategoryListModel::countChanged);
        QSignalSpy totalChanged(state.model(), &CategoryListModel::totalChannelCountChanged);
        state.start(container);
        clock.advance(10ms);

        s_answer = std::vector<ChannelCategory>{{1, QStringLiteral("News"), std::nullopt, 4},
                                                {2, QStringLiteral("Sport"), std::nullopt, 6}};
        state.loadState()->retry();
        QVERIFY(state.loadState()->isRefreshing());
        QCOMPARE(state.model()->count(), 1);
        clock.advance(10ms);
        QCOMPARE(state.model()->count(), 2);
        QCOMPARE(state.model()->totalChannelCount(), 10);
        // The count goes 0, 1, 2 and the total 0, 4, 10, which makes two signals each. A model
        // cleared before the refill would signal more often.
        QCOMPARE(countChanged.count(), 2);
        QCOMPARE(totalChanged.count(), 2);

        s_answer.reset();
        state.loadState()->retry();
        clock.advance(60s); // every automatic re-run fails too
        QCOMPARE(state.loadState()->status(), LoadStateHandle::Status::Error);
        QCOMPARE(state.loadState()->errorMessage(), QStringLiteral("The catalogue is offline."));
        // The failed fetch leaves both rows of the last good answer in the model.
        QCOMPARE(state.model()->count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestCategoriesState)
#include "tst_categories_state.moc"
