#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace kestrel {

// Runs coroutines one after another, first queued first: a job is started only once the job queued before
// it has ended, whether that one succeeded or failed, so that two read-change-write operations on the same
// data never interleave. run() completes with the job's own result or rethrows its own failure. Jobs still
// queued when the queue goes away run all the same. A job must not wait for a job queued after it.
class SerialTaskQueue
{
    template<typename T>
    struct TaskResult;
    template<typename T>
    struct TaskResult<QCoro::Task<T>>
    {
        using type = T;
    };

public:
    // job: a callable returning a QCoro::Task; it is called when its turn comes.
    template<typename Job>
    [[nodiscard]] std::invoke_result_t<Job &> run(Job job)
    {
        auto turn = std::make_shared<Turn>();
        auto previous = std::exchange(_last, turn);
        return runInTurn(std::move(previous), std::move(turn), std::move(job));
    }

private:
    // One job's place in the line; the job queued right after it waits for it to end.
    struct Turn
    {
        bool ended = false;
        std::coroutine_handle<> next;

        void end()
        {
            ended = true;
            if (next)
                std::exchange(next, {}).resume();
        }
    };

    // Owns nothing: g++ 12 destroys a brace-initialised temporary awaiter in a co_await twice.
    struct TurnAwaiter
    {
        Turn *previous;

        [[nodiscard]] bool await_ready() const noexcept { return !previous || previous->ended; }
        void await_suspend(std::coroutine_handle<> waiting) const noexcept { previous->next = waiting; }
        void await_resume() const noexcept {}
    };

    // A static coroutine: it touches nothing of the queue once it has started.
    template<typename Job>
    static std::invoke_result_t<Job &> runInTurn(std::shared_ptr<Turn> previous, std::shared_ptr<Turn> turn, Job job)
    {
        using Result = typename TaskResult<std::invoke_result_t<Job &>>::type;
        co_await TurnAwaiter{previous.get()};
        previous.reset();
        std::exception_ptr failure;
        if constexpr (std::is_void_v<Result>) {
            try {
                co_await job();
            } catch (...) {
                failure = std::current_exception();
            }
            turn->end();
            if (failure)
                std::rethrow_exception(failure);
        } else {
            std::optional<Result> result;
            try {
                result.emplace(co_await job());
            } catch (...) {
                failure = std::current_exception();
            }
            turn->end();
            if (failure)
                std::rethrow_exception(failure);
            co_return std::move(*result);
        }
    }

    std::shared_ptr<Turn> _last;
};

} // namespace kestrel
