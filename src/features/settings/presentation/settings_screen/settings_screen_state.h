#pragma once

#include "core/state/provider_container.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace kestrel {

// What the settings screen does beyond its layout: the Update button opens the update address in effect at
// the moment of the press, which a configuration poll may have changed since the screen was built.
class SettingsScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit SettingsScreenState(QObject *parent = nullptr);

    // Works with this container; QML calls it through componentComplete.
    void start(ProviderContainer &container);

    // Reads the update address now and opens it externally; nothing before start.
    Q_INVOKABLE void openUpdate() const;

    void classBegin() override {}
    void componentComplete() override;

private:
    ProviderContainer *_container = nullptr;
};

} // namespace kestrel
