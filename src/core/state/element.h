#pragma once

#include <QtGlobal>

#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kestrel {

class ElementBase;
class ProviderContainer;

// Identifies one computation of an entry. A computation whose token has lost its element was superseded
// (or its container is gone): whatever it produces afterwards is dropped.
struct ComputationToken
{
    ElementBase *element = nullptr;
};

// One entry of the container: the cached state of one provider (or of one family member), the entries it
// watches, the entries and listeners watching it, and the disposal actions of its current computation.
class ElementBase
{
public:
    enum class Reason { First, DependencyChanged, Invalidated, Retry };

    explicit ElementBase(ProviderContainer &container);
    virtual ~ElementBase() = default;
    ElementBase(const ElementBase &) = delete;
    ElementBase &operator=(const ElementBase &) = delete;

    [[nodiscard]] ProviderContainer &container() const { return _container; }

    // Builds the entry on first use.
    void ensureBuilt();
    // Recomputes while keeping the previous outcome.
    void invalidate() { rebuild(Reason::Invalidated); }
    // Runs the disposal actions and forgets every link; the entry is not used again.
    void dispose();

    quint64 addListener(std::function<void()> onChange);
    void removeListener(quint64 id);

    // Coroutines waiting for an asynchronous entry to settle (not loading).
    struct Waiter
    {
        std::coroutine_handle<> handle;
        bool *disposed = nullptr;
    };
    void addWaiter(Waiter waiter) { _waiters.push_back(waiter); }

    // Called by Ref: this entry's current computation watches dependency.
    void watch(ElementBase &dependency);
    void addDisposer(std::function<void()> disposer) { _disposers.push_back(std::move(disposer)); }
    [[nodiscard]] const std::shared_ptr<ComputationToken> &token() const { return _token; }
    [[nodiscard]] bool isDisposed() const { return _disposed; }

    // Whether the state is settled (not loading); plain entries always are.
    [[nodiscard]] virtual bool isSettled() const { return true; }
    // Whether the state is a failure that no re-run will mend; plain entries never are.
    [[nodiscard]] virtual bool hasFailedForGood() const { return false; }

protected:
    // Computes the state; Reason tells why (first build, a watched entry changed, invalidation, re-run).
    virtual void compute(Reason reason) = 0;

    // Starts a new computation: ends the current one (its disposal actions, its watches) first.
    void rebuild(Reason reason);
    // Tells watchers, listeners and waiters that the state changed.
    void notifyChanged();
    // Ends the current computation without starting another: its late results are dropped.
    void supersedeComputation();
    // Whether an entry the current computation watches has failed for good.
    [[nodiscard]] bool watchesAFailure() const;

private:
    void runDisposers();
    void unwatchAll();
    void resumeWaiters(bool disposed);

    ProviderContainer &_container;
    const quint64 _sequence; // creation order: watchers are told in it
    std::shared_ptr<ComputationToken> _token = std::make_shared<ComputationToken>();
    std::vector<ElementBase *> _watching;
    std::map<quint64, ElementBase *> _watchers; // by sequence: cheap to leave for one of many watchers
    std::vector<std::function<void()>> _disposers;
    std::map<quint64, std::function<void()>> _listeners;
    std::vector<Waiter> _waiters;
    quint64 _nextListenerId = 1;
    bool _built = false;
    bool _disposed = false;
};

} // namespace kestrel
