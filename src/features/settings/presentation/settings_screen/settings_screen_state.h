#pragma once

#include "core/state/provider_container.h"
#include "core/state/scoped_object.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrel {

// What the settings screen does beyond its layout: the Update button opens the update address in effect at
// the moment of the press, which a configuration poll may have changed since the screen was built.
class SettingsScreenState : public kestrel::ScopedObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SettingsScreenState(QObject *parent = nullptr);

    // Works with this container.
    void start(ProviderContainer &container) override;

    // Reads the update address now and opens it externally; nothing before start.
    Q_INVOKABLE void openUpdate() const;

private:
    ProviderContainer *_container = nullptr;
};

} // namespace kestrel
