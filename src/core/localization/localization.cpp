/*
 * Keeps the strings, language and text direction that QML binds to in step with the container's
 * resolved language. The constructor subscribes, and apply() stores each new language before
 * signalling. AppStrings::of() takes another path and reads the language afresh on each call.
 */
#include "localization.h"

#include "core/state/provider_scope.h"
#include "core/storage/app_language_controller.h"

#include <QQmlEngine>

#include <utility>

namespace kestrel {

Localization::Localization(ProviderContainer *container, QObject *parent) : QObject(parent), _container(container)
{
    if (_container) {
        _subscription = _container->listen(
            resolvedAppLanguageProvider, [this](AppLanguage language) { apply(language); }, true);
    }
}

Localization *Localization::create(QQmlEngine *engine, QJSEngine *)
{
    return new Localization(provider_scope::containerOf(engine));
}

void Localization::apply(AppLanguage language)
{
    const AppLanguage previous = std::exchange(_language, language);
    const bool wasRightToLeft = previous == AppLanguage::ar;
    // Replaced before either signal, so a binding re-run by languageChanged already reads the new
    // texts.
    _strings = AppStrings::fromLanguage(language);
    if (language != previous)
        emit languageChanged();
    // From en to ar both signals fire; between two languages other than ar, only languageChanged
    // does.
    if (rightToLeft() != wasRightToLeft)
        emit rightToLeftChanged();
}

AppStrings AppStrings::of(const QObject *viewItem)
{
    const auto *container = provider_scope::containerOf(viewItem ? qmlEngine(viewItem) : nullptr);
    if (!container)
        return AppStrings::fromLocale(QLocale(QStringLiteral("en")));
    return AppStrings::fromLanguage(const_cast<ProviderContainer *>(container)->read(resolvedAppLanguageProvider));
}

} // namespace kestrel
