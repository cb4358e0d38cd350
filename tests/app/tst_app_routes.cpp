#include "app/app_routes.h"

#include <QFile>
#include <QTest>

using namespace kestrel;

class TestAppRoutes : public QObject
{
    Q_OBJECT

private slots:
    // Every screen the table names is a page of the application's QML modules; ids are 64-bit.
    void everyScreenExists()
    {
        AppRouter router(appRoutes(), AppRouter::initialLocation, nullptr);
        for (const Route &route : appRoutes()) {
            if (route.screen.isEmpty())
                continue;
            QVERIFY2(QFile::exists(u':' + route.screen.path()), qPrintable(route.screen.toString()));
        }
        QCOMPARE(router.stack().back().screen.fileName(), QStringLiteral("SplashScreen.qml"));
        QCOMPARE(pathInt(router.match(QStringLiteral("/channels/3000000000")), QStringLiteral("channelId")),
                 3000000000LL);
    }
};

QTEST_GUILESS_MAIN(TestAppRoutes)
#include "tst_app_routes.moc"
