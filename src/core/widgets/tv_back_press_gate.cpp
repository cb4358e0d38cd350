/*
 * Accepts or swallows back presses by comparing the clock's monotonic time with the last accepted
 * press, and hands QML the same instance that the container provides.
 */
#include "tv_back_press_gate.h"

#include "core/state/provider_scope.h"

#include <QQmlEngine>

namespace kestrel {

TvBackPressGate::TvBackPressGate(const Clock &clock, QObject *parent) : QObject(parent), _clock(clock) {}

TvBackPressGate *TvBackPressGate::create(QQmlEngine *engine, QJSEngine *)
{
    TvBackPressGate *gate = provider_scope::containerFor(engine).read(tvBackPressGateProvider).get();
    // The gate is held by a shared_ptr, so the QML engine must not delete it as well.
    QJSEngine::setObjectOwnership(gate, QJSEngine::CppOwnership);
    return gate;
}

bool TvBackPressGate::tryConsume()
{
    const Milliseconds now = _clock.elapsed();
    // After a press accepted at 1000 ms, one at 1449 is swallowed and one at 1450 passes.
    if (_lastAccepted && now - *_lastAccepted < debounce)
        return false;
    _lastAccepted = now;
    return true;
}

const Provider<std::shared_ptr<TvBackPressGate>> tvBackPressGateProvider([](const Ref &ref) {
    return std::make_shared<TvBackPressGate>(ref.clock());
});

} // namespace kestrel
