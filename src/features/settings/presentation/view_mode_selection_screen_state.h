#pragma once

#include "core/state/provider_container.h"
#include "core/state/scoped_object.h"
#include "core/storage/app_view_mode.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrel {

// The choice between the TV and the phone interface. Choosing a mode saves it and goes home (in that mode for
// this run even when it could not be saved); however often the cards are activated, only the first choice is
// saved and navigated. Back pops the screen when something
// lies below it (Settings), and otherwise asks for the application to close (a first start).
class ViewModeSelectionScreenState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT
    // The saved mode, else tv (also while loading): the card marked as current.
    Q_PROPERTY(kestrel::view_modes::AppViewMode currentMode READ currentMode NOTIFY currentModeChanged FINAL)
    // A mode has been chosen: both cards are disabled from then on.
    Q_PROPERTY(bool choiceMade READ choiceMade NOTIFY pendingModeChanged FINAL)
    // The chosen mode (the card that shows a spinner); meaningful once choiceMade.
    Q_PROPERTY(kestrel::view_modes::AppViewMode pendingMode READ pendingMode NOTIFY pendingModeChanged FINAL)

public:
    explicit ViewModeSelectionScreenState(QObject *parent = nullptr);
    ~ViewModeSelectionScreenState() override;

    // Follows the saved mode in this container.
    void start(ProviderContainer &container) override;

    [[nodiscard]] AppViewMode currentMode() const { return _currentMode; }
    [[nodiscard]] bool choiceMade() const { return _pendingMode.has_value(); }
    [[nodiscard]] AppViewMode pendingMode() const { return _pendingMode.value_or(AppViewMode::tv); }

    Q_INVOKABLE void select(kestrel::view_modes::AppViewMode mode);
    Q_INVOKABLE void back();

signals:
    void currentModeChanged();
    void pendingModeChanged();
    // Nothing lies below the screen: the application should close (the window decides how).
    void closeApplicationRequested();

private:
    QCoro::Task<> _select(AppViewMode mode);

    ProviderContainer *_container = nullptr;
    std::optional<ProviderSubscription> _savedMode;
    AppViewMode _currentMode = AppViewMode::tv;
    std::optional<AppViewMode> _pendingMode;
};

} // namespace kestrel
