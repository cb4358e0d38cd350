#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kestrel {

// The outcome of an asynchronous provider: loading, data or error. A loading state may still carry the
// previous outcome: after an explicit invalidation it is "refreshing" and carries the previous value or
// error; while waiting to re-run after a failure it carries that failure. An error may carry the last
// value that was loaded before it.
template<typename T>
class LoadState
{
public:
    enum class Status { Loading, Data, Error };

    [[nodiscard]] static LoadState loading() { return LoadState(Status::Loading); }
    [[nodiscard]] static LoadState data(T value)
    {
        LoadState state(Status::Data);
        state._value.emplace(std::move(value));
        return state;
    }
    [[nodiscard]] static LoadState error(std::exception_ptr error)
    {
        LoadState state(Status::Error);
        state._error = std::move(error);
        return state;
    }

    // Loading again while keeping this outcome; refreshing marks an explicit invalidation.
    [[nodiscard]] LoadState reloading(bool refreshing) const
    {
        LoadState state = *this;
        state._status = Status::Loading;
        state._refreshing = refreshing && (hasValue() || hasError());
        return state;
    }
    // This failure, keeping the value loaded before it (if any).
    [[nodiscard]] LoadState failedWith(std::exception_ptr error) const
    {
        LoadState state = *this;
        state._status = Status::Error;
        state._error = std::move(error);
        state._refreshing = false;
        return state;
    }
    // Loading after a failure, carrying that failure until the next attempt ends.
    [[nodiscard]] LoadState retryingAfter(std::exception_ptr error) const
    {
        LoadState state = failedWith(std::move(error));
        state._status = Status::Loading;
        return state;
    }

    [[nodiscard]] Status status() const { return _status; }
    [[nodiscard]] bool isLoading() const { return _status == Status::Loading; }
    [[nodiscard]] bool isRefreshing() const { return isLoading() && _refreshing; }
    [[nodiscard]] bool hasValue() const { return _value.has_value(); }
    [[nodiscard]] bool hasError() const { return static_cast<bool>(_error); }

    // The value loaded last, also while refreshing or after a later failure.
    [[nodiscard]] const T &value() const
    {
        if (!_value)
            throw std::logic_error("LoadState has no value");
        return *_value;
    }
    [[nodiscard]] const T *valueOrNull() const { return _value ? &*_value : nullptr; }
    [[nodiscard]] const std::exception_ptr &error() const { return _error; }

private:
    explicit LoadState(Status status) : _status(status) {}

    Status _status;
    std::optional<T> _value;
    std::exception_ptr _error;
    bool _refreshing = false;
};

} // namespace kestrel
