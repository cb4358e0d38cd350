#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrel {

namespace view_modes {
Q_NAMESPACE
// QML reads ViewModes.AppViewMode.tv.
QML_NAMED_ELEMENT(ViewModes)
// The interface form: phone (touch and pointer) or tv (remote control).
enum class AppViewMode { phone, tv };
Q_ENUM_NS(AppViewMode)
} // namespace view_modes
using view_modes::AppViewMode;

// The stored code: "phone" or "tv".
[[nodiscard]] QString codeOf(AppViewMode mode);
// The mode whose stored code is exactly code (case-sensitive), or none.
[[nodiscard]] std::optional<AppViewMode> decodeAppViewMode(const QString &code);

} // namespace kestrel
