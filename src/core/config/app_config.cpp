/*
 * Settles which base URL the API calls use and derives the API root from it. The static functions
 * choose the text, and the private constructor normalises whichever one wins, so both stored
 * addresses end with a slash.
 */
#include "app_config.h"

#include <QtGlobal>

namespace kestrel {

// The root is derived from the member already set, so _apiBaseUrl must stay declared before
// _apiRootUrl: members are initialised in the order of their declaration, not of this list.
AppConfig::AppConfig(QString apiBaseUrl)
    : _apiBaseUrl(_ensureTrailingSlash(apiBaseUrl)), _apiRootUrl(_deriveApiRootUrl(_apiBaseUrl))
{}

AppConfig AppConfig::fromEnvironment()
{
    const QString fromEnvironment = qEnvironmentVariable(baseUrlEnvironmentVariable);
    if (!fromEnvironment.trimmed().isEmpty())
        return AppConfig(fromEnvironment);
    return fromBaseUrl(QStringLiteral(KESTREL_BUILD_API_BASE_URL));
}

AppConfig AppConfig::fromBaseUrl(const QString &setting)
{
    return AppConfig(setting.trimmed().isEmpty() ? QString::fromLatin1(defaultApiBaseUrl) : setting);
}

bool AppConfig::isUsableBaseUrl(const QString &text)
{
    // Strict parsing refuses malformed text that tolerant parsing would repair. QUrl lower-cases
    // the scheme, so one typed in capitals passes the comparison below.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == u"http" || url.scheme() == u"https");
}

QString AppConfig::_ensureTrailingSlash(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.endsWith(u'/') ? trimmed : trimmed + u'/';
}

QString AppConfig::_deriveApiRootUrl(const QString &text)
{
    const QString base = _ensureTrailingSlash(text);
    static const QString version = QStringLiteral("v1/");
    // A base ending in "api/v1" first gains its slash and then loses "v1/", leaving "api/". A base
    // without that ending is its own root.
    return base.endsWith(version) ? base.chopped(version.size()) : base;
}

const Provider<AppConfig> appConfigProvider([](const Ref &) { return AppConfig::fromEnvironment(); });

} // namespace kestrel
