/*
 * Keeps Qt's own texts in the application's language. The container subscription calls load(),
 * which swaps the installed translators for those of the new language and then refreshes the QML
 * engine.
 */
#include "qt_translations.h"

#include "core/storage/app_language_controller.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QQmlEngine>

namespace kestrel {

QtTranslations::QtTranslations(ProviderContainer &container, QQmlEngine &engine) : _engine(engine)
{
    _subscription = container.listen(
        resolvedAppLanguageProvider, [this](AppLanguage language) { load(language); }, true);
}

QtTranslations::~QtTranslations()
{
    for (const auto &translator : _installed)
        QCoreApplication::removeTranslator(translator.get());
}

void QtTranslations::load(AppLanguage language)
{
    for (const auto &translator : _installed)
        QCoreApplication::removeTranslator(translator.get());
    _installed.clear();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogue : {"qtbase", "qtdeclarative"}) {
        auto translator = std::make_unique<QTranslator>();
        // English needs none; a missing file leaves Qt's English texts in place.
        if (language != AppLanguage::en
            && translator->load(localeOf(language), QLatin1String(catalogue), QStringLiteral("_"), folder)) {
            // Installing does not transfer ownership, so the translator must stay in _installed
            // until it is removed; one that failed to load is destroyed with this iteration.
            QCoreApplication::installTranslator(translator.get());
            _installed.push_back(std::move(translator));
        }
    }
    // Runs after both catalogues are settled, so bindings that use translated strings are
    // evaluated again just once.
    _engine.retranslate();
}

} // namespace kestrel
