/*
 * Checks the saved preferences from the settings file, through the language, view mode and resume
 * controllers, up to the resolved providers. A controller gives the saved choice, or an error when
 * the store cannot be opened; a resolved provider still gives a usable value then, from the device
 * language or a fixed default. A container stands for one run of the app, so a second container on
 * the same file is a restart. The later tests use the store directly and cover damaged files and
 * the .corrupt copy made of them.
 */
#include "core/platform/device_locale.h"
#include "core/platform/settings_preference_store.h"
#include "core/storage/app_language_controller.h"
#include "core/storage/app_view_mode_controller.h"
#include "core/storage/local_preferences.h"
#include "core/storage/resume_on_start_controller.h"
#include "support/fake_clock.h"
#include "support/preferences_override.h"
#include "support/task_outcome.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;
using namespace std::chrono_literals;

namespace {

// A container whose preference store is a real file in a temporary folder and whose device speaks locale.
struct Fixture
{
    explicit Fixture(const QString &deviceLocale = QStringLiteral("en_US")) : locale(deviceLocale) {}

    QString path() const { return dir.filePath(QStringLiteral("preferences.ini")); }

    // Call this before container(), so that the value is there when the store opens. The local
    // QSettings writes its changes to the file when it is destroyed at the end of the call.
    void store(const QString &key, const QString &value) const
    {
        QSettings settings(path(), QSettings::IniFormat);
        settings.setValue(key, value);
    }
    // A missing key gives an invalid QVariant, whose toString is a null QString; the tests rely on
    // this to see that nothing was written.
    QVariant stored(const QString &key) const { return QSettings(path(), QSettings::IniFormat).value(key); }

    // Every call opens the same file again with the same clock, which is how a test restarts the
    // app.
    std::unique_ptr<ProviderContainer> container()
    {
        const QString file = path();
        return std::make_unique<ProviderContainer>(
            std::vector{testing::preferencesAt(file), deviceLocaleProvider.overrideWithValue(QLocale(locale))}, clock);
    }

    QTemporaryDir dir;
    QString locale;
    testing::FakeClock clock;
};

// 4 KB of noise, the same for a seed. QSettings parses most such files without a format error.
QByteArray randomBytes(quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(4096, Qt::Uninitialized);
    // The bound is exclusive: values run from 0 to 255, so zero bytes and line breaks can occur
    // too.
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Replaces what the file held, and the bytes are on disk on return because QFile closes itself. A
// failed QVERIFY leaves only this helper; the calling test is marked failed but runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so comparing it with the expected bytes fails
// cleanly.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The preference store answers without waiting on anything, so a selection ends before it returns.
void finish(const QCoro::Task<> &task)
{
    // Ready means ended, with or without an exception. Tests that care about the outcome await the
    // task or use startTask instead.
    QVERIFY(task.isReady());
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void languageFollowsStoreThenDevice_data()
    {
        // A null stored value means that the key is left out of the file altogether, not saved as
        // an empty text.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("device");
        QTest::addColumn<AppLanguage>("expected");
        QTest::newRow("nothing stored, French (Canada) device") << QString() << "fr_CA" << AppLanguage::fr;
        // German is not among the languages offered, so the result is the default, en.
        QTest::newRow("nothing stored, German device") << QString() << "de_DE" << AppLanguage::en;
        QTest::newRow("nothing stored, Egyptian Arabic device") << QString() << "ar_EG" << AppLanguage::ar;
        QTest::newRow("nothing stored, deprecated Hebrew code") << QString() << "iw" << AppLanguage::en;
        QTest::newRow("stored ar beats device") << "ar"
                                                << "fr_FR" << AppLanguage::ar;
        // Codes are matched by exact case. If FR were accepted the result would be fr; instead the
        // German device is asked, which ends at en.
        QTest::newRow("stored FR is not a code") << "FR"
                                                 << "de_DE" << AppLanguage::en;
        // An unknown code counts as nothing stored: the Belgian French device decides, not the
        // default en.
        QTest::newRow("stored garbage") << "klingon"
                                        << "fr_BE" << AppLanguage::fr;
    }
    void languageFollowsStoreThenDevice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, device);
        QFETCH(AppLanguage, expected);
        Fixture fixture(device);
        if (!stored.isNull())
            fixture.store(AppLanguageController::preferenceKey, stored);
        auto container = fixture.container();
        QCOMPARE(container->read(appLanguageControllerProvider).value(), expected);
        QCOMPARE(container->read(resolvedAppLanguageProvider), expected);
        // Following the device is not a choice: nothing is written.
        QCOMPARE(fixture.stored(AppLanguageController::preferenceKey).toString(), stored);
    }

    void viewModeIsNoneUntilChosen_data()
    {
        QTest::addColumn<QString>("stored");
        // An optional, so that "never chosen" stays apart from a saved phone; both resolve to
        // phone.
        QTest::addColumn<std::optional<AppViewMode>>("saved");
        QTest::addColumn<AppViewMode>("resolved");
        QTest::newRow("first start") << QString() << std::optional<AppViewMode>() << AppViewMode::phone;
        QTest::newRow("tv") << "tv" << std::optional(AppViewMode::tv) << AppViewMode::tv;
        QTest::newRow("phone") << "phone" << std::optional(AppViewMode::phone) << AppViewMode::phone;
        QTest::newRow("TV is not a code") << "TV" << std::optional<AppViewMode>() << AppViewMode::phone;
    }
    void viewModeIsNoneUntilChosen()
    {
        QFETCH(QString, stored);
        QFETCH(std::optional<AppViewMode>, saved);
        QFETCH(AppViewMode, resolved);
        Fixture fixture;
        if (!stored.isNull())
            fixture.store(AppViewModeController::preferenceKey, stored);
        auto container = fixture.container();
        // On a first start the controller holds nullopt while the resolved provider already says
        // phone, so a caller can still tell that no choice was made.
        QCOMPARE(container->read(appViewModeControllerProvider).value(), saved);
        QCOMPARE(container->read(resolvedAppViewModeProvider), resolved);
    }

    // Only a saved "true" turns resuming on; anything else, including a value of another kind, reads as off.
    void resumeOnStartIsOffUnlessSaved_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing saved") << QString() << false;
        QTest::newRow("on") << "true" << true;
        QTest::newRow("off") << "false" << false;
        QTest::newRow("TRUE is not a code") << "TRUE" << false;
        QTest::newRow("number") << "1" << false;
        // The text contains "true", so this row also shows that the whole value has to match, not
        // a part of it.
        QTest::newRow("garbage") << "\x01{ true" << false;
    }
    void resumeOnStartIsOffUnlessSaved()
    {
        QFETCH(QString, stored);
        QFETCH(bool, enabled);
        Fixture fixture;
        if (!stored.isNull())
            fixture.store(ResumeOnStartController::preferenceKey, stored);
        auto container = fixture.container();
        QCOMPARE(container->read(resumeOnStartControllerProvider).value(), enabled);
        QCOMPARE(container->read(resolvedResumeOnStartProvider), enabled);
    }

    // A list where a text is expected (a hand-edited or damaged file) reads as off too.
    void resumeOnStartOfAnotherKindIsOff()
    {
        Fixture fixture;
        // Two items, because an INI file does not tell a list of one text from the text itself:
        // "true" alone could come back as plain text and read as on. The temporary QSettings has
        // written the file by the end of the statement.
        QSettings(fixture.path(), QSettings::IniFormat)
            .setValue(ResumeOnStartController::preferenceKey, QStringList{QStringLiteral("true"), QString()});
        QCOMPARE(fixture.container()->read(resolvedResumeOnStartProvider), false);
    }

    // Turning it on shows at once and survives a restart; turning it off again is saved as well.
    void resumeOnStartSelectionPersists()
    {
        Fixture fixture;
        // The order matters. The first pass starts from an empty file, which reads as off, and
        // saves on; the second starts from that saved on and saves off. So each pass begins with
        // the opposite of enabled.
        for (const bool enabled : {true, false}) {
            {
                // The inner block destroys this container before the check below opens a new one,
                // so the value found there has come through the file.
                auto container = fixture.container();
                QCOMPARE(container->read(resolvedResumeOnStartProvider), !enabled);
                finish(container->notifier(resumeOnStartControllerProvider).select(enabled));
                QCOMPARE(container->read(resolvedResumeOnStartProvider), enabled);
            }
            QCOMPARE(fixture.container()->read(resolvedResumeOnStartProvider), enabled);
        }
    }

    // Before the store has loaded (or when it cannot be opened) the device language, phone and no resuming apply.
    void fallbacksWhileTheStoreIsUnavailable()
    {
        testing::FakeClock clock;
        ProviderContainer container({testing::preferencesThatNeverOpen(),
                                     deviceLocaleProvider.overrideWithValue(QLocale(QStringLiteral("ar_MA")))},
                                    clock);
        // No time has passed yet, so these are the values shown while the store is still being
        // tried.
        QCOMPARE(container.read(resolvedAppLanguageProvider), AppLanguage::ar);
        QCOMPARE(container.read(resolvedAppViewModeProvider), AppViewMode::phone);
        QCOMPARE(container.read(resolvedResumeOnStartProvider), false);
        clock.advance(60s); // every re-run of the store failed
        // The two layers part here: the controller reports the failure, while the resolved
        // provider goes on giving the device language.
        QVERIFY(container.read(appLanguageControllerProvider).hasError());
        QCOMPARE(container.read(resolvedAppLanguageProvider), AppLanguage::ar);
        QCOMPARE(container.read(resolvedAppViewModeProvider), AppViewMode::phone);
        QVERIFY(container.read(resumeOnStartControllerProvider).hasError());
        QCOMPARE(container.read(resolvedResumeOnStartProvider), false);
    }

    // A store that never opens: a choice made meanwhile holds for the whole run, and without one the
    // controllers fail for good once the store's own re-runs are spent (200 ms doubling to 6.4 s, 10 times:
    // 38.2 s), not after a second round of their own.
    void storeThatNeverOpens()
    {
        testing::FakeClock clock;
        int opens = 0;
        ProviderContainer container({testing::preferencesThatNeverOpen(&opens),
                                     deviceLocaleProvider.overrideWithValue(QLocale(QStringLiteral("de_DE")))},
                                    clock);
        // Starts the view mode controller at time zero and never makes a choice in it, so that it
        // can later show when a controller without a choice gives up.
        container.read(resolvedAppViewModeProvider);
        QStringList languagesSeen;
        // The listener hears changes only, not the en that applies at the start. One entry, fr, at
        // the end means that the store's final failure did not switch the language back.
        auto subscription = container.listen(resolvedAppLanguageProvider,
                                             [&](AppLanguage language) { languagesSeen.append(codeOf(language)); });
        // Past the first re-run at 200 ms and before the second at 600 ms, so the choice is made
        // between two attempts.
        clock.advance(300ms);
        // Started but not expected to end: the language switches at once, while the write has to
        // wait for a store.
        const auto chosen
            = testing::startTask(container.notifier(appLanguageControllerProvider).select(AppLanguage::fr));
        QCOMPARE(container.read(resolvedAppLanguageProvider), AppLanguage::fr);

        // Now at 37.3 s, short of the 38.2 s at which the last re-run comes, so nothing has failed
        // for good and the write still waits.
        clock.advance(37s);
        QVERIFY(!container.read(appViewModeControllerProvider).hasError());
        QVERIFY(!chosen->finished);
        // Now at 38.3 s, just past the last re-run. A second round of re-runs by the controllers
        // would still be going on here.
        clock.advance(1s);
        // The first attempt and ten re-runs.
        QCOMPARE(opens, 11);
        QVERIFY(container.read(appViewModeControllerProvider).hasError());
        QVERIFY(chosen->errorAs<std::runtime_error>()); // the write could not happen
        QCOMPARE(container.read(resolvedAppLanguageProvider), AppLanguage::fr);
        QCOMPARE(languagesSeen, QStringList{QStringLiteral("fr")});
        // Long enough for another whole round of re-runs; the count staying at 11 shows that none
        // begins.
        clock.advance(60s);
        QCOMPARE(opens, 11);
        QCOMPARE(container.read(resolvedAppLanguageProvider), AppLanguage::fr);
    }

    // The interface switches before the write; the last of two quick selections is kept; a restart reads it.
    void selectionSwitchesAtOnceAndPersists()
    {
        Fixture fixture;
        {
            auto container = fixture.container();
            // Settles the language on the device's en first, so that selecting fr is a change the
            // listener hears.
            container->read(resolvedAppLanguageProvider);
            // Differs from both the empty text expected below and a written "fr", so the check
            // also fails if the listener is never called.
            QString storedWhenSwitched = QStringLiteral("unset");
            auto subscription = container->listen(resolvedAppLanguageProvider, [&](AppLanguage language) {
                // Looks into the file at the very moment of the switch. An empty result shows that
                // the interface changed before anything was written.
                if (language == AppLanguage::fr)
                    storedWhenSwitched = fixture.stored(AppLanguageController::preferenceKey).toString();
            });
            auto &controller = container->notifier(appLanguageControllerProvider);
            finish(controller.select(AppLanguage::fr));
            finish(controller.select(AppLanguage::ar));
            QCOMPARE(storedWhenSwitched, QString());
            QCOMPARE(container->read(resolvedAppLanguageProvider), AppLanguage::ar);
            finish(container->notifier(appViewModeControllerProvider).select(AppViewMode::tv));
        }
        // The first container is gone by now, so both values can only come from the file.
        auto restarted = fixture.container();
        QCOMPARE(restarted->read(resolvedAppLanguageProvider), AppLanguage::ar);
        QCOMPARE(restarted->read(appViewModeControllerProvider).value(), std::optional(AppViewMode::tv));
    }

    // A write that cannot reach the disk is reported to the caller; the choice holds for this run.
    void failedWriteReachesTheCaller()
    {
        QTemporaryDir dir;
        // A plain file stands where the folder should be, so no preferences.ini can be created
        // below it.
        QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString path = blocker.fileName() + QStringLiteral("/preferences.ini");
        ProviderContainer container({testing::preferencesAt(path)});
        container.read(appViewModeControllerProvider);
        bool failed = false;
        // The controller and the flag are parameters, not captures: captures live in the lambda
        // object, which is gone at the end of the statement, while parameters are kept in the
        // coroutine for as long as it runs.
        [](AppViewModeController &controller, bool &failed) -> QCoro::Task<> {
            try {
                co_await controller.select(AppViewMode::tv);
            } catch (const PreferenceWriteError &) {
                failed = true;
            }
        }(container.notifier(appViewModeControllerProvider), failed);
        QVERIFY(failed);
        // The failed write does not take the choice back.
        QCOMPARE(container.read(resolvedAppViewModeProvider), AppViewMode::tv);

        // Once the folder can be made, the next write reports its own success and reaches the disk.
        QVERIFY(QFile::remove(blocker.fileName()));
        // The same name is now a folder, so the unchanged path can be written. The controller and
        // its store stay the same; nothing is reopened.
        QVERIFY(QDir().mkpath(blocker.fileName()));
        const auto saved
            = testing::startTask(container.notifier(appViewModeControllerProvider).select(AppViewMode::phone));
        QVERIFY(saved->finished);
        // Comes before the general check so that a failure prints the store's own message.
        if (const auto error = saved->errorAs<PreferenceWriteError>())
            QFAIL(error->what());
        QVERIFY(!saved->error);
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(AppViewModeController::preferenceKey).toString(),
                 QStringLiteral("phone"));
    }

    void storeRoundTripsEachKind()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.ini"));
        {
            SettingsPreferenceStore store(path);
            // A missing key is nullopt, which keeps it apart from a saved empty text.
            QCOMPARE(store.getString(QStringLiteral("missing")), std::nullopt);
            // Quotes and commas have a meaning of their own in an INI file, so this text survives
            // only if it is escaped on writing.
            store.setString(QStringLiteral("revive.cached_config.v1"), QStringLiteral(R"({"a": "b, c"} @x)"));
            // The empty last item must not be dropped when the list is read back.
            store.setStringList(QStringLiteral("local_favorite_channels"), {QStringLiteral("{\"id\":1}"), QString()});
            // 2 to the power of 40 is 1099511627776, which does not fit in 32 bits, so a narrowed
            // number would show.
            store.setInt(QStringLiteral("ads.playback.switch_count.v1"), 1LL << 40);
        }
        SettingsPreferenceStore reopened(path);
        QCOMPARE(reopened.getString(QStringLiteral("revive.cached_config.v1")), QStringLiteral(R"({"a": "b, c"} @x)"));
        QCOMPARE(reopened.getStringList(QStringLiteral("local_favorite_channels")),
                 (QStringList{QStringLiteral("{\"id\":1}"), QString()}));
        QCOMPARE(reopened.getInt(QStringLiteral("ads.playback.switch_count.v1")), 1LL << 40);
        // Text that is not a number gives nullopt, not 0.
        QCOMPARE(reopened.getInt(QStringLiteral("revive.cached_config.v1")), std::nullopt);
        reopened.remove(QStringLiteral("ads.playback.switch_count.v1"));
        // A second store on the same path sees the removal while reopened still exists, so it does
        // not wait for that store to be destroyed.
        QCOMPARE(SettingsPreferenceStore(path).getInt(QStringLiteral("ads.playback.switch_count.v1")), std::nullopt);
    }

    // An unparsable file still gives what it can, and its bytes survive the first write as a copy.
    void corruptFileIsKeptAsideBeforeTheFirstWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.ini"));
        // The length is given because the bytes contain a zero, where a plain C string would end.
        // The section header lacks its closing bracket, which makes the file unparsable, but the
        // language line stands before it and can still be read.
        const QByteArray corrupt("app_language=fr\n[General\nfoo=\xff\xfe\0bar\n", 36);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(corrupt);
        file.close();

        SettingsPreferenceStore store(path);
        QCOMPARE(store.getString(QStringLiteral("app_language")), QStringLiteral("fr"));
        // The file is rewritten here, so from now on the original bytes exist only in the copy.
        store.setString(QStringLiteral("app_view_mode"), QStringLiteral("tv"));
        QFile copy(path + QStringLiteral(".corrupt"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), corrupt);
        QCOMPARE(SettingsPreferenceStore(path).getString(QStringLiteral("app_view_mode")), QStringLiteral("tv"));
    }

    // A file of random bytes opens with defaults, is logged, and its bytes are kept aside at once; the next
    // unreadable file replaces that copy.
    void unreadableFileIsKeptAsideAndLogged()
    {
        // A French device, so that falling back to the device language can be told from the
        // default en.
        Fixture fixture(QStringLiteral("fr_FR"));
        const QString copy = fixture.path() + QStringLiteral(".corrupt");
        // Two seeds give two different files, so the second pass shows that an older copy is
        // replaced and does not get in the way.
        for (const quint32 seed : {1U, 2U}) {
            const QByteArray bytes = randomBytes(seed);
            writeFile(fixture.path(), bytes);
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("preferences\\.ini\" cannot be read; a copy of "
                                                                   "it is kept at \".*preferences\\.ini\\.corrupt\"")));
            auto container = fixture.container();
            QCOMPARE(container->read(appLanguageControllerProvider).value(), AppLanguage::fr);
            QCOMPARE(container->read(appViewModeControllerProvider).value(), std::nullopt);
            // Nothing has been selected, so opening alone made the copy; the original file is left
            // as it was.
            QCOMPARE(readFile(copy), bytes);
            QCOMPARE(readFile(fixture.path()), bytes);
        }
    }

    void readableFileLeavesNoCopy()
    {
        Fixture fixture;
        // Not a language code, but valid UTF-8 with an Arabic letter: text outside ASCII must not
        // make a file count as unreadable.
        fixture.store(AppLanguageController::preferenceKey, QString::fromUtf8("ar \xd8\xb9"));
        // The pattern matches any warning that has text, so from here on a single one fails the
        // test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        auto container = fixture.container();
        QVERIFY(container->read(appLanguageControllerProvider).hasValue());
        // A write as well, since a copy could also be made at the first write and not only on
        // opening.
        finish(container->notifier(appViewModeControllerProvider).select(AppViewMode::tv));
        QVERIFY(!QFile::exists(fixture.path() + QStringLiteral(".corrupt")));
    }

    // Without a copy nothing writes over the unreadable file: every write fails until a copy can be made.
    void unreadableFileWithoutCopyIsNeverWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.ini"));
        const QByteArray bytes = randomBytes(3);
        writeFile(path, bytes);
        // A folder that is not empty takes the copy's place, so it can be neither overwritten by a
        // file nor removed as an empty folder.
        QVERIFY(QDir().mkpath(path + QStringLiteral(".corrupt/blocker")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no copy of it could be made")));
        // Opening still succeeds and only warns, so the app can run on defaults; it is the writes
        // that are refused.
        const auto store = openPreferenceStore(path);
        QVERIFY_THROWS_EXCEPTION(PreferenceWriteError,
                                 store->setString(QStringLiteral("app_view_mode"), QStringLiteral("tv")));
        QCOMPARE(readFile(path), bytes);

        // With the way clear, the same store tries the copy again at its next write, without being
        // reopened.
        QVERIFY(QDir(path + QStringLiteral(".corrupt")).removeRecursively());
        store->setString(QStringLiteral("app_view_mode"), QStringLiteral("tv"));
        // Copy first, then write: the copy holds the damaged bytes and the file itself holds the
        // new value.
        QCOMPARE(readFile(path + QStringLiteral(".corrupt")), bytes);
        QCOMPARE(SettingsPreferenceStore(path).getString(QStringLiteral("app_view_mode")), QStringLiteral("tv"));
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
