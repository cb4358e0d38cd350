/*
 * Keeps the container's address in a dynamic property of the QML engine, so that a singleton's
 * create(), which is given the engine, can find it; attach must run before any create() that calls
 * containerFor.
 */
#include "provider_scope.h"

#include <QQmlEngine>

namespace kestrel {

ProviderScope::ProviderScope(ProviderContainer &container, QObject *parent) : QObject(parent), _container(container) {}

ProviderScope *ProviderScope::create(QQmlEngine *engine, QJSEngine *)
{
    return new ProviderScope(provider_scope::containerFor(engine));
}

namespace provider_scope {

namespace {
const char *const containerProperty = "_kestrelProviderContainer";
}

void attach(QQmlEngine &engine, ProviderContainer &container)
{
    // Only the address is stored, so the container must outlive every lookup through this engine.
    engine.setProperty(containerProperty, QVariant::fromValue(static_cast<void *>(&container)));
}

ProviderContainer *containerOf(const QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    return static_cast<ProviderContainer *>(engine->property(containerProperty).value<void *>());
}

ProviderContainer &containerFor(const QQmlEngine *engine)
{
    if (auto *container = containerOf(engine))
        return *container;
    throw std::logic_error("QML engine without a provider container");
}

} // namespace provider_scope

} // namespace kestrel
