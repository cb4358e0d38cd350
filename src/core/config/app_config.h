#pragma once

#include "core/state/providers.h"

#include <QString>
#include <QUrl>

namespace kestrel {

// Where the catalogue API lives. The base URL always ends with "/"; every catalogue and playback path is
// relative to it. The API root is the base without one final "v1/"; the configuration document lives there.
class AppConfig
{
public:
    // The built-in base URL, used when nothing else is set.
    static constexpr const char *defaultApiBaseUrl = "https://api.kestrel-tv.example/api/v1/";
    // The environment variable that overrides the build-time base URL at run time.
    static constexpr const char *baseUrlEnvironmentVariable = "KESTREL_API_BASE_URL";

    // The base URL from, in order of precedence: the environment variable, the build-time setting, the
    // built-in default. A setting that is blank after trimming counts as not set.
    [[nodiscard]] static AppConfig fromEnvironment();
    // The configuration for a base URL given as text; a blank text gives the built-in default.
    [[nodiscard]] static AppConfig fromBaseUrl(const QString &setting);

    // True when the text, trimmed, is an absolute http or https address: what a user may pass as base URL.
    [[nodiscard]] static bool isUsableBaseUrl(const QString &text);

    [[nodiscard]] const QString &apiBaseUrl() const { return _apiBaseUrl; }
    [[nodiscard]] const QString &apiRootUrl() const { return _apiRootUrl; }
    [[nodiscard]] QString appConfigUrl() const { return _apiRootUrl + QStringLiteral("app/config"); }

    [[nodiscard]] bool operator==(const AppConfig &) const = default;

private:
    explicit AppConfig(QString apiBaseUrl);

    [[nodiscard]] static QString _ensureTrailingSlash(const QString &text);
    [[nodiscard]] static QString _deriveApiRootUrl(const QString &text);

    QString _apiBaseUrl;
    QString _apiRootUrl;
};

// The application's one configuration, computed once. main overrides it when the user names a base URL.
extern const Provider<AppConfig> appConfigProvider;

} // namespace kestrel
