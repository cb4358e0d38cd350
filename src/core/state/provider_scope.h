#pragma once

#include "provider_container.h"

class QObject;
class QQmlEngine;

namespace kestrel::provider_scope {

// Makes container the one that the QML types created by engine read their providers from.
void attach(QQmlEngine &engine, ProviderContainer &container);

// The container attached to engine, or none (tools and previews that run QML without the application).
[[nodiscard]] ProviderContainer *containerOf(const QQmlEngine *engine);

// The container attached to engine; throws std::logic_error when there is none.
[[nodiscard]] ProviderContainer &containerFor(const QQmlEngine *engine);

} // namespace kestrel::provider_scope
