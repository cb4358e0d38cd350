/*
 * Translates AppViewMode to its stored code and back; decoding what codeOf wrote for either mode
 * gives that mode again.
 */
#include "app_view_mode.h"

namespace kestrel {

QString codeOf(AppViewMode mode)
{
    return mode == AppViewMode::tv ? QStringLiteral("tv") : QStringLiteral("phone");
}

std::optional<AppViewMode> decodeAppViewMode(const QString &code)
{
    if (code == QLatin1String("phone"))
        return AppViewMode::phone;
    if (code == QLatin1String("tv"))
        return AppViewMode::tv;
    // An unknown code, "TV" included, gives none and not a default, so the caller picks the
    // fallback.
    return std::nullopt;
}

} // namespace kestrel
