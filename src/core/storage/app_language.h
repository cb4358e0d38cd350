#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace kestrel {

namespace languages {
Q_NAMESPACE
// QML reads Languages.AppLanguage.ar (enum values in lower case are only reachable through the enum).
QML_NAMED_ELEMENT(Languages)
// The interface languages, in the order every list shows them.
enum class AppLanguage { en, fr, ar };
Q_ENUM_NS(AppLanguage)
} // namespace languages
using languages::AppLanguage;

inline constexpr std::array allAppLanguages{AppLanguage::en, AppLanguage::fr, AppLanguage::ar};

// The stored code: "en", "fr" or "ar".
[[nodiscard]] QString codeOf(AppLanguage language);
// A locale made of the language code only.
[[nodiscard]] QLocale localeOf(AppLanguage language);
// The language whose stored code is exactly code (case-sensitive), or none.
[[nodiscard]] std::optional<AppLanguage> decodeAppLanguage(const QString &code);

// The locale's language code in canonical form: deprecated ISO 639 codes are replaced by their preferred
// values ("iw" by "he", "in" by "id", "mo" by "ro"); region and script are dropped.
[[nodiscard]] QString canonicalLanguageCode(const QLocale &locale);
// The first language (en, fr, ar) whose code is the locale's canonical language code, or none.
[[nodiscard]] std::optional<AppLanguage> appLanguageFromLocale(const QLocale &locale);

} // namespace kestrel
