#pragma once

#include "core/platform/app_lifecycle.h"

#include <utility>

namespace kestrel::testing {

// An application lifecycle moved by hand; like the real one it reports only real changes.
class FakeAppLifecycle final : public AppLifecycle
{
public:
    explicit FakeAppLifecycle(AppLifecycleState state = AppLifecycleState::Resumed) : _state(state) {}

    [[nodiscard]] AppLifecycleState state() const override { return _state; }

    void setState(AppLifecycleState state)
    {
        if (std::exchange(_state, state) != state)
            emit stateChanged(state);
    }

private:
    AppLifecycleState _state;
};

} // namespace kestrel::testing
