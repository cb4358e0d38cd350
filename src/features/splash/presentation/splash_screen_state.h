#pragma once

#include "core/state/provider_container.h"
#include "core/state/scoped_object.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrel {

// The splash screen's start-up decision: five seconds after it is shown, a first start (no interface form
// saved yet) goes to the view-mode choice and a returning user goes home. With resuming on, a returning user
// also lands in the player of the newest watch-history entry, on top of home so that Back leads there; no
// history, or a history that cannot be read, is a plain start. Nothing happens if the splash has gone by then.
class SplashScreenState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr Milliseconds splashDuration{5000};

    explicit SplashScreenState(QObject *parent = nullptr);

    // Starts the decision; QML calls it when the screen is complete.
    void start(ProviderContainer &container) override;

private:
    QCoro::Task<> _bootstrap(ProviderContainer &container);
    // The channel to open at start: the newest watched one when resuming is on; none otherwise or on failure.
    [[nodiscard]] static QCoro::Task<std::optional<qint64>> _channelToResume(ProviderContainer &container);
};

} // namespace kestrel
