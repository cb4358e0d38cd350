#pragma once

#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <initializer_list>

namespace kestrel {

// Emits the NOTIFY signals of an object's derived properties whose values differ from what was last
// published, each signal once: for a class whose getters all read one internal state, so that a change of
// that state re-evaluates only the bindings on what it changed. Properties sharing a signal are published
// together.
class PropertyChanges
{
public:
    // Follows the named properties of owner; call record() once owner can answer their getters.
    PropertyChanges(const QObject &owner, std::initializer_list<const char *> names);

    // Takes the current values as the published ones, without emitting.
    void record();
    // Emits the signals of the properties that changed since the last record() or publish().
    void publish();

private:
    const QObject &_owner;
    QList<QMetaProperty> _properties;
    QList<QVariant> _published;
};

} // namespace kestrel
