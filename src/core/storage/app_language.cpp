/*
 * Converts between AppLanguage, its stored code and QLocale. codeOf holds the one table of codes:
 * decoding searches it through allAppLanguages, and a locale is first reduced to its canonical
 * code and then decoded the same way.
 */
#include "app_language.h"

namespace kestrel {

QString codeOf(AppLanguage language)
{
    switch (language) {
    case AppLanguage::en:
        return QStringLiteral("en");
    case AppLanguage::fr:
        return QStringLiteral("fr");
    case AppLanguage::ar:
        return QStringLiteral("ar");
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it reads as
    // English.
    return QStringLiteral("en");
}

QLocale localeOf(AppLanguage language)
{
    return QLocale(codeOf(language));
}

std::optional<AppLanguage> decodeAppLanguage(const QString &code)
{
    for (const AppLanguage language : allAppLanguages) {
        if (codeOf(language) == code)
            return language;
    }
    // The whole code has to match, so "EN" and "fr-CA" both end here.
    return std::nullopt;
}

QString canonicalLanguageCode(const QLocale &locale)
{
    // QLocale already maps deprecated codes to the language they stand for.
    return QLocale::languageToCode(locale.language());
}

std::optional<AppLanguage> appLanguageFromLocale(const QLocale &locale)
{
    // A French locale of any region gives fr, because the region is gone before decoding; a German
    // one gives none.
    return decodeAppLanguage(canonicalLanguageCode(locale));
}

} // namespace kestrel
