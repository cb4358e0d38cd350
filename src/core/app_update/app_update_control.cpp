#include "app_update_control.h"
#include "app_update_logging.h"

#include "core/ads/revive_ads_service.h"
#include "core/platform/package_info.h"
#include "core/platform/url_launcher.h"

#include <QUrl>

namespace kestrel {

namespace {

// Trimmed, or none when blank or absent.
std::optional<QString> trimmedText(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(std::move(trimmed));
}

QString updateUrlOf(const std::optional<ReviveAdsConfig> &config)
{
    return trimmedText(config ? config->updateUrl : std::nullopt).value_or(defaultAppUpdateUrl());
}

QString installedVersionOf(const Ref &ref)
{
    try {
        // The provider is watched inside the try, so a failure to obtain the package information
        // is caught like a failure to read its version. A blank version leaves the try normally
        // instead; both ways end at the fallback below.
        const QString version = ref.watch(packageInfoProvider)->versionName().trimmed();
        if (!version.isEmpty())
            return version;
        qCWarning(lcAppUpdate) << "the package reports no version; taking" << fallbackInstalledVersion;
    } catch (const std::exception &e) {
        qCWarning(lcAppUpdate) << "the installed version is unknown (" << e.what() << "); taking"
                               << fallbackInstalledVersion;
    }
    return fallbackInstalledVersion;
}

} // namespace

QString defaultAppUpdateUrl()
{
    return QStringLiteral(KESTREL_DEFAULT_APP_UPDATE_URL);
}

AppVersionGateState::AppVersionGateState(QString installedVersion, std::optional<QString> allowedVersion,
                                         QString updateUrl)
    : _installedVersion(std::move(installedVersion)),
      _allowedVersion(std::move(allowedVersion)),
      _updateUrl(std::move(updateUrl))
{}

AppVersionGateState AppVersionGateState::fromConfig(const std::optional<ReviveAdsConfig> &config,
                                                    const QString &installedVersion)
{
    return {installedVersion.trimmed(), trimmedText(config ? config->allowedVersion : std::nullopt),
            updateUrlOf(config)};
}

bool AppVersionGateState::isUpdateRequired() const
{
    // With 1.0.2 installed, an allowed 1.0.2 gives false, while 1.0.3 and 1.0.1 both give true.
    // Without an allowed version the result is false.
    return _allowedVersion && *_allowedVersion != _installedVersion;
}

const FutureProvider<QString> installedAppVersionProvider([](Ref ref) -> QCoro::Task<QString> {
    co_return installedVersionOf(ref);
});

const Provider<LoadState<AppVersionGateState>> appVersionGateProvider([](const Ref &ref) {
    using State = LoadState<AppVersionGateState>;
    const LoadState<QString> &installed = ref.watch(installedAppVersionProvider);
    try {
        // Watched before the check for the installed version, so a configuration that cannot be
        // read is reported as an error even while that version is still loading.
        const std::optional<ReviveAdsConfig> &config = ref.watch(activeReviveConfigProvider);
        // installedVersionOf answers failures with the fallback version, so a missing value is
        // taken to mean that it is still loading.
        if (!installed.hasValue())
            return State::loading();
        return State::data(AppVersionGateState::fromConfig(config, installed.value()));
    } catch (const std::exception &e) {
        // The application goes on without the gate.
        qCWarning(lcAppUpdate) << "the active configuration cannot be read:" << e.what();
        return State::error(std::current_exception());
    }
});

const Provider<QString> resolvedAppUpdateUrlProvider([](const Ref &ref) {
    // There is no handler here, unlike in the gate above: a failure to read the configuration
    // leaves this function as an exception.
    return updateUrlOf(ref.watch(activeReviveConfigProvider));
});

void launchAppUpdateUrl(UrlLauncher &launcher, const QString &url)
{
    const QUrl address(url.trimmed(), QUrl::TolerantMode);
    if (!isWebAddress(address)) {
        qCWarning(lcAppUpdate) << "not an http or https address, not opened:" << url;
        return;
    }
    if (!launcher.openExternally(address))
        qCDebug(lcAppUpdate) << "the update address was not opened:" << address;
}

} // namespace kestrel
