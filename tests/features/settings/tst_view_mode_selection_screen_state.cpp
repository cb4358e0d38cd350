/*
 * Tests the screen where the interface form is chosen: which mode it marks, where back leads, and
 * how a choice is saved and followed by going home. Each test builds its own container, router and
 * screen state over a preference file in a temporary directory. Loading and saving finish later,
 * so results are awaited with the QTRY macros.
 */
#include "features/settings/presentation/view_mode_selection_screen_state.h"

#include "core/router/app_router.h"
#include "core/storage/app_view_mode_controller.h"

#include "support/fake_clock.h"
#include "support/preferences_override.h"

#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;

class TestViewModeSelectionScreenState : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these in the order declared, and they share one preference file. This one
    // expects nothing saved yet, so it has to stay ahead of those that store a mode.
    void firstStartMarksTvAndBackClosesTheApplication();
    void fromSettingsMarksTheSavedModeAndBackReturns();
    void repeatedActivationSavesAndNavigatesOnce();
    void aFailedSaveStillGoesHomeInTheChosenMode();

private:
    [[nodiscard]] QString preferencesFile() const { return _dir.filePath(QStringLiteral("preferences.ini")); }
    [[nodiscard]] QString storedMode() const
    {
        // Reads the file directly instead of asking the container, so it tells what was stored and
        // not what is held in memory. Nothing stored gives an empty text.
        return QSettings(preferencesFile(), QSettings::IniFormat)
            .value(AppViewModeController::preferenceKey)
            .toString();
    }

    // One directory for the whole run, removed with the test object.
    QTemporaryDir _dir;
    testing::FakeClock _clock;
};

void TestViewModeSelectionScreenState::firstStartMarksTvAndBackClosesTheApplication()
{
    ProviderContainer container({testing::preferencesAt(preferencesFile())}, _clock);
    container.read(appRouterProvider)->go(QStringLiteral("/view-mode"));
    ViewModeSelectionScreenState state;
    state.start(container);
    // The saved mode is loaded asynchronously, so the mark is checked only once the load has
    // ended.
    QTRY_VERIFY(container.read(appViewModeControllerProvider).hasValue());
    QCOMPARE(state.currentMode(), AppViewMode::tv);
    QVERIFY(!state.choiceMade());

    QSignalSpy closeRequests(&state, &ViewModeSelectionScreenState::closeApplicationRequested);
    // The router went straight to this screen and has no page beneath it, so back asks to close
    // the application and leaves the location alone.
    state.back();
    QCOMPARE(closeRequests.size(), 1);
    QCOMPARE(container.read(appRouterProvider)->location(), QStringLiteral("/view-mode"));
}

void TestViewModeSelectionScreenState::fromSettingsMarksTheSavedModeAndBackReturns()
{
    // The temporary QSettings writes its change when it is destroyed at the end of this statement,
    // before the container opens the file.
    QSettings(preferencesFile(), QSettings::IniFormat).setValue(AppViewModeController::preferenceKey, "phone");
    ProviderContainer container({testing::preferencesAt(preferencesFile())}, _clock);
    const auto router = container.read(appRouterProvider);
    router->go(QStringLiteral("/settings"));
    // push keeps the settings page underneath, which is what back returns to; go would have
    // replaced it.
    router->push(QStringLiteral("/view-mode"));
    ViewModeSelectionScreenState state;
    state.start(container);
    QTRY_COMPARE(state.currentMode(), AppViewMode::phone);

    QSignalSpy closeRequests(&state, &ViewModeSelectionScreenState::closeApplicationRequested);
    state.back();
    QCOMPARE(router->location(), QStringLiteral("/settings"));
    QCOMPARE(closeRequests.size(), 0);
}

void TestViewModeSelectionScreenState::repeatedActivationSavesAndNavigatesOnce()
{
    ProviderContainer container({testing::preferencesAt(preferencesFile())}, _clock);
    const auto router = container.read(appRouterProvider);
    router->go(QStringLiteral("/view-mode"));
    ViewModeSelectionScreenState state;
    state.start(container);
    QSignalSpy navigations(router.get(), &AppRouter::replacedAll);

    // The first choice wins: neither the repeat nor the different mode after it changes the
    // pending mode or starts a second save.
    state.select(AppViewMode::phone);
    state.select(AppViewMode::phone);
    state.select(AppViewMode::tv);
    QVERIFY(state.choiceMade());
    QCOMPARE(state.pendingMode(), AppViewMode::phone);
    QTRY_COMPARE(router->location(), QStringLiteral("/home"));
    // Lets the event loop run a little longer, so that a second navigation arriving late would
    // still be counted.
    QTest::qWait(20);
    QCOMPARE(navigations.size(), 1);
    QCOMPARE(storedMode(), QStringLiteral("phone"));
    QCOMPARE(state.currentMode(), AppViewMode::phone);
}

// A store that cannot be written (a full disk) keeps nobody on this screen: the chosen mode holds for the run.
void TestViewModeSelectionScreenState::aFailedSaveStillGoesHomeInTheChosenMode()
{
    // An ordinary file stands where the path needs a folder, so the preference file cannot be
    // created whatever rights the test runs with.
    QFile blocker(_dir.filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ProviderContainer container({testing::preferencesAt(blocker.fileName() + QStringLiteral("/preferences.ini"))},
                                _clock);
    const auto router = container.read(appRouterProvider);
    router->go(QStringLiteral("/view-mode"));
    ViewModeSelectionScreenState state;
    state.start(container);

    // Announced before the choice, as the failed save logs this warning; the test also fails if it
    // stays away.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("saving the view mode failed: could not save")));
    state.select(AppViewMode::tv);
    QTRY_COMPARE(router->location(), QStringLiteral("/home"));
    QCOMPARE(container.read(resolvedAppViewModeProvider), AppViewMode::tv);
}

QTEST_GUILESS_MAIN(TestViewModeSelectionScreenState)
#include "tst_view_mode_selection_screen_state.moc"
