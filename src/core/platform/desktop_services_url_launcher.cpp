/*
 * Opens addresses outside the application; isWebAddress is tested first, so a refused address
 * returns false without reaching QDesktopServices.
 */
#include "desktop_services_url_launcher.h"

#include <QDesktopServices>

namespace kestrel {

const Provider<std::shared_ptr<UrlLauncher>> urlLauncherProvider([](const Ref &) -> std::shared_ptr<UrlLauncher> {
    return std::make_shared<DesktopServicesUrlLauncher>();
});

bool DesktopServicesUrlLauncher::openExternally(const QUrl &url)
{
    return isWebAddress(url) && QDesktopServices::openUrl(url);
}

} // namespace kestrel
