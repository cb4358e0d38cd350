/*
 * Turns watch times into the text of the history list, in two ways. The table-driven test hands
 * the formatting function an explicit zone, so its results don't depend on the machine. The row
 * test goes through the model, which is given no zone and takes the process's own, so TZ has to be
 * in place during static initialisation, before the test's main function builds an application
 * object.
 */
#include "features/history/presentation/history_screen/watch_history_list_model.h"
#include "support/json_test_values.h"

#include <QTest>

using namespace kestrel;

namespace {

// The process runs in a zone ahead of UTC, set before anything reads the system zone.
const bool s_inTokyo = qputenv("TZ", "Asia/Tokyo");

// A trailing Z gives a UTC time, but an offset such as +05:30 stays in the result, which one row
// below needs. Text that doesn't parse gives an invalid QDateTime.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// The channel gets the same id as the entry, so either source of the id gives the same row value.
WatchHistoryEntry entry(qint64 channelId, const QString &name, const QDateTime &watchedAt)
{
    return WatchHistoryEntry(channelId, Channel(Channel::Fields{.id = channelId, .name = name}), watchedAt,
                             std::nullopt);
}

} // namespace

class TestWatchHistoryListModel : public QObject
{
    Q_OBJECT

private slots:
    void formatWatchedAt_data()
    {
        QTest::addColumn<QDateTime>("watchedAt");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("shown");

        QTest::newRow("seconds dropped, not rounded")
            << utc("2024-03-05T07:09:59Z") << QByteArray("UTC") << QStringLiteral("2024-03-05 07:09");
        QTest::newRow("24-hour clock") << utc("2024-03-05T13:05:00Z") << QByteArray("UTC")
                                       << QStringLiteral("2024-03-05 13:05");
        // Tokyo is 9 hours ahead: 23:59 + 9 h = 08:59 on 6 March.
        QTest::newRow("ahead of UTC: the next day")
            << utc("2024-03-05T23:59:00Z") << QByteArray("Asia/Tokyo") << QStringLiteral("2024-03-06 08:59");
        QTest::newRow("ahead of UTC: the next year")
            << utc("2024-12-31T23:59:00Z") << QByteArray("Asia/Tokyo") << QStringLiteral("2025-01-01 08:59");
        // Paris is 2 hours ahead in June, not 1, so 23:59 becomes 01:59 on 1 July.
        QTest::newRow("summer time") << utc("2024-06-30T23:59:00Z") << QByteArray("Europe/Paris")
                                     << QStringLiteral("2024-07-01 01:59");
        // New York is 5 hours behind in January: 00:30 falls back to 19:30 in the previous year.
        QTest::newRow("behind UTC: the day before")
            << utc("2024-01-01T00:30:00Z") << QByteArray("America/New_York") << QStringLiteral("2023-12-31 19:30");
        // 10:00 at +05:30 is 04:30 UTC, so the offset has to be applied, not dropped.
        QTest::newRow("a time with its own offset")
            << utc("2024-03-05T10:00:00+05:30") << QByteArray("UTC") << QStringLiteral("2024-03-05 04:30");
        QTest::newRow("year padded to four digits") << QDateTime(QDate(999, 1, 2), QTime(3, 4), Qt::UTC)
                                                    << QByteArray("UTC") << QStringLiteral("0999-01-02 03:04");
    }
    void formatWatchedAt()
    {
        QFETCH(QDateTime, watchedAt);
        QFETCH(QByteArray, zone);
        QFETCH(QString, shown);
        // Stops a mistyped row here rather than letting an invalid time reach the formatter.
        QVERIFY(watchedAt.isValid());
        // The qualification is needed: inside the class the plain name finds this test slot, not
        // the free function.
        QCOMPARE(kestrel::formatWatchedAt(watchedAt, QTimeZone(zone)), shown);
    }

    // An entry stored without any time shows the epoch in the zone it is shown in.
    void entryWithoutTimeShowsTheEpoch()
    {
        const auto stored = WatchHistoryEntry::fromJson(Json::object({{"id", 7}, {"name", "Arte"}}));
        QCOMPARE(kestrel::formatWatchedAt(stored.watchedAt(), QTimeZone("UTC")), QStringLiteral("1970-01-01 00:00"));
        QCOMPARE(kestrel::formatWatchedAt(stored.watchedAt(), QTimeZone("America/New_York")),
                 QStringLiteral("1969-12-31 19:00"));
        // With no zone given, the process zone applies: midnight UTC is 09:00 in Tokyo.
        QCOMPARE(kestrel::formatWatchedAt(stored.watchedAt()), QStringLiteral("1970-01-01 09:00"));
    }

    // The rows keep the given order and show the time in the device's zone.
    void rowsInTheDeviceZone()
    {
        // qputenv returns false when it could not set the variable, and the times below would then
        // depend on the machine.
        QVERIFY(s_inTokyo);
        WatchHistoryListModel model;
        // Ids 5 then 2 and the later time first: sorting by ascending id or time would swap these
        // rows.
        model.setEntries({entry(5, QStringLiteral("Arte"), utc("2024-03-05T23:59:00Z")),
                          entry(2, QStringLiteral("BBC"), utc("2024-03-05T08:00:00Z"))});
        QCOMPARE(model.rowCount(), 2);
        const auto field
            = [&model](int row, WatchHistoryListModel::Role role) { return model.data(model.index(row), role); };
        QCOMPARE(field(0, WatchHistoryListModel::ChannelIdRole).toLongLong(), 5);
        QCOMPARE(field(0, WatchHistoryListModel::NameRole).toString(), QStringLiteral("Arte"));
        QCOMPARE(field(0, WatchHistoryListModel::WatchedAtRole).toString(), QStringLiteral("2024-03-06 08:59"));
        QCOMPARE(field(1, WatchHistoryListModel::ChannelIdRole).toLongLong(), 2);
        QCOMPARE(field(1, WatchHistoryListModel::WatchedAtRole).toString(), QStringLiteral("2024-03-05 17:00"));
    }
};

QTEST_GUILESS_MAIN(TestWatchHistoryListModel)
#include "tst_watch_history_list_model.moc"
