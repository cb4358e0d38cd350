#pragma once

#include "core/time/clock.h"
#include "element.h"

#include <QCoro/QCoroTask>

#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace kestrel {

// A replacement for a provider's computation, given when the container is created (tests, previews).
struct ProviderOverride
{
    const void *provider;
    std::any create;
};

// Used after the computation it belonged to was superseded or its entry disposed.
class StaleRefError : public std::logic_error
{
public:
    StaleRefError() : std::logic_error("provider ref used after its computation ended") {}
};

// Awaited an entry that was disposed before it settled (the container went away).
class ProviderDisposedError : public std::runtime_error
{
public:
    ProviderDisposedError() : std::runtime_error("provider disposed while awaited") {}
};

// Keeps a listener registered; closing it (or destroying it) removes the listener.
class ProviderSubscription
{
public:
    ProviderSubscription() = default;
    ProviderSubscription(std::weak_ptr<bool> containerAlive, ElementBase *element, quint64 id)
        : _containerAlive(std::move(containerAlive)), _element(element), _id(id)
    {}
    ProviderSubscription(ProviderSubscription &&other) noexcept { *this = std::move(other); }
    ProviderSubscription &operator=(ProviderSubscription &&other) noexcept
    {
        if (this != &other) {
            close();
            _containerAlive = std::move(other._containerAlive);
            _element = std::exchange(other._element, nullptr);
            _id = other._id;
        }
        return *this;
    }
    ~ProviderSubscription() { close(); }

    void close()
    {
        if (_element && !_containerAlive.expired())
            _element->removeListener(_id);
        _element = nullptr;
    }

private:
    std::weak_ptr<bool> _containerAlive;
    ElementBase *_element = nullptr;
    quint64 _id = 0;
};

// The application's shared state: one entry per provider (and per family argument), created on first use
// and kept until the container goes away. Nothing is disposed automatically.
class ProviderContainer
{
public:
    explicit ProviderContainer(std::vector<ProviderOverride> overrides = {}, Clock &clock = SystemClock::instance());
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer &) = delete;
    ProviderContainer &operator=(const ProviderContainer &) = delete;

    [[nodiscard]] Clock &clock() const { return _clock; }

    // The current state, without subscribing: a plain provider's value (its failure rethrown), or an
    // asynchronous provider's LoadState.
    template<typename P>
    decltype(auto) read(const P &provider)
    {
        return provider.elementIn(*this).state();
    }

    // Calls listener with the new state on every change (and at once when fireImmediately).
    template<typename P, typename Listener>
    [[nodiscard]] ProviderSubscription listen(const P &provider, Listener listener, bool fireImmediately = false)
    {
        auto &element = provider.elementIn(*this);
        element.ensureBuilt();
        auto *raw = &element;
        const quint64 id = element.addListener([raw, listener]() mutable { listener(raw->state()); });
        ProviderSubscription subscription(_alive, &element, id);
        if (fireImmediately)
            listener(element.state());
        return subscription;
    }

    // Recomputes the provider while keeping its previous outcome (refreshing).
    template<typename P>
    void invalidate(const P &provider)
    {
        provider.elementIn(*this).invalidate();
    }

    // The controller object of a notifier provider.
    template<typename P>
    auto &notifier(const P &provider)
    {
        auto &element = provider.elementIn(*this);
        element.ensureBuilt();
        return element.notifier();
    }

    // Waits until an asynchronous provider has settled; its value, or its failure thrown.
    template<typename P>
    auto future(const P &provider)
    {
        return awaitSettled(provider.elementIn(*this));
    }

    template<typename Element>
    static QCoro::Task<typename Element::ValueType> awaitSettled(Element &element);

    // For provider definitions: the entry of a provider, made by make() on first use.
    template<typename Element, typename Make>
    Element &entry(const void *provider, Make &&make)
    {
        if (const auto it = _entries.find(provider); it != _entries.end())
            return static_cast<Element &>(*it->second);
        auto &element = adopt(make());
        _entries.emplace(provider, &element);
        return static_cast<Element &>(element);
    }

    // For family definitions: the entry of one argument of a family.
    template<typename Element, typename Arg, typename Make>
    Element &familyEntry(const void *family, const Arg &arg, Make &&make)
    {
        auto &slot = _families[family];
        if (!slot)
            slot = std::make_shared<std::map<Arg, ElementBase *>>();
        auto &members = *std::static_pointer_cast<std::map<Arg, ElementBase *>>(slot);
        if (const auto it = members.find(arg); it != members.end())
            return static_cast<Element &>(*it->second);
        auto &element = adopt(make());
        members.emplace(arg, &element);
        return static_cast<Element &>(element);
    }

    // The computation to use for a provider: its override when there is one, else its own.
    template<typename Create>
    [[nodiscard]] Create computationOf(const void *provider, const Create &own) const
    {
        if (const auto it = _overrides.find(provider); it != _overrides.end())
            return std::any_cast<Create>(it->second);
        return own;
    }

private:
    ElementBase &adopt(std::unique_ptr<ElementBase> element);

    Clock &_clock;
    std::unordered_map<const void *, std::any> _overrides;
    std::unordered_map<const void *, ElementBase *> _entries;
    std::unordered_map<const void *, std::shared_ptr<void>> _families;
    std::vector<std::unique_ptr<ElementBase>> _owned; // in creation order
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

namespace detail {

class SettledAwaiter
{
public:
    explicit SettledAwaiter(ElementBase &element) : _element(element) {}
    [[nodiscard]] bool await_ready() const { return _element.isDisposed(); }
    void await_suspend(std::coroutine_handle<> handle) { _element.addWaiter({handle, &_disposed}); }
    // True when the entry was disposed while waiting.
    [[nodiscard]] bool await_resume() const { return _disposed || _element.isDisposed(); }

private:
    ElementBase &_element;
    bool _disposed = false;
};

} // namespace detail

template<typename Element>
QCoro::Task<typename Element::ValueType> ProviderContainer::awaitSettled(Element &element)
{
    element.ensureBuilt();
    while (!element.isSettled()) {
        if (co_await detail::SettledAwaiter(element))
            throw ProviderDisposedError();
    }
    const auto &state = element.state();
    if (state.hasError())
        std::rethrow_exception(state.error());
    co_return state.value();
}

} // namespace kestrel
