#pragma once

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace kestrel {

// Runs work on a thread of the global pool and resumes the awaiting coroutine on its own thread with work's
// result; an exception thrown by work is rethrown there unchanged. Whatever work builds and drops (a decoded
// JSON tree) is freed on the pool thread; only the result moves over, so it must not hold a QObject.
template<typename Work>
QCoro::Task<std::invoke_result_t<Work &>> runOnWorker(Work work)
{
    using Result = std::invoke_result_t<Work &>;
    struct Outcome
    {
        std::optional<Result> value;
        std::exception_ptr failure;
    };
    // The outcome is shared rather than carried by the future, whose result() would copy it. The watcher lives
    // on this thread and signals there, from the event loop, once the work is done.
    const auto outcome = std::make_shared<Outcome>();
    QFutureWatcher<void> watcher;
    auto finished = qCoro(&watcher, &QFutureWatcherBase::finished);
    watcher.setFuture(QtConcurrent::run([work = std::move(work), outcome]() mutable {
        try {
            outcome->value.emplace(work());
        } catch (...) {
            outcome->failure = std::current_exception();
        }
    }));
    co_await std::move(finished);
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    co_return std::move(*outcome->value);
}

} // namespace kestrel
