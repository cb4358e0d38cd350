#pragma once

#include "ref.h"

#include <concepts>
#include <functional>
#include <optional>

namespace kestrel {

// The entry of a plain provider: a value computed synchronously from the providers it watches. A failure
// of the computation is kept and thrown to whoever reads the value.
template<typename T>
class ValueElement final : public ElementBase
{
public:
    using State = T;
    using Create = std::function<T(const Ref &)>;

    ValueElement(ProviderContainer &container, Create create) : ElementBase(container), _create(std::move(create)) {}

    const T &state()
    {
        ensureBuilt();
        if (_error)
            std::rethrow_exception(_error);
        return *_value;
    }

protected:
    void compute(Reason reason) override
    {
        bool changed = true;
        try {
            T value = _create(Ref(token()));
            if constexpr (std::equality_comparable<T>)
                changed = _error || !_value || !(*_value == value);
            _value.emplace(std::move(value));
            _error = nullptr;
        } catch (...) {
            _error = std::current_exception();
        }
        if (reason != Reason::First && changed)
            notifyChanged();
    }

private:
    Create _create;
    std::optional<T> _value;
    std::exception_ptr _error;
};

} // namespace kestrel
