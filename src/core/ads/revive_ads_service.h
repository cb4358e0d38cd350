#pragma once

#include "core/config/app_config.h"
#include "core/network/http_client.h"
#include "core/state/providers.h"
#include "core/storage/local_preferences.h"
#include "revive_config_model.h"

#include <QDateTime>

#include <exception>
#include <memory>
#include <optional>

// Keeps the application configuration document current for the whole run: fetched with a conditional
// request, cached in the preference store, started from the cache, refreshed at start-up and then polled at
// the interval the document names.
namespace kestrel {

// The outcome of one fetch: unchanged (the server answered 304), or the configuration read from the answer.
struct ReviveConfigFetchResult
{
    bool notModified = false;
    std::optional<ReviveAdsConfig> config{};

    [[nodiscard]] bool operator==(const ReviveConfigFetchResult &) const = default;
};

// Fetches the configuration document and keeps a copy of the last one received in full.
class ReviveAdsService
{
public:
    static inline const QString cacheKey = QStringLiteral("revive.cached_config.v1");

    ReviveAdsService(std::shared_ptr<HttpClient> httpClient, AppConfig appConfig, PreferenceStoreFuture preferences);

    // Asks with "if_version" when a version is known. Fails with ApiException (English messages).
    [[nodiscard]] QCoro::Task<ReviveConfigFetchResult> fetchConfig(std::optional<qint64> knownVersion) const;
    // The cached configuration, or none when there is none or it cannot be read.
    [[nodiscard]] QCoro::Task<std::optional<ReviveAdsConfig>> loadCachedConfig() const;
    // Completes after the write; fails when the store cannot be opened or written.
    [[nodiscard]] QCoro::Task<> saveCachedConfig(ReviveAdsConfig config) const;

private:
    std::shared_ptr<HttpClient> _httpClient;
    AppConfig _appConfig;
    PreferenceStoreFuture _preferences;
};

// The controller's state. Only activeConfig is seen outside the controller.
struct ReviveAdsState
{
    std::optional<ReviveAdsConfig> activeConfig{};
    std::exception_ptr lastError{}; // of the last refresh; cleared by the next one that ends without error
    std::optional<QDateTime> lastSuccessfulSyncAt{}; // local time a configuration was last taken into use
    bool isRefreshing = false;
    bool initialized = false; // a cached configuration was loaded or a refresh has ended

    // What copyWith changes. An unset field keeps its value; lastError set to a null pointer clears it.
    struct Changes
    {
        std::optional<ReviveAdsConfig> activeConfig{};
        std::optional<std::exception_ptr> lastError{};
        std::optional<QDateTime> lastSuccessfulSyncAt{};
        std::optional<bool> isRefreshing{};
        std::optional<bool> initialized{};
    };
    [[nodiscard]] ReviveAdsState copyWith(Changes changes) const;

    [[nodiscard]] bool operator==(const ReviveAdsState &) const = default;
};

// Holds the active configuration: the cached copy at once, then the forced start-up refresh, then polls.
// A 304 or a failure never removes the active configuration. Exactly one poll is pending after any refresh.
class ReviveAdsController final : public Notifier<ReviveAdsState>
{
public:
    // Never fails: a failure is kept in lastError and polling goes on.
    QCoro::Task<> refresh(bool force = false);

protected:
    ReviveAdsState build(const Ref &ref) override;
    void onBuilt(const Ref &ref) override;

private:
    QCoro::Task<> _bootstrap(Ref ref);
    void _schedulePolling(qint64 seconds);

    std::optional<Ref> _ref; // of the current build: tells whether the controller is still mounted
    TimerHandle _pollTimer;
};

extern const Provider<std::shared_ptr<ReviveAdsService>> reviveAdsServiceProvider;
extern const NotifierProvider<ReviveAdsController> reviveAdsControllerProvider;
// The configuration in force, or none until one has been loaded or fetched.
extern const Provider<std::optional<ReviveAdsConfig>> activeReviveConfigProvider;

} // namespace kestrel
