/*
 * Checks that AppSettings shows the saved language, view mode and resume choice, signals their
 * changes, and passes new choices on to be saved. A memory store takes the place of the preference
 * file, so a test can seed values, read back what was written and make the writes of one key fail.
 * A choice takes effect whether or not its write succeeds; a failed write adds a warning and
 * saveFailed.
 */
#include "core/storage/app_language_controller.h"
#include "core/storage/app_settings.h"
#include "core/storage/app_view_mode_controller.h"
#include "core/storage/resume_on_start_controller.h"
#include "support/preferences_override.h"

#include <QSignalSpy>
#include <QTest>

using namespace kestrel;

class TestAppSettings : public QObject
{
    Q_OBJECT

private slots:
    // The switch shows the saved choice, turns at once, and is written; a write that fails is logged and
    // told, and the choice holds for this run.
    void resumeOnStartShowsAndSavesTheChoice()
    {
        const QString key = ResumeOnStartController::preferenceKey;
        auto store = std::make_shared<testing::MemoryPreferenceStore>();
        // Seeded before the container exists, so the first read of the setting finds it.
        store->values[key] = QStringLiteral("true");
        ProviderContainer container({testing::preferencesFrom(store)});

        AppSettings settings(&container);
        QVERIFY(settings.resumeOnStart());

        // The spies come after the first read, so loading the saved value is not counted.
        QSignalSpy changes(&settings, &AppSettings::resumeOnStartChanged);
        QSignalSpy failures(&settings, &AppSettings::saveFailed);
        settings.setResumeOnStart(false);
        QVERIFY(!settings.resumeOnStart());
        QCOMPARE(store->getString(key), QStringLiteral("false"));
        QCOMPARE(failures.count(), 0);

        // From here on writes of this key fail, so the setting and the store come to differ: the
        // setting turns true while the store keeps "false".
        store->failingKeys.insert(key);
        // Has to be announced before the call that logs it; the test also fails if the message
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, "could not save resuming on start: disk full: resume_last_channel_on_start");
        settings.setResumeOnStart(true);
        QVERIFY(settings.resumeOnStart());
        QCOMPARE(store->getString(key), QStringLiteral("false"));
        // True to false, then false to true: the failed write neither undoes the second change nor
        // signals it again.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(failures.count(), 1);
    }

    // Each setting tells its own change only; a language that cannot be written is told and holds.
    void eachSettingTellsItsOwnChange()
    {
        auto store = std::make_shared<testing::MemoryPreferenceStore>();
        ProviderContainer container({testing::preferencesFrom(store)});
        AppSettings settings(&container);
        QSignalSpy language(&settings, &AppSettings::languageChanged);
        QSignalSpy viewMode(&settings, &AppSettings::viewModeChanged);
        QSignalSpy resume(&settings, &AppSettings::resumeOnStartChanged);
        QSignalSpy failures(&settings, &AppSettings::saveFailed);
        const auto changes = [&]() { return QList<qsizetype>{language.count(), viewMode.count(), resume.count()}; };

        settings.setLanguage(AppLanguage::fr);
        QCOMPARE(settings.language(), AppLanguage::fr);
        QCOMPARE(store->getString(AppLanguageController::preferenceKey), QStringLiteral("fr"));
        QCOMPARE(changes(), (QList<qsizetype>{1, 0, 0}));

        // Goes past AppSettings to the controller, so the settings object must pick up changes
        // made elsewhere.
        QVERIFY(container.notifier(appViewModeControllerProvider).select(AppViewMode::tv).isReady());
        QCOMPARE(settings.viewMode(), AppViewMode::tv);
        QCOMPARE(changes(), (QList<qsizetype>{1, 1, 0}));

        store->failingKeys.insert(AppLanguageController::preferenceKey);
        QTest::ignoreMessage(QtWarningMsg, "could not save the interface language: disk full: app_language");
        settings.setLanguage(AppLanguage::ar);
        QCOMPARE(settings.language(), AppLanguage::ar);
        QCOMPARE(store->getString(AppLanguageController::preferenceKey), QStringLiteral("fr"));
        QCOMPARE(failures.count(), 1);
        QCOMPARE(changes(), (QList<qsizetype>{2, 1, 0}));
    }

    // Without a provider container (tools, previews) the defaults hold and setting changes nothing.
    void withoutContainerTheDefaultsHold()
    {
        AppSettings settings(nullptr);
        settings.setLanguage(AppLanguage::ar);
        settings.setResumeOnStart(true);
        // Still the default, not the ar set above, as there is no controller to take it.
        QCOMPARE(settings.language(), AppLanguage::en);
        QCOMPARE(settings.viewMode(), AppViewMode::phone);
        QVERIFY(!settings.resumeOnStart());
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
