#pragma once

#include "load_state.h"
#include "ref.h"
#include "retry_policy.h"

namespace kestrel {

// A listener threw while being told of a new state; the state itself is in place.
void reportListenerFailure(const std::exception &error);

// The entry of an asynchronous provider, holding a LoadState. A failed computation re-runs by itself after
// 200 ms x 2^n (n from 0, at most 6.4 s), at most 10 times, loading and carrying the failure meanwhile; the
// count resets only when a watched provider changes. A failure while a watched provider has failed for good
// is final at once: only a change of that provider can mend it, and that change recomputes this entry
// anyway. A result of a superseded computation is dropped.
template<typename T>
class AsyncElement : public ElementBase
{
public:
    using State = LoadState<T>;
    using ValueType = T;

    explicit AsyncElement(ProviderContainer &container) : ElementBase(container) {}

    const LoadState<T> &state()
    {
        ensureBuilt();
        return _state;
    }
    [[nodiscard]] bool isSettled() const override { return !_state.isLoading(); }
    [[nodiscard]] bool hasFailedForGood() const override { return !_state.isLoading() && _state.hasError(); }

    // Sets the state from outside the computation (a notifier's operation); a computation or re-run still
    // under way is dropped.
    void setState(LoadState<T> state)
    {
        ensureBuilt();
        ++_run;
        _rerunTimer.cancel();
        _state = std::move(state);
        announceChange();
    }

protected:
    // Starts one computation.
    virtual void launch(const Ref &ref) = 0;

    void compute(Reason reason) override
    {
        _rerunTimer.cancel();
        switch (reason) {
        case Reason::First:
            _state = LoadState<T>::loading();
            break;
        case Reason::DependencyChanged:
            _reruns = 0;
            _state = LoadState<T>::loading();
            break;
        case Reason::Invalidated:
            _state = _state.reloading(true);
            break;
        case Reason::Retry:
            break; // still loading, carrying the failure
        }
        const quint64 run = ++_run;
        const quint64 changesBefore = _changes;
        launch(Ref(token()));
        // Watchers and listeners learn of the loading (or refreshing) state only when the computation did not
        // end at once: a result that is ready straight away replaces the previous one with no flash between.
        const bool announced = reason == Reason::DependencyChanged || reason == Reason::Invalidated;
        if (announced && _run == run && _changes == changesBefore)
            announceChange();
    }

    [[nodiscard]] quint64 currentRun() const { return _run; }

    // Whether a computation started as run may still report: not superseded, entry not disposed.
    [[nodiscard]] static bool isCurrent(const std::shared_ptr<ComputationToken> &token, AsyncElement *self, quint64 run)
    {
        return token->element == self && self->_run == run;
    }

    void succeed(T value)
    {
        _state = LoadState<T>::data(std::move(value));
        announceChange();
    }

    void fail(std::exception_ptr error)
    {
        if (retry_policy::isProgrammingError(error) || _reruns >= retry_policy::maxReruns || watchesAFailure()) {
            _state = _state.failedWith(std::move(error));
            announceChange();
            return;
        }
        const Milliseconds delay = retry_policy::delayBeforeRerun(_reruns);
        _state = _state.retryingAfter(std::move(error));
        _rerunTimer = container().clock().singleShot(delay, nullptr, [this]() {
            ++_reruns;
            rebuild(Reason::Retry);
        });
        addDisposer([this]() { _rerunTimer.cancel(); });
        announceChange();
    }

private:
    void announceChange()
    {
        ++_changes;
        notifyChanged();
    }

    LoadState<T> _state = LoadState<T>::loading();
    TimerHandle _rerunTimer;
    int _reruns = 0;
    quint64 _run = 0;
    quint64 _changes = 0; // state changes told so far
};

// An asynchronous entry whose computation is one coroutine.
template<typename T>
class TaskElement : public AsyncElement<T>
{
protected:
    using AsyncElement<T>::AsyncElement;

    // The coroutine of one computation.
    virtual QCoro::Task<T> start(const Ref &ref) = 0;

    void launch(const Ref &ref) override { run(this, this->token(), this->currentRun(), ref); }

private:
    static QCoro::Task<> run(TaskElement *self, std::shared_ptr<ComputationToken> token, quint64 run, Ref ref)
    {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(co_await self->start(ref));
        } catch (...) {
            error = std::current_exception();
        }
        if (!AsyncElement<T>::isCurrent(token, self, run))
            co_return;
        try {
            if (value)
                self->succeed(std::move(*value));
            else
                self->fail(error);
        } catch (const std::exception &e) {
            reportListenerFailure(e);
        }
    }
};

} // namespace kestrel
