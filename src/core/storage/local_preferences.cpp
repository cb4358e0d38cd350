/*
 * Opens the INI-backed preference store and hands it out asynchronously: the provider runs
 * openPreferenceStore on the default path, and preferenceStoreFuture gives services a function
 * that reads that same provider.
 */
#include "local_preferences.h"

#include "core/platform/settings_preference_store.h"
#include "storage_logging.h"

namespace kestrel {

const FutureProvider<std::shared_ptr<PreferenceStore>> sharedPreferencesProvider(
    [](Ref) -> QCoro::Task<std::shared_ptr<PreferenceStore>> {
        co_return openPreferenceStore(SettingsPreferenceStore::defaultPath());
    });

std::shared_ptr<PreferenceStore> openPreferenceStore(const QString &path)
{
    auto store = std::make_shared<SettingsPreferenceStore>(path);
    // Each state ends at the same return: an unreadable file costs a warning, not an error, and
    // the caller still gets a store.
    switch (store->fileState()) {
    case SettingsPreferenceStore::FileState::readable:
        break;
    case SettingsPreferenceStore::FileState::unreadableCopiedAside:
        qCWarning(lcStorage) << "the preference file" << path << "cannot be read; a copy of it is kept at"
                             << store->corruptCopyPath();
        break;
    case SettingsPreferenceStore::FileState::unreadableNotCopied:
        qCWarning(lcStorage) << "the preference file" << path << "cannot be read and no copy of it could be made at"
                             << store->corruptCopyPath() << "; preferences will not be saved over it";
        break;
    }
    return store;
}

PreferenceStoreFuture preferenceStoreFuture(const Ref &ref)
{
    // The lambda keeps its own copy of ref because it outlives this call; the provider is read at
    // each invocation.
    return [ref]() { return ref.readFuture(sharedPreferencesProvider); };
}

} // namespace kestrel
