/*
 * Checks each address against the web address policy and passes the accepted ones to the URL
 * launcher taken from the engine's provider container.
 */
#include "external_links.h"

#include "core/platform/url_launcher.h"
#include "core/platform/web_view/web_address_policy.h"
#include "core/state/provider_scope.h"

#include <QQmlEngine>

namespace kestrel {

ExternalLinks::ExternalLinks(std::shared_ptr<UrlLauncher> launcher, QObject *parent)
    : QObject(parent), _launcher(std::move(launcher))
{}

ExternalLinks *ExternalLinks::create(QQmlEngine *engine, QJSEngine *)
{
    // Made without a parent, since the QML engine owns the singleton it gets here.
    return new ExternalLinks(provider_scope::containerFor(engine).read(urlLauncherProvider));
}

void ExternalLinks::open(const QUrl &url) const
{
    if (WebAddressPolicy::mayShowPage(url))
        (void)_launcher->openExternally(url);
}

} // namespace kestrel
