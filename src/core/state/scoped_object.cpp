/*
 * Calls start at most once, from whichever comes first: a new scope in whenScoped mode, or the
 * component's completion.
 */
#include "scoped_object.h"

#include "state_logging.h"

namespace kestrel {

ScopedObject::ScopedObject(QObject *parent, Start start) : QObject(parent), _start(start) {}

void ScopedObject::setScope(ProviderScope *scope)
{
    if (_scope == scope)
        return;
    _scope = scope;
    emit scopeChanged();
    if (_start == Start::whenScoped)
        _startOnce();
}

void ScopedObject::componentComplete()
{
    if (!_scope)
        qCWarning(lcState) << metaObject()->className() << "was made without a scope; it shows no shared state";
    _startOnce();
}

void ScopedObject::_startOnce()
{
    // Without a scope _started stays false, so a whenScoped object can still start when its scope
    // arrives late.
    if (_started || !_scope)
        return;
    _started = true;
    start(_scope->container());
}

} // namespace kestrel
