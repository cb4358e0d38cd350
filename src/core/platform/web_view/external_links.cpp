/*
 * Passes an address on to the container's URL launcher if WebAddressPolicy accepts it as a page; a
 * refused one is dropped silently.
 */
#include "external_links.h"

#include "core/platform/url_launcher.h"
#include "core/platform/web_view/web_address_policy.h"
#include "core/state/provider_scope.h"

#include <QQmlEngine>

namespace kestrel {

ExternalLinks::ExternalLinks(ProviderContainer &container, QObject *parent) : QObject(parent), _container(container) {}

ExternalLinks *ExternalLinks::create(QQmlEngine *engine, QJSEngine *)
{
    // The object keeps only a reference, so the container must outlive it.
    return new ExternalLinks(provider_scope::containerFor(engine));
}

void ExternalLinks::open(const QUrl &url) const
{
    if (WebAddressPolicy::mayShowPage(url))
        (void)_container.read(urlLauncherProvider)->openExternally(url);
}

} // namespace kestrel
