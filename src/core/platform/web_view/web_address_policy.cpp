/*
 * Judges addresses by scheme and host, with two about: documents allowed for frames.
 */
#include "web_address_policy.h"

namespace kestrel {

bool WebAddressPolicy::mayShowPage(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool WebAddressPolicy::mayShowFrame(const QUrl &url)
{
    if (url.scheme() == u"about")
        return url.path() == u"blank" || url.path() == u"srcdoc";
    return mayShowPage(url);
}

} // namespace kestrel
