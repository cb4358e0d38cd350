/*
 * Tests the list model that shows channels filtered by a search text and marked as favorites. A
 * small fixed catalogue goes in through setChannels, and the visible rows are read back through
 * the model's roles. Signal spies check that views are told of a change when the shown rows or
 * marks differ and are left alone otherwise. Query, channel list and favorite set are separate
 * inputs that can arrive in different orders, which several tests rely on.
 */
#include "features/channels/presentation/channel_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace kestrel;

namespace {

// Some fields follow from the id, so tests can predict them: odd ids have a logo, and ids
// divisible by 3 are not live. Channel 3 therefore has a logo but is not live, while channel 4 is
// live without a logo.
Channel channel(qint64 id, const QString &name, std::optional<QString> category = std::nullopt, bool favorite = false)
{
    return Channel(
        {.id = id,
         .name = name,
         .slug = QStringLiteral("slug-%1-sportzone").arg(id),
         .categoryName = std::move(category),
         .logoUrl = id % 2 ? std::optional(QStringLiteral("https://cdn.example.net/%1.png").arg(id)) : std::nullopt,
         .description = QStringLiteral("Documentaries and weather"),
         .isLive = id % 3 != 0,
         .isFavorite = favorite});
}

// Names and categories in several scripts; slug and description hold words no name or category has.
ChannelSearchIndex::Channels catalogue()
{
    return std::make_shared<const std::vector<Channel>>(std::vector<Channel>{
        channel(1, QStringLiteral("France 24"), QStringLiteral("News")),
        channel(2, QStringLiteral("Sky Sports Main Event"), QStringLiteral("Sport")),
        channel(3, QStringLiteral("Télé Matin")),
        channel(4, QStringLiteral("Kinder TV"), QStringLiteral("Kids & Family")),
        channel(5, QStringLiteral("Первый канал"), QStringLiteral("Новости")),
        channel(6, QStringLiteral("Euronews"), QStringLiteral("News")),
        channel(7, QStringLiteral("Arte"), std::nullopt, true),
    });
}

// Reads ids through rowCount and data as a view would, so the result also shows the row order.
QList<qint64> shownIds(const ChannelListModel &model)
{
    QList<qint64> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row), ChannelListModel::ChannelIdRole).toLongLong());
    return ids;
}

} // namespace

class TestChannelListModel : public QObject
{
    Q_OBJECT

private slots:
    void filter_data();
    void filter();
    void narrowingAndWideningGiveTheFullResult();
    void rolesOfARow();
    void aNewListKeepsTheSearch();
    void favoriteSetChangesOnlyTheFavoriteRole();
    void emptyMessageKind();
};

void TestChannelListModel::filter_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<qint64>>("ids");

    QTest::newRow("empty shows all") << QString() << QList<qint64>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("white space only shows all") << QStringLiteral(" \t ") << QList<qint64>{1, 2, 3, 4, 5, 6, 7};
    // The query is trimmed and compared without regard to case, so this becomes "sports" and finds
    // only Sky Sports Main Event. The category "Sport" is too short to match.
    QTest::newRow("upper case with spaces") << QStringLiteral("  SPORTS ") << QList<qint64>{2};
    // Channel 1 matches through its category and channel 6 through its name as well; a channel
    // that matches twice is listed once.
    QTest::newRow("name or category, list order") << QStringLiteral("NEWS") << QList<qint64>{1, 6};
    QTest::newRow("category only") << QStringLiteral("family") << QList<qint64>{4};
    // Channel 2 holds both words, but not next to each other, and the query is looked for as one
    // piece of text.
    QTest::newRow("inner words are not split") << QStringLiteral("sky event") << QList<qint64>{};
    QTest::newRow("never the slug") << QStringLiteral("sportzone") << QList<qint64>{};
    QTest::newRow("never the description") << QStringLiteral("weather") << QList<qint64>{};
    QTest::newRow("accents kept") << QStringLiteral("TÉLÉ") << QList<qint64>{3};
    QTest::newRow("no accent folding") << QStringLiteral("tele") << QList<qint64>{};
    QTest::newRow("Unicode lower case") << QStringLiteral("НОВОСТИ") << QList<qint64>{5};
    QTest::newRow("nothing") << QStringLiteral("zzz") << QList<qint64>{};
}

void TestChannelListModel::filter()
{
    QFETCH(QString, query);
    QFETCH(QList<qint64>, ids);
    ChannelListModel model;
    model.setChannels(catalogue());
    model.setQuery(query);
    QCOMPARE(shownIds(model), ids);
    QCOMPARE(model.count(), ids.size());
}

void TestChannelListModel::narrowingAndWideningGiveTheFullResult()
{
    ChannelListModel model;
    // The tester follows the model's signals during the test and reports broken model rules as
    // test failures.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setChannels(catalogue());
    // The spies are made after the catalogue is set, so filling the model isn't counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&model, &ChannelListModel::countChanged);

    // Each step extends, shortens or replaces the previous query, as typing and deleting do.
    const QList<std::pair<QString, QList<qint64>>> steps{
        {QStringLiteral("e"), {1, 2, 4, 6, 7}},
        {QStringLiteral("e "), {1, 2, 4, 6, 7}},
        {QStringLiteral("ne"), {1, 6}},
        {QStringLiteral("new"), {1, 6}},
        {QStringLiteral("ne"), {1, 6}},
        {QStringLiteral("n"), {1, 2, 3, 4, 6}},
        {QStringLiteral("ни"), {}},
        {QStringLiteral("н"), {5}},
        {QString(), {1, 2, 3, 4, 5, 6, 7}},
    };
    // The same model is kept through all steps, so a filter that only searched the previous result
    // would fail when the query gets shorter: going from "new" back to "n" must bring channels 2,
    // 3 and 4 back.
    for (const auto &[query, ids] : steps) {
        model.setQuery(query);
        QCOMPARE(shownIds(model), ids);
    }
    // A step that shows the same channels does not reset the model.
    QCOMPARE(resets.count(), 6);
    // The shown count runs 7, 5, 2, 5, 0, 1, 7, which is six changes. The steps "e ", "new" and
    // the second "ne" leave the same rows.
    QCOMPARE(counts.count(), 6);
}

void TestChannelListModel::rolesOfARow()
{
    ChannelListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setChannels(catalogue());
    model.setQuery(QStringLiteral("france"));
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex row = model.index(0);
    const QHash<int, QByteArray> names = model.roleNames();
    const QHash<QByteArray, QVariant> expected{
        {"channelId", qint64(1)},
        {"name", QStringLiteral("France 24")},
        {"logoUrl", QStringLiteral("https://cdn.example.net/1.png")},
        {"isLive", true},
        {"isFavorite", false},
        {"categoryName", QStringLiteral("News")},
    };
    // With equal sizes and a lookup by role name, a missing, extra or renamed role fails: a name
    // not in the expected table yields an invalid value.
    QCOMPARE(names.size(), expected.size());
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        QCOMPARE(model.data(row, it.key()), expected.value(it.value()));

    // Absent texts are empty; the channel's own favorite flag counts.
    model.setQuery(QStringLiteral("arte"));
    QCOMPARE(model.data(model.index(0), ChannelListModel::LogoUrlRole).toString(),
             QStringLiteral("https://cdn.example.net/7.png"));
    QCOMPARE(model.data(model.index(0), ChannelListModel::CategoryNameRole).toString(), QString());
    // No favorite set was given to this model, so the mark can come only from the channel itself.
    QCOMPARE(model.data(model.index(0), ChannelListModel::IsFavoriteRole).toBool(), true);
    QCOMPARE(model.data(model.index(0), ChannelListModel::IsLiveRole).toBool(), true);
    model.setQuery(QStringLiteral("kinder"));
    QCOMPARE(model.data(model.index(0), ChannelListModel::LogoUrlRole).toString(), QString());
    model.setQuery(QStringLiteral("matin"));
    QCOMPARE(model.data(model.index(0), ChannelListModel::IsLiveRole).toBool(), false);
}

void TestChannelListModel::aNewListKeepsTheSearch()
{
    ChannelListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The query is set while there are no channels, and it must still apply when they arrive.
    model.setQuery(QStringLiteral("News"));
    QCOMPARE(model.count(), 0);
    QSignalSpy counts(&model, &ChannelListModel::countChanged);
    const auto channels = catalogue();
    model.setChannels(channels);
    QCOMPARE(shownIds(model), (QList<qint64>{1, 6}));
    // The count goes from 0 straight to 2. Showing all 7 first and filtering afterwards would
    // signal more than once.
    QCOMPARE(counts.count(), 1);
    // The list is shared, not copied.
    QCOMPARE(model.channels(), channels);

    // A null list acts as an empty one: the two matches disappear and the count is signalled once
    // more.
    model.setChannels(nullptr);
    QCOMPARE(model.count(), 0);
    QCOMPARE(counts.count(), 2);
}

void TestChannelListModel::favoriteSetChangesOnlyTheFavoriteRole()
{
    ChannelListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setChannels(catalogue());
    model.setFavoriteChannelIds({2});
    // The visible rows 0 to 4 now hold channels 1, 2, 4, 6 and 7; the row numbers below refer to
    // this order.
    model.setQuery(QStringLiteral("e")); // channels 1, 2, 4, 6, 7
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // 2 leaves, 4 and 7 join (7 is a favorite of its own already), 3 and 5 are filtered out.
    model.setFavoriteChannelIds({3, 4, 5, 7});
    QCOMPARE(resets.count(), 0);
    QCOMPARE(changes.count(), 1);
    // Channel 2 in row 1 loses its mark and channel 4 in row 2 gains one, and as neighbours they
    // share one signal. Row 4 stays out of the range because channel 7 was marked already.
    QCOMPARE(changes[0][0].toModelIndex().row(), 1);
    QCOMPARE(changes[0][1].toModelIndex().row(), 2);
    QCOMPARE(changes[0][2].value<QList<int>>(), QList<int>{ChannelListModel::IsFavoriteRole});
    QList<bool> favorites;
    for (int row = 0; row < model.rowCount(); ++row)
        favorites.append(model.data(model.index(row), ChannelListModel::IsFavoriteRole).toBool());
    QCOMPARE(favorites, (QList<bool>{false, false, true, false, true}));

    // The same set again gives no signal. The next one adds 1 and 6, in rows 0 and 3, which aren't
    // adjacent and so get a signal each. Channel 7 leaves the set but keeps its mark through its
    // own flag, so its row isn't reported.
    model.setFavoriteChannelIds({3, 4, 5, 7});
    model.setFavoriteChannelIds({1, 3, 4, 5, 6});
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes[1][0].toModelIndex().row(), 0);
    QCOMPARE(changes[1][1].toModelIndex().row(), 0);
    QCOMPARE(changes[2][0].toModelIndex().row(), 3);
    QCOMPARE(changes[2][1].toModelIndex().row(), 3);
}

void TestChannelListModel::emptyMessageKind()
{
    ChannelListModel model;
    QSignalSpy kinds(&model, &ChannelListModel::emptyMessageKindChanged);
    QCOMPARE(model.emptyMessageKind(), ChannelListModel::EmptyMessageKind::NoChannels);
    // A query of blanks counts as no search, so the kind stays NoChannels.
    model.setQuery(QStringLiteral("   "));
    QCOMPARE(model.emptyMessageKind(), ChannelListModel::EmptyMessageKind::NoChannels);
    model.setChannels(catalogue());
    model.setQuery(QStringLiteral(" zzz"));
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.emptyMessageKind(), ChannelListModel::EmptyMessageKind::NoMatches);
    model.setQuery(QStringLiteral("zzzz"));
    model.setQuery(QString());
    // The kind follows the query and not the row count: it is NoChannels again here although all
    // the channels are shown.
    QCOMPARE(model.emptyMessageKind(), ChannelListModel::EmptyMessageKind::NoChannels);
    // One change to NoMatches and one back; going from " zzz" to "zzzz" keeps the kind and must
    // not signal.
    QCOMPARE(kinds.count(), 2);
}

QTEST_GUILESS_MAIN(TestChannelListModel)
#include "tst_channel_list_model.moc"
