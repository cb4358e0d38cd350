#pragma once

#include "core/state/provider_container.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace kestrel {

// The splash screen's start-up decision: five seconds after it is shown, a first start (no interface form
// saved yet) goes to the view-mode choice and a returning user goes home. Nothing happens if the splash has
// gone by then.
class SplashScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

public:
    static constexpr Milliseconds splashDuration{5000};

    explicit SplashScreenState(QObject *parent = nullptr);

    // Starts the decision; QML calls it when the screen is complete.
    void start(ProviderContainer &container);

    void classBegin() override {}
    void componentComplete() override;

private:
    QCoro::Task<> _bootstrap(ProviderContainer &container);
};

} // namespace kestrel
