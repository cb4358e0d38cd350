/*
 * Exercises AppRouter on a small table of routes: how a location becomes a route, its parameters
 * and a screen, and how go, push, pop and replaceTop change the stack of locations. Matching is
 * checked row by row from a data table. The stack tests each walk one router through a sequence in
 * which a step relies on the stack left by the step before, so their lines can't be reordered.
 * Routers come fresh from testRouter(), so no stack carries over between tests.
 */
#include "core/router/app_router.h"

#include <QSignalSpy>
#include <QTest>
#include <limits>

using namespace kestrel;

namespace {

// Shared by the route table and matchesLocations(), which checks that a matched channel route
// hands on the very page it was registered with.
const QUrl detailsPage(QStringLiteral("qrc:/details.qml"));

// A table of the application's shapes of routes: fixed paths, one parameter, a placeholder.
AppRouter testRouter()
{
    // Routes with {} have no page address of their own. They still count as matched: the rows for
    // /categories expect a screen other than NotFoundPage.qml.
    return AppRouter({{QStringLiteral("/splash"), QUrl(QStringLiteral("qrc:/splash.qml"))},
                      {QStringLiteral("/home"), {}},
                      {QStringLiteral("/categories"), {}},
                      {QStringLiteral("/categories/:categoryId"), {}},
                      {QStringLiteral("/channels/:channelId"), detailsPage},
                      {QStringLiteral("/player/:channelId"), {}},
                      {QStringLiteral("/favorites"), {}},
                      {QStringLiteral("/history"), {}},
                      {QStringLiteral("/view-mode"), {}}},
                     AppRouter::initialLocation, nullptr);
}

} // namespace

class TestAppRouter : public QObject
{
    Q_OBJECT

private slots:
    // An empty route in a row means that no route may match. Ids are expected as qint64 values
    // under the parameter's name without the colon, so /categories/7 gives categoryId 7.
    void matchesLocations_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("params");
        QTest::newRow("default location opens the splash") << "/"
                                                           << "/splash" << QVariantMap();
        QTest::newRow("all categories") << "/categories"
                                        << "/categories" << QVariantMap();
        QTest::newRow("one category") << "/categories/7"
                                      << "/categories/:categoryId" << QVariantMap{{"categoryId", qint64(7)}};
        QTest::newRow("channel details") << "/channels/12"
                                         << "/channels/:channelId" << QVariantMap{{"channelId", qint64(12)}};
        QTest::newRow("player") << "/player/2147483647"
                                << "/player/:channelId" << QVariantMap{{"channelId", qint64(2147483647)}};
        // 3000000000 is above 2147483647, the largest 32-bit int, so this row fails if an id is
        // narrowed on its way.
        QTest::newRow("64-bit channel id") << "/channels/3000000000"
                                           << "/channels/:channelId" << QVariantMap{{"channelId", qint64(3000000000)}};
        // This is 2^63 - 1, the last id that fits. The row "parameter beyond 64 bits" adds one to
        // it and must find no route, rather than wrap round or stop at the maximum.
        QTest::newRow("largest id") << "/channels/9223372036854775807"
                                    << "/channels/:channelId"
                                    << QVariantMap{{"channelId", std::numeric_limits<qint64>::max()}};
        QTest::newRow("view mode") << "/view-mode"
                                   << "/view-mode" << QVariantMap();
        QTest::newRow("unknown path") << "/nowhere" << QString() << QVariantMap();
        QTest::newRow("parameter not a number") << "/channels/abc" << QString() << QVariantMap();
        QTest::newRow("parameter with a fraction") << "/channels/1.5" << QString() << QVariantMap();
        QTest::newRow("parameter beyond 64 bits") << "/channels/9223372036854775808" << QString() << QVariantMap();
        // A route must cover the whole path: the first two segments fit /channels/:channelId, but
        // the third leaves the location unmatched.
        QTest::newRow("nested further") << "/channels/3/extra" << QString() << QVariantMap();
        QTest::newRow("relative") << "home" << QString() << QVariantMap();
    }
    void matchesLocations()
    {
        QFETCH(QString, location);
        QFETCH(QString, route);
        QFETCH(QVariantMap, params);
        const RouteMatch match = testRouter().match(location);
        QCOMPARE(match.route, route);
        QCOMPARE(match.params, params);
        // Checks both directions at once: an unmatched location must lead to NotFoundPage.qml, and
        // a matched one must not.
        QCOMPARE(match.screen.fileName() == QLatin1String("NotFoundPage.qml"), route.isEmpty());
        if (route == u"/channels/:channelId")
            QCOMPARE(match.screen, detailsPage);
    }

    void verbsChangeTheStack()
    {
        AppRouter router = testRouter();
        QSignalSpy pushed(&router, &AppRouter::pushed);
        // A new router already stands on the splash, with nothing under it to return to.
        QCOMPARE(router.location(), QStringLiteral("/splash"));
        QVERIFY(!router.canPop());

        router.go(QStringLiteral("/home"));
        router.push(QStringLiteral("/channels/12"));
        router.push(QStringLiteral("/player/12"));
        // The three entries are /home, /channels/12 and /player/12. The splash is gone because
        // go() replaced it instead of stacking on it.
        QCOMPARE(router.stack().size(), 3u);
        QCOMPARE(pathInt(router.stack().back(), QStringLiteral("channelId")), 12);
        // Two, not three: go() does not emit pushed.
        QCOMPARE(pushed.count(), 2);
        // An id beyond 32 bits must also survive pathInt(). The pop that follows takes this entry
        // off again, so the next steps start from /player/12.
        router.push(QStringLiteral("/player/3000000000"));
        QCOMPARE(pathInt(router.stack().back(), QStringLiteral("channelId")), 3000000000LL);
        router.pop();

        router.pop();
        QCOMPARE(router.location(), QStringLiteral("/channels/12"));
        router.pop();
        QCOMPARE(router.location(), QStringLiteral("/home"));
        QVERIFY(!router.canPop());
        router.pop(); // nothing under home: stays
        QCOMPARE(router.location(), QStringLiteral("/home"));

        router.push(QStringLiteral("/history"));
        router.go(QStringLiteral("/favorites")); // a destination clears pushed locations
        // /history lay on /home, a depth of two; go() leaves only its own location.
        QCOMPARE(router.stack().size(), 1u);
        QCOMPARE(router.location(), QStringLiteral("/favorites"));
    }

    // Zapping replaces the player's location: however many switches, one pop leaves for the page under it.
    void replaceTopKeepsTheDepth()
    {
        AppRouter router = testRouter();
        QSignalSpy replaced(&router, &AppRouter::topReplaced);
        router.go(QStringLiteral("/home"));
        router.push(QStringLiteral("/channels/12"));
        router.push(QStringLiteral("/player/12"));
        // Ids 13 to 17 make five replacements, each reported once by topReplaced, whose argument
        // is the match of the new top.
        for (int id = 13; id < 18; ++id)
            router.replaceTop(QStringLiteral("/player/%1").arg(id));
        QCOMPARE(replaced.count(), 5);
        QCOMPARE(replaced.last().at(0).value<RouteMatch>().location, QStringLiteral("/player/17"));
        QCOMPARE(router.stack().size(), 3u);
        QCOMPARE(pathInt(router.stack().back(), QStringLiteral("channelId")), 17);
        // Had the switches been pushed, this pop would land on /player/16 instead of the channel's
        // page.
        router.pop();
        QCOMPARE(router.location(), QStringLiteral("/channels/12"));
    }
};

QTEST_GUILESS_MAIN(TestAppRouter)
#include "tst_app_router.moc"
