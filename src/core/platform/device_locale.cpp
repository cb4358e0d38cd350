/*
 * Derives the device's locale, using the system locale when no UI language is listed.
 */
#include "device_locale.h"

namespace kestrel {

QLocale currentDeviceLocale()
{
    const QStringList preferred = QLocale::system().uiLanguages();
    return preferred.isEmpty() ? QLocale::system() : QLocale(preferred.first());
}

} // namespace kestrel
