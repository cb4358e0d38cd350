#pragma once

#include "core/ads/revive_config_model.h"
#include "core/platform/url_launcher.h"
#include "core/state/load_state.h"
#include "core/state/providers.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The minimum-version gate: the configuration document names the one application version allowed to show
// channel content and where to download an update. Any other installed version, newer ones included, must
// update first.
namespace kestrel {

// Where an update is downloaded when the configuration names no address: an HTTPS .apk address, set when
// building (KESTREL_DEFAULT_APP_UPDATE_URL).
[[nodiscard]] QString defaultAppUpdateUrl();

// The installed version when the package information cannot tell it.
inline const QString fallbackInstalledVersion = QStringLiteral("1.0.2");

// The installed version against the allowed one, and the address of the update. Immutable.
class AppVersionGateState
{
    Q_GADGET
    QML_VALUE_TYPE(appVersionGateState)
    Q_PROPERTY(QString installedVersion READ installedVersion CONSTANT FINAL)
    // Empty when the configuration allows every version.
    Q_PROPERTY(QString allowedVersion READ allowedVersionText CONSTANT FINAL)
    Q_PROPERTY(QString updateUrl READ updateUrl CONSTANT FINAL)
    Q_PROPERTY(bool isUpdateRequired READ isUpdateRequired CONSTANT FINAL)

public:
    AppVersionGateState() = default;
    AppVersionGateState(QString installedVersion, std::optional<QString> allowedVersion, QString updateUrl);

    // Every text trimmed; a blank allowed version is none, a blank update address the default one.
    [[nodiscard]] static AppVersionGateState fromConfig(const std::optional<ReviveAdsConfig> &config,
                                                        const QString &installedVersion);

    [[nodiscard]] const QString &installedVersion() const { return _installedVersion; }
    [[nodiscard]] const std::optional<QString> &allowedVersion() const { return _allowedVersion; }
    [[nodiscard]] const QString &updateUrl() const { return _updateUrl; }
    // When an allowed version is named, every other installed version (compared as text, case-sensitive:
    // there is no ordering of versions, and 1.0 is not 1.0.0) must update.
    [[nodiscard]] bool isUpdateRequired() const;

    [[nodiscard]] bool operator==(const AppVersionGateState &) const = default;

private:
    [[nodiscard]] QString allowedVersionText() const { return _allowedVersion.value_or(QString()); }

    QString _installedVersion;
    std::optional<QString> _allowedVersion;
    QString _updateUrl;
};

// The installed version, trimmed; "1.0.2" when the package information fails or is blank. Never fails.
extern const FutureProvider<QString> installedAppVersionProvider;

// Loading while the installed version is; then the gate for the active configuration, recomputed whenever
// that changes. An error only when the active configuration cannot be read.
extern const Provider<LoadState<AppVersionGateState>> appVersionGateProvider;

// The active configuration's update address, trimmed, or the default one when it names none.
extern const Provider<QString> resolvedAppUpdateUrlProvider;

// Opens the update address in an external application (the browser or a download handler), without waiting
// for or looking at the outcome. An address that does not parse, or is not http or https, does nothing.
void launchAppUpdateUrl(UrlLauncher &launcher, const QString &url);

} // namespace kestrel
