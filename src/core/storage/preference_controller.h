#pragma once

#include "local_preferences.h"

#include <optional>

namespace kestrel {

// A setting saved as text under Derived::preferenceKey and read back through Derived::decode (which also
// answers for a missing or unknown text). A choice made in this run stands whatever becomes of the store.
template<typename Derived, typename Value, typename Choice = Value>
class PreferenceController : public AsyncNotifier<Value>
{
public:
    // Sets the value now, then writes Derived::encode of it; a failed write is thrown to the caller and the
    // choice stays in effect for this run.
    QCoro::Task<> select(Choice choice)
    {
        _chosen = choice;
        this->setState(LoadState<Value>::data(choice));
        const auto store = co_await this->container().future(sharedPreferencesProvider);
        store->setString(Derived::preferenceKey, Derived::encode(choice));
    }

protected:
    QCoro::Task<Value> build(Ref ref) override
    {
        if (_chosen)
            co_return *_chosen;
        const auto store = co_await ref.watchFuture(sharedPreferencesProvider);
        co_return Derived::decode(store->getString(Derived::preferenceKey).value_or(QString()), ref);
    }

private:
    std::optional<Choice> _chosen;
};

// A resolved provider's computation: the controller's value once loaded, else fallback (loading, failed, none).
template<typename Resolved, typename Controller>
auto resolvedPreference(const AsyncNotifierProvider<Controller> &controller, Resolved (*fallback)(const Ref &))
{
    return [&controller, fallback](const Ref &ref) {
        const auto &state = ref.watch(controller);
        if (state.status() == LoadState<typename Controller::ValueType>::Status::Data)
            if (const std::optional<Resolved> loaded = state.value())
                return *loaded;
        return fallback(ref);
    };
}

} // namespace kestrel
