#pragma once

#include "provider_container.h"

namespace kestrel {

// What a provider's computation uses to reach other providers. watch subscribes: a change of the watched
// provider recomputes this one. read does not subscribe. A Ref belongs to one computation: once that
// computation is superseded, using it throws StaleRefError.
class Ref
{
public:
    explicit Ref(std::shared_ptr<ComputationToken> token) : _token(std::move(token)) {}

    template<typename P>
    decltype(auto) watch(const P &provider) const
    {
        auto &dependency = provider.elementIn(container());
        self().watch(dependency);
        return dependency.state();
    }

    template<typename P>
    decltype(auto) read(const P &provider) const
    {
        return container().read(provider);
    }

    // Watches an asynchronous provider and waits for its value (its failure is thrown).
    template<typename P>
    auto watchFuture(const P &provider) const
    {
        auto &dependency = provider.elementIn(container());
        self().watch(dependency);
        return ProviderContainer::awaitSettled(dependency);
    }

    // Waits for an asynchronous provider's value without subscribing.
    template<typename P>
    auto readFuture(const P &provider) const
    {
        return container().future(provider);
    }

    template<typename P>
    void invalidate(const P &provider) const
    {
        container().invalidate(provider);
    }

    // Runs when this computation ends: the provider recomputes or the container goes away.
    void onDispose(std::function<void()> action) const { self().addDisposer(std::move(action)); }

    // False once this computation was superseded or disposed.
    [[nodiscard]] bool mounted() const { return _token->element != nullptr; }

    [[nodiscard]] ProviderContainer &container() const { return self().container(); }
    [[nodiscard]] Clock &clock() const { return container().clock(); }

private:
    [[nodiscard]] ElementBase &self() const
    {
        if (!_token->element)
            throw StaleRefError();
        return *_token->element;
    }

    std::shared_ptr<ComputationToken> _token;
};

} // namespace kestrel
