#pragma once

#include "core/state/providers.h"

#include <QLocale>

namespace kestrel {

// The device's language: the first of the user's preferred locales.
[[nodiscard]] QLocale currentDeviceLocale();

inline const Provider<QLocale> deviceLocaleProvider([](const Ref &) { return currentDeviceLocale(); });

} // namespace kestrel
