#pragma once

#include "async_element.h"
#include "value_element.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kestrel {

// The definition of one provider: where its entry is and which computation the entry runs.
template<typename ElementT>
class ProviderDefinition
{
public:
    using Element = ElementT;
    using Create = typename Element::Create;

    explicit ProviderDefinition(Create create) : _create(std::move(create)) {}
    // A provider is known by its address: a copy would be another provider.
    ProviderDefinition(const ProviderDefinition &) = delete;
    ProviderDefinition &operator=(const ProviderDefinition &) = delete;

    Element &elementIn(ProviderContainer &container) const
    {
        return container.entry<Element>(
            this, [&]() { return std::make_unique<Element>(container, container.computationOf(this, _create)); });
    }
    [[nodiscard]] ProviderOverride overrideWith(Create create) const { return {this, std::move(create)}; }

private:
    Create _create;
};

// A family: one entry per argument, each computed and cached on its own.
template<typename ElementT, typename Arg, typename Result, typename RefParam>
class FamilyDefinition
{
public:
    using Create = std::function<Result(RefParam, const Arg &)>;

    struct Member
    {
        const FamilyDefinition *family;
        Arg arg;
        using Element = ElementT;

        Element &elementIn(ProviderContainer &container) const
        {
            return container.familyEntry<Element>(family, arg, [&]() {
                auto create = container.computationOf(family, family->_create);
                return std::make_unique<Element>(container, typename Element::Create([create, arg = arg](RefParam ref) {
                                                     return create(ref, arg);
                                                 }));
            });
        }
    };

    explicit FamilyDefinition(Create create) : _create(std::move(create)) {}
    FamilyDefinition(const FamilyDefinition &) = delete;
    FamilyDefinition &operator=(const FamilyDefinition &) = delete;
    [[nodiscard]] Member operator()(Arg arg) const { return Member{this, std::move(arg)}; }
    [[nodiscard]] ProviderOverride overrideWith(Create create) const { return {this, std::move(create)}; }

private:
    Create _create;
};

// A plain provider: a value computed from the providers it watches, kept until one of them changes.
template<typename T>
class Provider : public ProviderDefinition<ValueElement<T>>
{
public:
    using ProviderDefinition<ValueElement<T>>::ProviderDefinition;

    [[nodiscard]] ProviderOverride overrideWithValue(T value) const
    {
        return this->overrideWith([value](const Ref &) { return value; });
    }
};

// The entry of an asynchronous provider whose computation is one coroutine.
template<typename T>
class FutureElement final : public TaskElement<T>
{
public:
    using Create = std::function<QCoro::Task<T>(Ref)>;

    FutureElement(ProviderContainer &container, Create create) : TaskElement<T>(container), _create(std::move(create))
    {}

protected:
    QCoro::Task<T> start(const Ref &ref) override { return _create(ref); }

private:
    Create _create;
};

// An asynchronous provider: one coroutine computes a LoadState.
template<typename T>
using FutureProvider = ProviderDefinition<FutureElement<T>>;

template<typename T, typename Arg>
using ProviderFamily = FamilyDefinition<ValueElement<T>, Arg, T, const Ref &>;

template<typename T, typename Arg>
using FutureProviderFamily = FamilyDefinition<FutureElement<T>, Arg, QCoro::Task<T>, Ref>;

// Where a stream provider's computation sends its values. Values sent after the computation ended are
// dropped.
template<typename T>
class StreamSink
{
public:
    StreamSink(AsyncElement<T> *element, std::shared_ptr<ComputationToken> token)
        : _element(element), _token(std::move(token))
    {}
    void add(T value) const
    {
        if (_token->element == _element)
            _element->setState(LoadState<T>::data(std::move(value)));
    }
    void addError(std::exception_ptr error) const
    {
        if (_token->element == _element)
            _element->setState(_element->state().failedWith(std::move(error)));
    }

private:
    AsyncElement<T> *_element;
    std::shared_ptr<ComputationToken> _token;
};

// The entry of a stream provider: its computation sets up a source that sends values over time.
template<typename T>
class StreamElement final : public AsyncElement<T>
{
public:
    using Create = std::function<void(const Ref &, StreamSink<T>)>;

    StreamElement(ProviderContainer &container, Create create) : AsyncElement<T>(container), _create(std::move(create))
    {}

protected:
    void launch(const Ref &ref) override
    {
        try {
            _create(ref, StreamSink<T>(this, this->token()));
        } catch (...) {
            this->fail(std::current_exception());
        }
    }

private:
    Create _create;
};

// A stream provider: loading until its source sends the first value. Undo the set-up with ref.onDispose.
template<typename T>
using StreamProvider = ProviderDefinition<StreamElement<T>>;

template<typename N>
class NotifierEntry;

// The entry of a notifier provider: a plain state that the notifier builds and then replaces. Watchers and
// listeners hear of a change only.
template<typename T>
class NotifierElement : public ElementBase
{
public:
    using State = T;

    using ElementBase::ElementBase;

    const T &state()
    {
        ensureBuilt();
        if (!_state)
            throw std::logic_error("notifier state read before its build ended");
        return *_state;
    }
    void setState(T state)
    {
        if (!_state)
            throw std::logic_error("notifier state set before its build ended");
        if (replace(std::move(state)))
            notifyChanged();
    }

protected:
    virtual T build(const Ref &ref) = 0;
    virtual void onBuilt(const Ref &ref) = 0;

    void compute(Reason reason) override
    {
        const Ref ref(token());
        const bool changed = replace(build(ref));
        if (reason != Reason::First && changed)
            notifyChanged();
        onBuilt(ref);
    }

private:
    // Whether the state changed.
    bool replace(T state)
    {
        bool changed = true;
        if constexpr (std::equality_comparable<T>)
            changed = !_state || !(*_state == state);
        _state.emplace(std::move(state));
        return changed;
    }

    std::optional<T> _state;
};

// A controller with operations over a plain state. build() gives the state (and runs again when a provider
// it watches changes); operations replace it with setState.
template<typename T>
class Notifier
{
public:
    using ValueType = T;

    virtual ~Notifier() = default;
    [[nodiscard]] const T &state() const { return _element->state(); }

protected:
    virtual T build(const Ref &ref) = 0;
    // Runs after each build, once its state is in place: where work starts that sets the state later (a
    // coroutine may do so before its first suspension).
    virtual void onBuilt(const Ref &ref) { Q_UNUSED(ref); }
    void setState(T state) { _element->setState(std::move(state)); }
    [[nodiscard]] ProviderContainer &container() const { return _element->container(); }

private:
    template<typename N>
    friend class NotifierEntry;
    NotifierElement<T> *_element = nullptr;
};

// The entry of a notifier provider: it owns the notifier and builds the state through it.
template<typename N>
class NotifierEntry final : public NotifierElement<typename N::ValueType>
{
public:
    using T = typename N::ValueType;

    NotifierEntry(ProviderContainer &container, std::unique_ptr<N> notifier)
        : NotifierElement<T>(container), _notifier(std::move(notifier))
    {
        _notifier->_element = this;
    }
    [[nodiscard]] N &notifier() const { return *_notifier; }

protected:
    T build(const Ref &ref) override { return static_cast<Notifier<T> &>(*_notifier).build(ref); }
    void onBuilt(const Ref &ref) override { static_cast<Notifier<T> &>(*_notifier).onBuilt(ref); }

private:
    std::unique_ptr<N> _notifier;
};

// What both notifier providers are: one notifier per container, made by the provider's factory (or an
// override's), living in the provider's entry.
template<typename N, typename EntryT>
class NotifierProviderDefinition
{
public:
    using Create = std::function<std::unique_ptr<N>()>;

    NotifierProviderDefinition() : _create([]() { return std::make_unique<N>(); }) {}
    NotifierProviderDefinition(const NotifierProviderDefinition &) = delete;
    NotifierProviderDefinition &operator=(const NotifierProviderDefinition &) = delete;

    EntryT &elementIn(ProviderContainer &container) const
    {
        return container.entry<EntryT>(
            this, [&]() { return std::make_unique<EntryT>(container, container.computationOf(this, _create)()); });
    }
    [[nodiscard]] ProviderOverride overrideWith(Create create) const { return {this, std::move(create)}; }

private:
    Create _create;
};

// A notifier provider: its state is the notifier's plain value.
template<typename N>
class NotifierProvider : public NotifierProviderDefinition<N, NotifierEntry<N>>
{
};

template<typename N>
class AsyncNotifierEntry;

// A controller with operations over an asynchronous state. build() loads the state (and re-runs like any
// asynchronous computation); operations set it with setState.
template<typename T>
class AsyncNotifier
{
public:
    using ValueType = T;

    virtual ~AsyncNotifier() = default;
    [[nodiscard]] const LoadState<T> &state() const { return _element->state(); }

protected:
    virtual QCoro::Task<T> build(Ref ref) = 0;
    void setState(LoadState<T> state) { _element->setState(std::move(state)); }
    [[nodiscard]] ProviderContainer &container() const { return _element->container(); }

private:
    template<typename N>
    friend class AsyncNotifierEntry;
    AsyncElement<T> *_element = nullptr;
};

// The entry of an asynchronous notifier provider: it owns the notifier and loads the state through it.
template<typename N>
class AsyncNotifierEntry final : public TaskElement<typename N::ValueType>
{
public:
    using T = typename N::ValueType;

    AsyncNotifierEntry(ProviderContainer &container, std::unique_ptr<N> notifier)
        : TaskElement<T>(container), _notifier(std::move(notifier))
    {
        _notifier->_element = this;
    }
    [[nodiscard]] N &notifier() const { return *_notifier; }

protected:
    QCoro::Task<T> start(const Ref &ref) override { return static_cast<AsyncNotifier<T> &>(*_notifier).build(ref); }

private:
    std::unique_ptr<N> _notifier;
};

// An asynchronous notifier provider: its state is a LoadState of the notifier's value.
template<typename N>
class AsyncNotifierProvider : public NotifierProviderDefinition<N, AsyncNotifierEntry<N>>
{
};

} // namespace kestrel
