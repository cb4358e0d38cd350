#pragma once

#include "core/state/providers.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace kestrel {

// How the platform's own bars (status and navigation) are shown. Mobile platforms hide them for full-screen
// video; the desktop has none, and its requests complete at once without effect.
class SystemUiMode
{
public:
    virtual ~SystemUiMode() = default;

    // System bars hidden, shown for a moment by a swipe from the edge.
    [[nodiscard]] virtual QCoro::Task<> enterImmersiveSticky() = 0;
    // System bars shown again, the content drawn behind them edge to edge.
    [[nodiscard]] virtual QCoro::Task<> restoreEdgeToEdge() = 0;
};

// The platform's system UI, one for the application.
extern const Provider<std::shared_ptr<SystemUiMode>> systemUiModeProvider;

} // namespace kestrel
