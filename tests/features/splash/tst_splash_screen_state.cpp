#include "core/router/app_router.h"
#include "core/storage/app_view_mode_controller.h"
#include "features/splash/presentation/splash_screen_state.h"
#include "support/fake_clock.h"
#include "support/preferences_override.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;

class TestSplashScreenState : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProviderContainer> containerWithSavedMode(const QString &saved)
    {
        const QString path = _dir.filePath(QStringLiteral("preferences.ini"));
        QFile::remove(path);
        if (!saved.isNull())
            QSettings(path, QSettings::IniFormat).setValue(AppViewModeController::preferenceKey, saved);
        return std::make_unique<ProviderContainer>(std::vector{testing::preferencesAt(path)}, _clock);
    }

    QTemporaryDir _dir;
    testing::FakeClock _clock;

private slots:
    void decidesAfterFiveSeconds_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("destination");
        QTest::newRow("fresh install") << QString() << "/view-mode";
        QTest::newRow("saved tv") << "tv"
                                  << "/home";
        QTest::newRow("saved phone") << "phone"
                                     << "/home";
        QTest::newRow("unknown saved value") << "tablet"
                                             << "/view-mode";
    }
    void decidesAfterFiveSeconds()
    {
        QFETCH(QString, saved);
        QFETCH(QString, destination);
        auto container = containerWithSavedMode(saved);
        const auto router = container->read(appRouterProvider);
        SplashScreenState splash;
        splash.start(*container);
        _clock.advance(4999ms);
        QCOMPARE(router->location(), QStringLiteral("/splash"));
        _clock.advance(1ms);
        QCOMPARE(router->location(), destination);
        QVERIFY(!router->canPop());
    }

    // Without a preference store there is no decision: the splash stays, and says why in the log.
    void storeThatNeverOpensKeepsTheSplash()
    {
        ProviderContainer container({testing::preferencesThatNeverOpen()}, _clock);
        const auto router = container.read(appRouterProvider);
        SplashScreenState splash;
        splash.start(container);
        QTest::ignoreMessage(QtWarningMsg, "start-up decision failed: disk gone");
        _clock.advance(60s);
        QCOMPARE(router->location(), QStringLiteral("/splash"));
    }

    void leftSplashNavigatesNowhere()
    {
        auto container = containerWithSavedMode(QStringLiteral("tv"));
        const auto router = container->read(appRouterProvider);
        auto splash = std::make_unique<SplashScreenState>();
        splash->start(*container);
        _clock.advance(2s);
        router->go(QStringLiteral("/settings")); // something else replaced the splash
        splash.reset();
        _clock.advance(10s);
        QCOMPARE(router->location(), QStringLiteral("/settings"));
    }
};

QTEST_GUILESS_MAIN(TestSplashScreenState)
#include "tst_splash_screen_state.moc"
