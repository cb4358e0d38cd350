/*
 * Runs the life cycle of entries: built on first use, rebuilt when a watched entry changes, and
 * finally disposed. Watching is recorded on both sides, in the watcher's _watching and in the
 * dependency's _watchers under the watcher's sequence number, and both records are removed
 * together. A rebuilt watcher may notify its own watchers in turn, so a change spreads down the
 * graph before the first entry's listeners hear of it.
 */
#include "element.h"

#include <algorithm>

namespace kestrel {

namespace {
quint64 nextSequence = 0;
}

ElementBase::ElementBase(ProviderContainer &container) : _container(container), _sequence(nextSequence++) {}

void ElementBase::ensureBuilt()
{
    if (_built || _disposed)
        return;
    // Set before compute, so a nested call during the build returns instead of computing again.
    _built = true;
    _token->element = this;
    compute(Reason::First);
}

void ElementBase::rebuild(Reason reason)
{
    if (_disposed)
        return;
    if (!_built) {
        ensureBuilt();
        return;
    }
    supersedeComputation();
    _token->element = this;
    compute(reason);
}

void ElementBase::supersedeComputation()
{
    // Running coroutines share the old token, so clearing it marks them as superseded; the next
    // computation needs a fresh one. This comes before the disposers, which may run arbitrary
    // code.
    _token->element = nullptr;
    _token = std::make_shared<ComputationToken>();
    runDisposers();
    unwatchAll();
}

void ElementBase::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _token->element = nullptr;
    runDisposers();
    unwatchAll();
    for (const auto &[sequence, watcher] : _watchers)
        std::erase(watcher->_watching, this);
    _watchers.clear();
    _listeners.clear();
    resumeWaiters(true);
}

quint64 ElementBase::addListener(std::function<void()> onChange)
{
    const quint64 id = _nextListenerId++;
    _listeners.emplace(id, std::move(onChange));
    return id;
}

void ElementBase::removeListener(quint64 id)
{
    _listeners.erase(id);
}

void ElementBase::watch(ElementBase &dependency)
{
    dependency.ensureBuilt();
    if (std::find(_watching.begin(), _watching.end(), &dependency) != _watching.end())
        return;
    _watching.push_back(&dependency);
    dependency._watchers.emplace(_sequence, this);
}

void ElementBase::notifyChanged()
{
    // Watchers first, so that a listener reading a dependent entry sees it recomputed already.
    std::vector<std::pair<quint64, ElementBase *>> watchers(_watchers.begin(), _watchers.end());
    // Walks a copy, because rebuild takes the watcher out of _watchers and its new computation may
    // add it again.
    for (const auto &[sequence, watcher] : watchers) {
        if (_watchers.contains(sequence)) // an earlier rebuild may have let it go
            watcher->rebuild(Reason::DependencyChanged);
    }
    std::vector<quint64> ids;
    ids.reserve(_listeners.size());
    for (const auto &[id, listener] : _listeners)
        ids.push_back(id);
    // Listeners added during this round are not in ids and first hear of the next change.
    for (const quint64 id : ids) {
        const auto it = _listeners.find(id);
        if (it != _listeners.end()) {
            const auto listener = it->second; // a listener may remove itself
            listener();
        }
    }
    if (isSettled())
        resumeWaiters(false);
}

void ElementBase::runDisposers()
{
    // Moved out first, so a disposer that registers another cannot disturb the loop; the newest
    // runs first.
    auto disposers = std::move(_disposers);
    _disposers.clear();
    for (auto it = disposers.rbegin(); it != disposers.rend(); ++it)
        (*it)();
}

bool ElementBase::watchesAFailure() const
{
    return std::any_of(_watching.begin(), _watching.end(),
                       [](const ElementBase *dependency) { return dependency->hasFailedForGood(); });
}

void ElementBase::unwatchAll()
{
    for (ElementBase *dependency : _watching)
        dependency->_watchers.erase(_sequence);
    _watching.clear();
}

void ElementBase::resumeWaiters(bool disposed)
{
    // A resumed coroutine may wait again at once; it then joins the emptied list, not this round.
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (const Waiter &waiter : waiters) {
        // Written before resuming, so the coroutine finds the flag set when it wakes.
        if (disposed && waiter.disposed)
            *waiter.disposed = true;
        waiter.handle.resume();
    }
}

} // namespace kestrel
