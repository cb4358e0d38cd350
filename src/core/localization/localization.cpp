#include "localization.h"
#include "localization_logging.h"

#include "core/state/provider_scope.h"
#include "core/storage/app_language_controller.h"

#include <QPointer>
#include <QQmlEngine>

namespace kestrel {

namespace {

QCoro::Task<> saveLanguage(ProviderContainer &container, AppLanguage language, QPointer<Localization> localization)
{
    try {
        co_await container.notifier(appLanguageControllerProvider).select(language);
    } catch (const std::exception &e) {
        // The language stays in effect for this run; it is just not remembered.
        qCWarning(lcLocalization) << "could not save the interface language:" << e.what();
        if (localization)
            emit localization->saveFailed();
    }
}

} // namespace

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

void Localization::select(AppLanguage language)
{
    if (_container)
        saveLanguage(*_container, language, this);
}

void Localization::apply(AppLanguage language)
{
    _language = language;
    _strings = AppStrings::fromLanguage(language);
    emit changed();
}

AppStrings AppStrings::of(const QObject *viewItem)
{
    const auto *container = provider_scope::containerOf(viewItem ? qmlEngine(viewItem) : nullptr);
    if (!container)
        return AppStrings::fromLocale(QLocale(QStringLiteral("en")));
    return AppStrings::fromLanguage(const_cast<ProviderContainer *>(container)->read(resolvedAppLanguageProvider));
}

} // namespace kestrel
