#pragma once

#include <QCoro/QCoroTask>
#include <QTest>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace kestrel::testing {

// What a started coroutine ended with, for tests that drive the event loop (or a fake clock) while it runs:
//   auto outcome = startTask(client.get("channels"));
//   QTRY_VERIFY(outcome->finished);
template<typename T>
struct TaskOutcome
{
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool finished = false;

    // The failure as E, or nullopt when the task succeeded or failed otherwise.
    template<typename E>
    [[nodiscard]] std::optional<E> errorAs() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E &expected) {
            return expected;
        } catch (...) {
            return std::nullopt;
        }
    }
};

namespace detail {
template<typename T>
QCoro::Task<void> runInto(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            outcome->value = true;
        } else {
            outcome->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->finished = true;
}
} // namespace detail

template<typename T>
std::shared_ptr<TaskOutcome<T>> startTask(QCoro::Task<T> task)
{
    auto outcome = std::make_shared<TaskOutcome<T>>();
    [[maybe_unused]] auto running = detail::runInto(std::move(task), outcome);
    return outcome;
}

// Starts a task and runs the event loop until it has finished (or the time limit has passed).
template<typename T>
std::shared_ptr<TaskOutcome<T>> finishTask(QCoro::Task<T> task, int timeoutMs = 20'000)
{
    auto outcome = startTask(std::move(task));
    static_cast<void>(QTest::qWaitFor([&]() { return outcome->finished; }, timeoutMs));
    return outcome;
}

} // namespace kestrel::testing
