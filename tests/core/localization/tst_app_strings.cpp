/*
 * Compares the interface texts of the English, French and Arabic catalogues with expected wording.
 * Plain texts are read by key through the meta-object, while texts with parameters are produced by
 * calling the getters. One test walks over every property to find texts that are missing,
 * untranslated or doubled, and others check how a locale selects a catalogue. The last test
 * installs a French translator in the application and expects the catalogues to ignore it.
 */
#include "core/localization/app_strings.h"

#include <QMetaProperty>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <algorithm>

using namespace kestrel;

namespace {

// These three are built during static initialization, before main creates the application object,
// so making a catalogue must not depend on one. The tests below share them and never change them.
const AppStrings english = AppStrings::fromLanguage(AppLanguage::en);
const AppStrings french = AppStrings::fromLanguage(AppLanguage::fr);
const AppStrings arabic = AppStrings::fromLanguage(AppLanguage::ar);

// Reads a text by its property name. AppStrings is read as a gadget, so the meta-object is taken
// from the class and the value from the instance passed in.
QString readProperty(const AppStrings &strings, const char *key)
{
    const QMetaObject &meta = AppStrings::staticMetaObject;
    const int index = meta.indexOfProperty(key);
    // An unknown key returns a text that names it. A misspelt key then shows up in the failed
    // comparison, where an empty string would say nothing about the cause.
    if (index < 0)
        return QStringLiteral("<no property %1>").arg(QLatin1String(key));
    return meta.property(index).readOnGadget(&strings).toString();
}

// One character from the block U+0600 to U+06FF is enough, so an Arabic sentence containing "IPTV"
// or "HLS" passes. An empty text or one wholly in Latin letters does not.
bool hasArabicLetters(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

} // namespace

class TestAppStrings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixedTexts_data();
    void fixedTexts();
    void fromLocale_data();
    void fromLocale();
    void defaultAndLanguageCatalogues();
    void parameterisedTexts_data();
    void parameterisedTexts();
    void everyTextIsTranslated();
    void languageIndependentOfInstalledTranslation();
};

void TestAppStrings::fixedTexts_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("expected");

    // Each entry gives three test rows, one per language, so these nine keys make 27 rows. An
    // Arabic column that repeats the English one is expected that way: those keys are also in the
    // exception list of everyTextIsTranslated.
    const struct
    {
        const char *key;
        const char *en, *fr, *ar;
    } rows[] = {
        {"home", "Home", "Accueil", "الرئيسية"},
        {"retry", "Retry", "Réessayer", "إعادة المحاولة"},
        {"channelList", "Channels", "Chaînes", "القنوات"},
        {"live", "LIVE", "DIRECT", "مباشر"},
        {"loadingPublicChannels", "Loading public IPTV channels...", "Chargement des chaînes IPTV publiques...",
         "جارٍ تحميل قنوات IPTV العامة..."},
        {"update", "Update", "Mettre a jour", "Update"},
        {"somethingWentWrong", "Something went wrong. Please try again.",
         "Une erreur s'est produite. Veuillez réessayer.", "حدث خطأ ما. يرجى المحاولة مرة أخرى."},
        {"serverAnswerTooLarge", "The server's answer is too large.", "La réponse du serveur est trop volumineuse.",
         "استجابة الخادم كبيرة جداً."},
        {"updateSettingsDescription", "Download and install the latest Kestrel TV APK.",
         "Telechargez et installez la derniere APK Kestrel TV.", "Download and install the latest Kestrel TV APK."},
    };
    // Rows are named key/language, for example "home/fr", so that a failure tells which catalogue
    // is wrong. The literals are UTF-8 and are decoded as such here.
    for (const auto &row : rows) {
        QTest::addRow("%s/en", row.key) << AppLanguage::en << QByteArray(row.key) << QString::fromUtf8(row.en);
        QTest::addRow("%s/fr", row.key) << AppLanguage::fr << QByteArray(row.key) << QString::fromUtf8(row.fr);
        QTest::addRow("%s/ar", row.key) << AppLanguage::ar << QByteArray(row.key) << QString::fromUtf8(row.ar);
    }
}

void TestAppStrings::fixedTexts()
{
    QFETCH(AppLanguage, language);
    QFETCH(QByteArray, key);
    QFETCH(QString, expected);

    QCOMPARE(readProperty(AppStrings::fromLanguage(language), key.constData()), expected);
}

void TestAppStrings::fromLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("home");

    // The region must not matter: fr_CA and fr_BE both lead to the catalogue with the code "fr".
    QTest::newRow("fr_CA") << QLocale(QStringLiteral("fr_CA")) << "fr"
                           << "Accueil";
    QTest::newRow("fr_BE") << QLocale(QLocale::French, QLocale::Belgium) << "fr"
                           << "Accueil";
    QTest::newRow("ar_EG") << QLocale(QStringLiteral("ar_EG")) << "ar" << QStringLiteral("الرئيسية");
    QTest::newRow("ar_MA") << QLocale(QLocale::Arabic, QLocale::Morocco) << "ar" << QStringLiteral("الرئيسية");
    QTest::newRow("en_GB") << QLocale(QStringLiteral("en_GB")) << "en"
                           << "Home";
    // German has no catalogue here, so English is used instead.
    QTest::newRow("de") << QLocale(QStringLiteral("de")) << "en"
                        << "Home";
    // iw is the older code for Hebrew and he the current one. Both must end in English, like other
    // languages without a catalogue.
    QTest::newRow("iw") << QLocale(QStringLiteral("iw")) << "en"
                        << "Home";
    QTest::newRow("he") << QLocale(QStringLiteral("he")) << "en"
                        << "Home";
    // The C locale names no real language and gets English too.
    QTest::newRow("C") << QLocale::c() << "en"
                       << "Home";
}

void TestAppStrings::fromLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, code);
    QFETCH(QString, home);

    const AppStrings strings = AppStrings::fromLocale(locale);
    QCOMPARE(strings.home(), home);
    // The catalogue's locale keeps the language only, never the region.
    QCOMPARE(strings.locale().bcp47Name(), code);
    // Going through the code must lose nothing: the catalogue for fr_CA equals the one built from
    // plain "fr". This compares whole catalogues, where the checks above look at one text and the
    // locale.
    QCOMPARE(strings, AppStrings::fromLocale(QLocale(code)));
}

void TestAppStrings::defaultAndLanguageCatalogues()
{
    // A default-constructed AppStrings is a usable English catalogue, not an empty one.
    QCOMPARE(AppStrings(), english);
    QCOMPARE(AppStrings().home(), QStringLiteral("Home"));
    QCOMPARE(AppStrings().locale().bcp47Name(), QStringLiteral("en"));

    // Ties the language helpers together: for each language, codeOf must match the catalogue's
    // locale, and localeOf must lead back to the same catalogue.
    for (const AppLanguage language : allAppLanguages) {
        const AppStrings strings = AppStrings::fromLanguage(language);
        QCOMPARE(strings.locale().bcp47Name(), codeOf(language));
        QCOMPARE(strings, AppStrings::fromLocale(localeOf(language)));
    }
    // The comparisons above would mean nothing if equality held for any two catalogues, so
    // different languages must compare unequal.
    QVERIFY(!(english == french));
    QVERIFY(!(french == arabic));
}

// The getters run while the table is being built, and each row stores the finished text. The test
// function therefore only compares two strings, whatever number and type of parameters a getter
// takes.
void TestAppStrings::parameterisedTexts_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // The left-to-right mark is invisible in an editor, so it is named here and joined in where
    // expected. It stands just before the full stop in the Arabic texts, and a translation without
    // it fails.
    const QString lrm(QChar(0x200E));

    // Without a status the parentheses disappear along with the number, so no empty "()" is left
    // behind.
    QTest::newRow("serverReturnedError/en") << english.serverReturnedError() << "The server returned an error.";
    QTest::newRow("serverReturnedError/en/404")
        << english.serverReturnedError(404) << "The server returned an error (404).";
    QTest::newRow("serverReturnedError/fr") << french.serverReturnedError() << "Le serveur a renvoyé une erreur.";
    QTest::newRow("serverReturnedError/fr/404")
        << french.serverReturnedError(404) << "Le serveur a renvoyé une erreur (404).";
    QTest::newRow("serverReturnedError/ar") << arabic.serverReturnedError() << "أعاد الخادم خطأ" + lrm + ".";
    QTest::newRow("serverReturnedError/ar/404")
        << arabic.serverReturnedError(404) << "أعاد الخادم خطأ (404)" + lrm + ".";

    QTest::newRow("manifestLoadFailure/en")
        << english.manifestLoadFailure(QStringLiteral("media.example.test"))
        << "The play endpoint returned an HLS URL, but the app cannot load the manifest from media.example.test. "
           "Check IPTV_HLS_BASE_URL/media server and try again.";
    // With a status, "HTTP 503." is inserted between the host and the advice; the row above shows
    // the sentence without it. The port remains part of the host.
    QTest::newRow("manifestLoadFailure/en/503")
        << english.manifestLoadFailure(QStringLiteral("10.0.2.2:8080"), 503)
        << "The play endpoint returned an HLS URL, but the app cannot load the manifest from 10.0.2.2:8080. HTTP 503. "
           "Check IPTV_HLS_BASE_URL/media server and try again.";
    QTest::newRow("manifestLoadFailure/fr/404")
        << french.manifestLoadFailure(QStringLiteral("cdn.test"), 404)
        << "Le point de lecture a renvoyé une URL HLS, mais l'application ne peut pas charger le manifeste depuis "
           "cdn.test. HTTP 404. Vérifiez IPTV_HLS_BASE_URL/le serveur média puis réessayez.";

    QTest::newRow("channelCount/en/1") << english.channelCount(1) << "1 channels";
    QTest::newRow("channelCount/fr/0") << french.channelCount(0) << "0 chaînes";
    // Numbers appear in Western digits in Arabic as well, and 9999 below has no thousands
    // separator.
    QTest::newRow("channelCount/ar/12") << arabic.channelCount(12) << "12 قناة";
    QTest::newRow("noChannelNumber/en") << english.noChannelNumber(42) << "No channel 42";
    QTest::newRow("noChannelNumber/fr") << french.noChannelNumber(7) << "Aucune chaîne 7";
    QTest::newRow("noChannelNumber/ar") << arabic.noChannelNumber(9999) << "لا توجد قناة 9999";

    // "TV" is the same in all three languages, so one loop adds the rows and the language code
    // keeps their names distinct.
    for (const AppStrings &strings : {english, french, arabic})
        QTest::addRow("viewModeLabel/%s/tv", qPrintable(strings.locale().bcp47Name()))
            << strings.viewModeLabel(AppViewMode::tv) << "TV";
    QTest::newRow("viewModeLabel/en/phone") << english.viewModeLabel(AppViewMode::phone) << "Phone";
    QTest::newRow("viewModeLabel/fr/phone") << french.viewModeLabel(AppViewMode::phone) << "Téléphone";
    QTest::newRow("viewModeLabel/ar/phone") << arabic.viewModeLabel(AppViewMode::phone) << "الهاتف";
    // The label of the mode is placed inside the sentence, so it must come from the same
    // catalogue: French gives "Téléphone" here, not "Phone".
    QTest::newRow("selectViewMode/fr/phone") << french.selectViewMode(AppViewMode::phone) << "Choisir Téléphone";
    QTest::newRow("selectViewMode/ar/tv") << arabic.selectViewMode(AppViewMode::tv) << "اختر TV";
    QTest::newRow("displayModeActive/en/tv")
        << english.displayModeActive(AppViewMode::tv)
        << "TV mode is active. Switch between touch-first phone UI and remote-friendly TV UI.";
    QTest::newRow("displayModeActive/fr/phone")
        << french.displayModeActive(AppViewMode::phone)
        << "Le mode Téléphone est actif. Basculez entre l'interface téléphone orientée tactile et l'interface TV "
           "adaptée à la télécommande.";
    QTest::newRow("displayModeActive/ar/tv")
        << arabic.displayModeActive(AppViewMode::tv)
        << "الوضع النشط هو TV. يمكنك التبديل بين واجهة الهاتف المخصصة للمس وواجهة التلفاز المناسبة لجهاز التحكم.";

    // The reason is a complete sentence placed before the countdown. With 2 seconds, the offline
    // text is followed by a space and "Reconnecting automatically in 2s...".
    const QString offline = english.streamOfflineTryLater();
    QTest::newRow("reconnectingAutomatically/en")
        << english.reconnectingAutomatically(offline, 2)
        << "This stream is currently offline. Please try again later. Reconnecting automatically in 2s...";
    QTest::newRow("reconnectingAutomatically/fr") << french.reconnectingAutomatically(QStringLiteral("Panne."), 30)
                                                  << "Panne. Reconnexion automatique dans 30s...";
    QTest::newRow("reconnectingAutomatically/ar") << arabic.reconnectingAutomatically(QStringLiteral("خطأ."), 10)
                                                  << "خطأ. ستتم إعادة الاتصال تلقائياً خلال 10 ث...";

    // The detail is appended as received, without translation. French has a space before the
    // colon, which the Arabic text below does not.
    QTest::newRow("playbackInterrupted/fr")
        << french.playbackInterrupted(QStringLiteral("EOF")) << "La lecture a été interrompue : EOF";
    QTest::newRow("unableToStartHlsWithDetails/ar")
        << arabic.unableToStartHlsWithDetails(QStringLiteral("denied")) << "تعذر بدء بث HLS: denied";

    // The argument is itself a text of the Arabic catalogue, as the method inserts whatever name
    // it is given.
    QTest::newRow("pictureModeNote/ar") << arabic.pictureModeNote(arabic.aspectModeZoom()) << "الصورة: تكبير";
    QTest::newRow("currentVersionLabel/fr")
        << french.currentVersionLabel(QStringLiteral("1.0.2")) << "Version actuelle : 1.0.2";
    QTest::newRow("allowedVersionLabel/ar")
        << arabic.allowedVersionLabel(QStringLiteral("1.1.0")) << "Allowed version: 1.1.0";
    // The current version comes first and the allowed one second. The two values differ so that
    // swapped arguments would show.
    QTest::newRow("updateRequiredMessage/fr")
        << french.updateRequiredMessage(QStringLiteral("1.0.2"), QStringLiteral("1.1.0"))
        << "Cette version de l application ne peut plus afficher le contenu des chaines. Mettez l application a jour "
           "pour continuer. Actuelle : 1.0.2. Autorisee : 1.1.0.";
    // This message stays English in the Arabic catalogue. Comparing with the English getter keeps
    // the row valid when the wording changes.
    QTest::newRow("updateRequiredMessage/ar")
        << arabic.updateRequiredMessage(QStringLiteral("1.0.2"), QStringLiteral("1.1.0"))
        << english.updateRequiredMessage(QStringLiteral("1.0.2"), QStringLiteral("1.1.0"));
}

void TestAppStrings::parameterisedTexts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);

    QCOMPARE(actual, expected);
}

// Catches a text left in English, or French and Arabic swapped, for any key the interface reads.
void TestAppStrings::everyTextIsTranslated()
{
    // The update action and the version gate show English in the Arabic interface.
    const QSet<QByteArray> arabicInEnglish{"update", "updateRequiredTitle", "updateSettingsDescription"};

    // Adding or removing a property fails here until the number is adjusted, a reminder to look at
    // the four getters added by hand below as well.
    const QMetaObject &meta = AppStrings::staticMetaObject;
    QCOMPARE(meta.propertyCount(), 97);

    struct Texts
    {
        QByteArray key;
        QString en, fr, ar;
    };
    QList<Texts> all;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        all.append({property.name(), property.readOnGadget(&english).toString(),
                    property.readOnGadget(&french).toString(), property.readOnGadget(&arabic).toString()});
    }
    // These four texts are read by calling their getters and join the 97 properties, so 101 texts
    // are checked. If one also became a property it would be listed twice, and the final count
    // would no longer match.
    all.append({"unavailableChannelDescription", english.unavailableChannelDescription(),
                french.unavailableChannelDescription(), arabic.unavailableChannelDescription()});
    all.append({"aspectModeFit", english.aspectModeFit(), french.aspectModeFit(), arabic.aspectModeFit()});
    all.append({"aspectModeFill", english.aspectModeFill(), french.aspectModeFill(), arabic.aspectModeFill()});
    all.append({"aspectModeZoom", english.aspectModeZoom(), french.aspectModeZoom(), arabic.aspectModeZoom()});

    QSet<QString> englishTexts;
    for (const Texts &texts : std::as_const(all)) {
        // Points into the list's own entry, which stays unchanged during the loop, and serves as
        // the failure message that names the key.
        const char *key = texts.key.constData();
        QVERIFY2(!texts.en.isEmpty() && !texts.fr.isEmpty() && !texts.ar.isEmpty(), key);
        QVERIFY2(texts.fr != texts.en, key);
        QVERIFY2(texts.fr != texts.ar, key);
        // The exceptions must equal the English text exactly. Translating one into Arabic
        // therefore fails until its key is taken out of the set.
        if (arabicInEnglish.contains(texts.key))
            QVERIFY2(texts.ar == texts.en, key);
        else
            QVERIFY2(hasArabicLetters(texts.ar), key);
        englishTexts.insert(texts.en);
    }
    // No two keys share a text: a getter copied from its neighbour shows up here.
    QCOMPARE(englishTexts.size(), all.size());
}

// Each catalogue speaks its own language while the application shows another one.
void TestAppStrings::languageIndependentOfInstalledTranslation()
{
    // A QTranslator removes itself from the application when destroyed, so the French texts do not
    // outlast this test, even when a check fails early.
    QTranslator installed;
    QVERIFY(installed.load(QStringLiteral(":/i18n/kestrel_fr.qm")));
    QVERIFY(QCoreApplication::installTranslator(&installed));
    // Proves that the translator is in effect for the AppStrings context. Otherwise the checks
    // below would pass without testing anything.
    QCOMPARE(QCoreApplication::translate("AppStrings", "Home"), QStringLiteral("Accueil"));

    QCOMPARE(english.home(), QStringLiteral("Home"));
    QCOMPARE(arabic.home(), QStringLiteral("الرئيسية"));
    QCOMPARE(arabic.channelCount(3), QStringLiteral("3 قناة"));
    // The inserted label has to stay English too: a lookup through the application would give
    // "Téléphone" inside the English sentence.
    QCOMPARE(english.selectViewMode(AppViewMode::phone), QStringLiteral("Select Phone"));
}

QTEST_GUILESS_MAIN(TestAppStrings)
#include "tst_app_strings.moc"
