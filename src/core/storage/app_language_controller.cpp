/*
 * Settles the interface language from three sources in turn: the choice made in this run, the
 * saved code, the device's locale. select() publishes its choice before it waits for the store,
 * and resolvedAppLanguageProvider turns the loading and failed states into a plain language, so
 * that its readers need not handle them.
 */
#include "app_language_controller.h"

#include "core/platform/device_locale.h"
#include "local_preferences.h"

namespace kestrel {

namespace {

AppLanguage deviceLanguageOrEnglish(const QLocale &device)
{
    return appLanguageFromLocale(device).value_or(AppLanguage::en);
}

} // namespace

QCoro::Task<AppLanguage> AppLanguageController::build(Ref ref)
{
    // Tested before the store is awaited, so a build that finds a choice neither waits for the
    // store nor fails with it.
    if (_chosen)
        co_return *_chosen;
    const auto store = co_await ref.watchFuture(sharedPreferencesProvider);
    // A missing value and an unknown code take the same path: neither decodes, and the device's
    // language is used.
    if (const auto saved = decodeAppLanguage(store->getString(preferenceKey).value_or(QString())))
        co_return *saved;
    co_return deviceLanguageOrEnglish(ref.read(deviceLocaleProvider));
}

QCoro::Task<> AppLanguageController::select(AppLanguage language)
{
    // Set before the first suspension, so that a build starting during the wait below already
    // finds it.
    _chosen = language;
    setState(LoadState<AppLanguage>::data(language));
    const auto store = co_await container().future(sharedPreferencesProvider);
    store->setString(preferenceKey, codeOf(language));
}

const AsyncNotifierProvider<AppLanguageController> appLanguageControllerProvider;

const Provider<AppLanguage> resolvedAppLanguageProvider([](const Ref &ref) {
    const auto &state = ref.watch(appLanguageControllerProvider);
    // value() is read in the Data state alone; the other states fall through to the device's
    // language.
    if (state.status() == LoadState<AppLanguage>::Status::Data)
        return state.value();
    return deviceLanguageOrEnglish(ref.read(deviceLocaleProvider));
});

} // namespace kestrel
