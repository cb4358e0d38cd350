#include "app_strings.h"
#include "localization_logging.h"

#include <QTranslator>
#include <map>
#include <memory>
#include <utility>

namespace kestrel {

namespace {

// The compiled translation file of one language, embedded as a resource. A file that cannot be loaded is
// logged and leaves that language's texts in English.
std::unique_ptr<const QTranslator> loadTranslation(const QString &code)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/kestrel_%1.qm").arg(code)))
        qCWarning(lcLocalization) << "no translation file for" << code << "- its texts stay in English";
    return translator;
}

// The translation of a language code, or none for English, the source language. Every translation is
// loaded on the first call; they stay unchanged for the rest of the run.
const QTranslator *translationOf(const QString &code)
{
    static const auto translations = [] {
        std::map<QString, std::unique_ptr<const QTranslator>> loaded;
        for (const AppLanguage language : allAppLanguages) {
            if (language != AppLanguage::en)
                loaded.emplace(codeOf(language), loadTranslation(codeOf(language)));
        }
        return loaded;
    }();
    const auto found = translations.find(code);
    return found == translations.end() ? nullptr : found->second.get();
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
    return codeOf(appLanguageFromLocale(locale).value_or(AppLanguage::en));
}

QString AppStrings::_t(const char *english) const
{
    if (const QTranslator *translation = translationOf(_code)) {
        QString text = translation->translate("AppStrings", english);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(english);
}

// Texts assembled from values.

QString AppStrings::viewModeLabel(AppViewMode mode) const
{
    if (mode == AppViewMode::tv)
        return QStringLiteral("TV");
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Phone"));
}

QString AppStrings::displayModeActive(AppViewMode mode) const
{
    //: %1 is the view mode's label: "TV" or "Phone".
    return _t(QT_TRANSLATE_NOOP("AppStrings",
                                "%1 mode is active. Switch between touch-first phone UI and remote-friendly TV UI."))
        .arg(viewModeLabel(mode));
}

QString AppStrings::selectViewMode(AppViewMode mode) const
{
    //: %1 is the view mode's label: "TV" or "Phone".
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Select %1")).arg(viewModeLabel(mode));
}

QString AppStrings::channelCount(int count) const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "%1 channels")).arg(count);
}

QString AppStrings::framesDropped(qint64 count) const
{
    //: %1 is a number of video frames.
    return _t(QT_TRANSLATE_NOOP("AppStrings", "%1 dropped")).arg(count);
}

QString AppStrings::pictureModeNote(const QString &mode) const
{
    //: Shown a moment after the picture's aspect mode changes; %1 is the mode's name ("Fit", "Zoom").
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Picture: %1")).arg(mode);
}

QString AppStrings::noChannelNumber(int number) const
{
    //: %1 is the channel number the user typed.
    return _t(QT_TRANSLATE_NOOP("AppStrings", "No channel %1")).arg(number);
}

QString AppStrings::serverReturnedError(std::optional<int> statusCode) const
{
    // In Arabic a left-to-right mark keeps the full stop after the parenthesised number.
    if (!statusCode)
        return _t(QT_TRANSLATE_NOOP("AppStrings", "The server returned an error."));
    //: %1 is the HTTP status code.
    return _t(QT_TRANSLATE_NOOP("AppStrings", "The server returned an error (%1).")).arg(*statusCode);
}

QString AppStrings::playbackInterrupted(const QString &detail) const
{
    //: %1 is the player's own description of the fault.
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Playback was interrupted: %1")).arg(detail);
}

QString AppStrings::reconnectingAutomatically(const QString &message, int seconds) const
{
    //: %1 is a complete sentence telling what went wrong; %2 is the number of seconds left.
    return _t(QT_TRANSLATE_NOOP("AppStrings", "%1 Reconnecting automatically in %2s..."))
        .arg(message, QString::number(seconds));
}

QString AppStrings::unableToStartHlsWithDetails(const QString &detail) const
{
    //: %1 is the player's own description of the fault.
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Unable to start the HLS stream: %1")).arg(detail);
}

QString AppStrings::manifestLoadFailure(const QString &host, std::optional<int> statusCode) const
{
    if (!statusCode) {
        //: %1 is the media server's host name.
        return _t(QT_TRANSLATE_NOOP("AppStrings",
                                    "The play endpoint returned an HLS URL, but the app cannot load the manifest "
                                    "from %1. Check IPTV_HLS_BASE_URL/media server and try again."))
            .arg(host);
    }
    //: %1 is the media server's host name, %2 the HTTP status code it answered with.
    return _t(QT_TRANSLATE_NOOP("AppStrings",
                                "The play endpoint returned an HLS URL, but the app cannot load the manifest from "
                                "%1. HTTP %2. Check IPTV_HLS_BASE_URL/media server and try again."))
        .arg(host, QString::number(*statusCode));
}

// The version gate's French is written without accents, and its Arabic interface shows the English text.

QString AppStrings::currentVersionLabel(const QString &version) const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Current version: %1")).arg(version);
}

QString AppStrings::allowedVersionLabel(const QString &version) const
{
    return _t(QT_TRANSLATE_NOOP("AppStrings", "Allowed version: %1")).arg(version);
}

QString AppStrings::updateRequiredMessage(const QString &current, const QString &allowed) const
{
    //: %1 is the installed version, %2 the oldest version the service still accepts.
    return _t(QT_TRANSLATE_NOOP("AppStrings",
                                "This app version can no longer display channel content. Update the app to continue. "
                                "Current: %1. Allowed: %2."))
        .arg(current, allowed);
}

} // namespace kestrel
