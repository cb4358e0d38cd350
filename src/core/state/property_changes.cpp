/*
 * Keeps a snapshot of an object's property values and fires the notify signals of those that
 * differ from it. record() must run before the first publish(), which reads the snapshot by
 * property index.
 */
#include "property_changes.h"

#include <QMetaObject>

namespace kestrel {

PropertyChanges::PropertyChanges(const QObject &owner, std::initializer_list<const char *> names) : _owner(owner)
{
    const QMetaObject *meta = owner.metaObject();
    for (const char *name : names) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(name));
        // A misspelt name yields an invalid property, which fails this check too.
        Q_ASSERT_X(property.hasNotifySignal(), name, "a followed property needs a NOTIFY signal");
        _properties.append(property);
    }
}

void PropertyChanges::record()
{
    _published.clear();
    for (const QMetaProperty &property : std::as_const(_properties))
        _published.append(property.read(&_owner));
}

void PropertyChanges::publish()
{
    QList<int> signalsToEmit;
    for (qsizetype i = 0; i < _properties.size(); ++i) {
        QVariant current = _properties[i].read(&_owner);
        if (current == _published[i])
            continue;
        // The whole snapshot is updated before any signal goes out, so a slot that re-enters
        // publish() does not announce these changes again.
        _published[i] = std::move(current);
        // When LoadStateHandle gets its first value, value and hasValue both differ but
        // valueChanged is queued once.
        if (!signalsToEmit.contains(_properties[i].notifySignalIndex()))
            signalsToEmit.append(_properties[i].notifySignalIndex());
    }
    auto *owner = const_cast<QObject *>(&_owner);
    for (const int index : std::as_const(signalsToEmit))
        owner->metaObject()->method(index).invoke(owner, Qt::DirectConnection);
}

} // namespace kestrel
