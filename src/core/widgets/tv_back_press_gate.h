#pragma once

#include "core/state/providers.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace kestrel {

// The one debounce of back presses shared by every back path of the application: within 450 ms of an
// accepted press no other press is acted on anywhere, so one physical press that reaches several handlers
// counts once. A swallowed press does not move the stored time.
class TvBackPressGate : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr Milliseconds debounce{450};

    explicit TvBackPressGate(const Clock &clock, QObject *parent = nullptr);

    // QML's TvBackPressGate: the gate of the engine's provider container.
    static TvBackPressGate *create(QQmlEngine *engine, QJSEngine *);

    // True when this press is to be acted on: no press was accepted before, or the last accepted one is at
    // least 450 ms old. False swallows the press.
    Q_INVOKABLE [[nodiscard]] bool tryConsume();

private:
    const Clock &_clock;
    std::optional<Milliseconds> _lastAccepted;
};

// The process-wide gate, on the container's clock.
extern const Provider<std::shared_ptr<TvBackPressGate>> tvBackPressGateProvider;

} // namespace kestrel
