#pragma once

#include "core/state/providers.h"

#include <QUrl>

#include <memory>

namespace kestrel {

// Opens web addresses in an external application (the browser or a download handler).
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;

    // False when the address was refused or the platform could not open it.
    [[nodiscard]] virtual bool openExternally(const QUrl &url) = 0;
};

// An absolute http or https address with a host: the only kind the application opens externally. Addresses
// come from the backend, and other schemes (file, javascript, data, intent, ...) would open local files or run
// code. QUrl keeps schemes in lower case, so "HTTPS://..." counts.
[[nodiscard]] bool isWebAddress(const QUrl &url);

// The platform's URL launcher, one for the application.
extern const Provider<std::shared_ptr<UrlLauncher>> urlLauncherProvider;

} // namespace kestrel
