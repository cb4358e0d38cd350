/*
 * Supplies the application's texts in English, French and Arabic. fromLanguage and fromLocale
 * reduce the wanted language to one code, and _t compares that code on each call to pick one of
 * three literals. The methods further down join such fragments with labels, numbers and details at
 * run time. The order of the pieces is the same in all three languages, so a translation has to be
 * worded around the place of the value, and the spaces at the edges of the fragments are part of
 * the text.
 */
#include "app_strings.h"

#include <utility>

namespace kestrel {

namespace {

// The prefix and suffix disappear together with the number, so callers can insert the result
// unconditionally: 503 with " (" and ")" gives " (503)", and no status gives an empty text.
QString statusPart(std::optional<int> statusCode, const char *prefix, const char *suffix)
{
    if (!statusCode)
        return {};
    return QLatin1String(prefix) + QString::number(*statusCode) + QLatin1String(suffix);
}

} // namespace

AppStrings::AppStrings() : _code(QStringLiteral("en")) {}

AppStrings::AppStrings(QString code) : _code(std::move(code)) {}

AppStrings AppStrings::fromLocale(const QLocale &locale)
{
    return AppStrings(_normalizedCode(locale));
}

AppStrings AppStrings::fromLanguage(AppLanguage language)
{
    return fromLocale(localeOf(language));
}

QLocale AppStrings::locale() const
{
    return QLocale(_code);
}

QString AppStrings::_normalizedCode(const QLocale &locale)
{
    const QString code = canonicalLanguageCode(locale);
    if (code == QLatin1String("fr") || code == QLatin1String("ar"))
        return code;
    // Every other language becomes English here, so a catalogue made from a locale holds one of
    // the three codes that _t tells apart.
    return QStringLiteral("en");
}

// The literals are decoded as UTF-8, so this source must be saved and compiled as UTF-8, or the
// accents and the Arabic would come out garbled. A code other than "fr" and "ar" gets the English
// text.
QString AppStrings::_t(const char *english, const char *french, const char *arabic) const
{
    if (_code == QLatin1String("fr"))
        return QString::fromUtf8(french);
    if (_code == QLatin1String("ar"))
        return QString::fromUtf8(arabic);
    return QString::fromUtf8(english);
}

// Texts assembled from values.

QString AppStrings::viewModeLabel(AppViewMode mode) const
{
    // The same abbreviation serves all three languages, so it does not go through _t.
    if (mode == AppViewMode::tv)
        return QStringLiteral("TV");
    return _t("Phone", "Téléphone", "الهاتف");
}

// For the phone mode, English begins "Phone mode is active." and French "Le mode Téléphone est
// actif.": the empty English opening lets one expression serve both word orders.
QString AppStrings::displayModeActive(AppViewMode mode) const
{
    // English opens with the label; French and Arabic lead into it.
    return _t("", "Le mode ", "الوضع النشط هو ") + viewModeLabel(mode)
        + _t(" mode is active. Switch between touch-first phone UI and remote-friendly TV UI.",
             " est actif. Basculez entre l'interface téléphone orientée tactile et l'interface TV adaptée à la "
             "télécommande.",
             ". يمكنك التبديل بين واجهة الهاتف المخصصة للمس وواجهة التلفاز المناسبة لجهاز التحكم.");
}

QString AppStrings::selectViewMode(AppViewMode mode) const
{
    return _t("Select ", "Choisir ", "اختر ") + viewModeLabel(mode);
}

QString AppStrings::channelCount(int count) const
{
    // QString::number ignores the locale and does not group digits, so 1200 reads "1200 channels"
    // in English and keeps the same digits in Arabic.
    return QString::number(count) + _t(" channels", " chaînes", " قناة");
}

QString AppStrings::framesDropped(qint64 count) const
{
    return QString::number(count) + _t(" dropped", " perdues", " مفقودة");
}

QString AppStrings::noChannelNumber(int number) const
{
    return _t("No channel ", "Aucune chaîne ", "لا توجد قناة ") + QString::number(number);
}

QString AppStrings::serverReturnedError(std::optional<int> statusCode) const
{
    // The status brings its own leading space and stands before the full stop: 404 gives "The
    // server returned an error (404)." and no status gives "The server returned an error."
    const QString status = statusPart(statusCode, " (", ")");
    // The left-to-right mark keeps the full stop after the parenthesised number in right-to-left text.
    return _t("The server returned an error", "Le serveur a renvoyé une erreur", "أعاد الخادم خطأ") + status
        + _t(".", ".", "\u200E.");
}

QString AppStrings::playbackInterrupted(const QString &detail) const
{
    // The colon belongs to the translated part because French puts a space before it. The detail
    // follows unchanged, in whatever language it was passed, and no full stop is added.
    return _t("Playback was interrupted: ", "La lecture a été interrompue : ", "تمت مقاطعة التشغيل: ") + detail;
}

QString AppStrings::reconnectingAutomatically(const QString &message, int seconds) const
{
    // The space after the message comes from the translated fragment, so the message is passed
    // without one: "Connection lost." and 5 give "Connection lost. Reconnecting automatically in
    // 5s...".
    return message
        + _t(" Reconnecting automatically in ", " Reconnexion automatique dans ", " ستتم إعادة الاتصال تلقائياً خلال ")
        + QString::number(seconds) + _t("s...", "s...", " ث...");
}

QString AppStrings::unableToStartHlsWithDetails(const QString &detail) const
{
    return _t("Unable to start the HLS stream: ", "Impossible de démarrer le flux HLS : ", "تعذر بدء بث HLS: ")
        + detail;
}

QString AppStrings::manifestLoadFailure(const QString &host, std::optional<int> statusCode) const
{
    // This part is a small sentence of its own, with its space in front and its full stop behind.
    // With 404 the text runs "HTTP 404." between the host and the advice; without a status the
    // advice follows the host's full stop directly.
    const QString status = statusPart(statusCode, " HTTP ", ".");
    return _t("The play endpoint returned an HLS URL, but the app cannot load the manifest from ",
              "Le point de lecture a renvoyé une URL HLS, mais l'application ne peut pas charger le manifeste "
              "depuis ",
              "أعاد مسار التشغيل رابط HLS، لكن التطبيق لا يستطيع تحميل ملف البث من ")
        + host + QLatin1Char('.') + status
        + _t(" Check IPTV_HLS_BASE_URL/media server and try again.",
             " Vérifiez IPTV_HLS_BASE_URL/le serveur média puis réessayez.",
             " تحقق من IPTV_HLS_BASE_URL أو خادم الوسائط ثم حاول مرة أخرى.");
}

// The version gate's French is written without accents, and its Arabic interface shows the English text.

QString AppStrings::currentVersionLabel(const QString &version) const
{
    return _t("Current version: ", "Version actuelle : ", "Current version: ") + version;
}

QString AppStrings::allowedVersionLabel(const QString &version) const
{
    return _t("Allowed version: ", "Version autorisee : ", "Allowed version: ") + version;
}

QString AppStrings::updateRequiredMessage(const QString &current, const QString &allowed) const
{
    // Named once because it is passed twice below, as the English and as the Arabic text, so a
    // change of wording reaches both.
    static constexpr const char *english
        = "This app version can no longer display channel content. Update the app to continue. Current: ";
    // With 1.0.2 installed and 1.0.3 allowed, the English text ends "Current: 1.0.2. Allowed:
    // 1.0.3." The full stop after the first version comes from the middle fragment, the last one
    // from the final character.
    return _t(english,
              "Cette version de l application ne peut plus afficher le contenu des chaines. Mettez l application a "
              "jour pour continuer. Actuelle : ",
              english)
        + current + _t(". Allowed: ", ". Autorisee : ", ". Allowed: ") + allowed + QLatin1Char('.');
}

} // namespace kestrel
