#pragma once

#include "app_lifecycle.h"

#include <QWindow>

#include <span>

namespace kestrel {

enum class LifecyclePlatform { Desktop, Mobile };

// The lifecycle state for the application state Qt reports and the visibility of each top-level window.
// Mobile platforms: the application state (Active: Resumed, Inactive: Inactive, Hidden: Hidden, Suspended:
// Paused). Desktop platforms report "inactive" whenever the window merely loses focus, so there only the
// windows count: Hidden when none is shown un-minimised, else Resumed (also when there is no window yet).
[[nodiscard]] AppLifecycleState lifecycleStateFor(LifecyclePlatform platform, Qt::ApplicationState applicationState,
                                                  std::span<const QWindow::Visibility> windows);

// The lifecycle of this platform as QGuiApplication and its top-level windows report it. Window changes
// are weighed on the next event-loop turn, so that one window hidden as another is shown is no trip out.
class QtAppLifecycle final : public AppLifecycle
{
    Q_OBJECT

public:
    explicit QtAppLifecycle(QObject *parent = nullptr);

    [[nodiscard]] AppLifecycleState state() const override { return _state; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _watch(QWindow *window);
    void _scheduleUpdate();
    void _update();

    AppLifecycleState _state;
    bool _updatePending = false;
};

} // namespace kestrel
