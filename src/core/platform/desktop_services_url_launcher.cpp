#include "desktop_services_url_launcher.h"

#include <QDesktopServices>

namespace kestrel {

namespace {

// QUrl keeps schemes in lower case, so "HTTPS://..." counts as https.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace

const Provider<std::shared_ptr<UrlLauncher>> urlLauncherProvider([](const Ref &) -> std::shared_ptr<UrlLauncher> {
    return std::make_shared<DesktopServicesUrlLauncher>();
});

bool DesktopServicesUrlLauncher::openExternally(const QUrl &url)
{
    return isWebAddress(url) && QDesktopServices::openUrl(url);
}

} // namespace kestrel
