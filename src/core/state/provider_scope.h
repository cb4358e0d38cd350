#pragma once

#include "provider_container.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kestrel {

// The one door from QML to shared state. The composition root registers its container with the engine once
// (provider_scope::attach); QML hands the `ProviderScope` singleton to the objects it makes
// (`scope: ProviderScope`, see ScopedObject), and the other singletons' create() functions take their
// objects from the same container.
class ProviderScope : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ProviderScope(ProviderContainer &container, QObject *parent = nullptr);

    static ProviderScope *create(QQmlEngine *engine, QJSEngine *);

    [[nodiscard]] ProviderContainer &container() const { return _container; }

private:
    ProviderContainer &_container;
};

namespace provider_scope {

// Makes container the one that the QML singletons created by engine read their objects from.
void attach(QQmlEngine &engine, ProviderContainer &container);

// The container attached to engine, or none (tools and previews that run QML without the application).
[[nodiscard]] ProviderContainer *containerOf(const QQmlEngine *engine);

// The container attached to engine, for a singleton's create(); throws std::logic_error when there is none.
[[nodiscard]] ProviderContainer &containerFor(const QQmlEngine *engine);

} // namespace provider_scope

} // namespace kestrel
