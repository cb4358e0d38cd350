#pragma once

#include "core/state/providers.h"

#include <QObject>

#include <memory>

namespace kestrel {

// Where the application stands towards the user. Resumed: in the foreground; Inactive: shown but not
// taking input (mobile only); Hidden and Paused: out of sight.
enum class AppLifecycleState { Resumed, Inactive, Hidden, Paused };

// Reports the application's trips out of and back into the foreground, on the UI thread.
class AppLifecycle : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual AppLifecycleState state() const = 0;

signals:
    // Only when the state really changes.
    void stateChanged(kestrel::AppLifecycleState state);
};

// The application's lifecycle, one for the application.
extern const Provider<std::shared_ptr<AppLifecycle>> appLifecycleProvider;

} // namespace kestrel
