/*
 * Loads the cached configuration, refreshes it from the server and keeps polling, with one timer
 * handle carrying the next poll. The service does the fetching, parsing and storing, while the
 * controller turns the outcomes into state. Each refresh that ends while mounted schedules the
 * next one, so the chain continues after errors. Because the controller can be disposed during an
 * await, the mounted check has to come before its members are used again.
 */
#include "revive_ads_service.h"

#include "ads_logging.h"
#include "core/errors/map_http_client_exception.h"
#include "core/network/api_client.h"

#include <QUrl>

#include <algorithm>

namespace kestrel {

namespace {

// Polls come no more often than once a minute.
constexpr qint64 minimumPollingSeconds = 60;
// Without an active configuration, polls come at the document's default interval.
constexpr qint64 defaultPollingSeconds = 300;

// Takes its arguments by value, since the coroutine frame must own them while the request is under
// way.
QCoro::Task<ReviveConfigFetchResult> getConfig(std::shared_ptr<HttpClient> client, QString appConfigUrl,
                                               std::optional<qint64> knownVersion)
{
    QUrl address(appConfigUrl);
    // Drops a query already present in the configured address, leaving if_version as the only
    // parameter added here.
    address.setQuery(QString());
    HttpRequestOptions options;
    // The 304 test below relies on that status arriving as an ordinary response.
    options.acceptNotModified = true;
    if (knownVersion)
        options.query = {{QStringLiteral("if_version"), QString::number(*knownVersion)}};
    HttpResponse response = co_await client->get(address.toString(), std::move(options));
    if (response.statusCode == 304)
        co_return ReviveConfigFetchResult{.notModified = true};
    co_return ReviveConfigFetchResult{.config = ReviveAdsConfig::fromJson(responseMap(std::move(response)))};
}

// An exception pointer can only be examined by rethrowing it. The pointer must not be null.
QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace

ReviveAdsService::ReviveAdsService(std::shared_ptr<HttpClient> httpClient, AppConfig appConfig,
                                   PreferenceStoreFuture preferences)
    : _httpClient(std::move(httpClient)), _appConfig(std::move(appConfig)), _preferences(std::move(preferences))
{}

QCoro::Task<ReviveConfigFetchResult> ReviveAdsService::fetchConfig(std::optional<qint64> knownVersion) const
{
    // The client and the address are copied into getConfig, so the running request does not refer
    // back to this service.
    return mapHttpClientException(getConfig(_httpClient, _appConfig.appConfigUrl(), knownVersion), std::nullopt);
}

QCoro::Task<std::optional<ReviveAdsConfig>> ReviveAdsService::loadCachedConfig() const
{
    const PreferenceStoreFuture preferences = _preferences;
    const auto store = co_await preferences();
    // A missing entry and a blank one both count as no cache.
    const QString text = store->getString(cacheKey).value_or(QString()).trimmed();
    if (text.isEmpty())
        co_return std::nullopt;
    try {
        co_return ReviveAdsConfig::fromJson(asStringKeyedMap(decodeJsonText(text.toStdString())));
    } catch (const JsonFormatError &error) {
        // Only a format error is absorbed here; other exceptions leave the task and are caught in
        // _bootstrap.
        qCWarning(lcAds) << "cached configuration ignored:" << error.message();
        co_return std::nullopt;
    }
}

QCoro::Task<> ReviveAdsService::saveCachedConfig(ReviveAdsConfig config) const
{
    const PreferenceStoreFuture preferences = _preferences;
    const auto store = co_await preferences();
    store->setString(cacheKey, QString::fromStdString(config.toJson().dump()));
}

// Since an empty optional means "keep", activeConfig and lastSuccessfulSyncAt can be replaced
// through this method but not reset to none.
ReviveAdsState ReviveAdsState::copyWith(Changes changes) const
{
    return {.activeConfig = changes.activeConfig ? std::move(changes.activeConfig) : activeConfig,
            .lastError = changes.lastError.value_or(lastError),
            .lastSuccessfulSyncAt = changes.lastSuccessfulSyncAt ? changes.lastSuccessfulSyncAt : lastSuccessfulSyncAt,
            .isRefreshing = changes.isRefreshing.value_or(isRefreshing),
            .initialized = changes.initialized.value_or(initialized)};
}

ReviveAdsState ReviveAdsController::build(const Ref &ref)
{
    _ref = ref;
    // The poll callback captures this object, so a pending poll must not outlive the build.
    ref.onDispose([this]() { _pollTimer.cancel(); });
    return {};
}

void ReviveAdsController::onBuilt(const Ref &ref)
{
    // The task starts running at once and goes on after its handle is dropped, so building does
    // not wait for the cache or the network.
    [[maybe_unused]] auto bootstrap = _bootstrap(ref);
}

QCoro::Task<> ReviveAdsController::_bootstrap(Ref ref)
{
    try {
        const auto service = ref.read(reviveAdsServiceProvider);
        const std::optional<ReviveAdsConfig> cached = co_await service->loadCachedConfig();
        // The controller may have been disposed while the cache was loading; its state and timer
        // must not be touched then.
        if (!ref.mounted())
            co_return;
        if (cached) {
            setState(state().copyWith({.activeConfig = cached,
                                       .lastSuccessfulSyncAt = container().clock().now().toLocalTime(),
                                       .initialized = true}));
            // This poll is provisional: the start-up refresh replaces it when it ends.
            _schedulePolling(cached->pollingIntervalSeconds);
        }
    } catch (...) {
        // Without a cache the start-up refresh below still runs.
        qCWarning(lcAds) << "configuration cache not loaded:" << describe(std::current_exception());
    }
    // Forcing leaves out if_version, so the whole document is requested even when the cached
    // version is current.
    if (ref.mounted())
        co_await refresh(true);
}

QCoro::Task<> ReviveAdsController::refresh(bool force)
{
    if (!_ref || !_ref->mounted())
        co_return;
    // A copy in the coroutine frame can still answer mounted() after an await, without reading a
    // member of a controller that may be gone.
    const Ref ref = *_ref;
    setState(state().copyWith({.isRefreshing = true}));
    std::exception_ptr failure;
    try {
        const auto service = ref.read(reviveAdsServiceProvider);
        std::optional<qint64> knownVersion;
        // An ordinary poll names the version in force, which lets the server answer 304 instead of
        // sending the document again.
        if (!force && state().activeConfig)
            knownVersion = state().activeConfig->configVersion;
        const ReviveConfigFetchResult result = co_await service->fetchConfig(knownVersion);
        if (!ref.mounted())
            co_return;
        if (!result.notModified && result.config) {
            // Saving comes before the state change, so a failed save is handled as a failed
            // refresh and the previous configuration stays in force.
            co_await service->saveCachedConfig(*result.config);
            if (!ref.mounted())
                co_return;
            setState(state().copyWith({.activeConfig = result.config,
                                       .lastError = std::exception_ptr(),
                                       .lastSuccessfulSyncAt = container().clock().now().toLocalTime(),
                                       .isRefreshing = false,
                                       .initialized = true}));
            _schedulePolling(result.config->pollingIntervalSeconds);
            // Polling is already scheduled from the new document; the code at the end serves the
            // unchanged and failed outcomes.
            co_return;
        }
        qCDebug(lcAds) << "configuration not modified";
        setState(state().copyWith({.lastError = std::exception_ptr(), .isRefreshing = false, .initialized = true}));
    } catch (...) {
        // Only stored here, because the mounted check below has to come before the failure is put
        // into the state.
        failure = std::current_exception();
    }
    if (!ref.mounted())
        co_return;
    if (failure) {
        qCWarning(lcAds) << "configuration refresh failed:" << describe(failure);
        setState(state().copyWith({.lastError = failure, .isRefreshing = false, .initialized = true}));
    }
    const auto &active = state().activeConfig;
    // Uses the interval of the configuration still in force: one naming 600 keeps 600 after a 304
    // or an error, and without any configuration it is 300.
    _schedulePolling(active ? active->pollingIntervalSeconds : defaultPollingSeconds);
}

void ReviveAdsController::_schedulePolling(qint64 seconds)
{
    // Replacing the handle cancels the poll that was pending.
    const auto delay = std::chrono::seconds(std::max(seconds, minimumPollingSeconds));
    // An interval of 10 becomes 60, while 900 stays 900. No context object is given, so the handle
    // alone controls how long the timer lives.
    _pollTimer = container().clock().singleShot(delay, nullptr, [this]() { [[maybe_unused]] auto poll = refresh(); });
}

const Provider<std::shared_ptr<ReviveAdsService>> reviveAdsServiceProvider([](const Ref &ref) {
    return std::make_shared<ReviveAdsService>(ref.watch(httpClientProvider), ref.watch(appConfigProvider),
                                              preferenceStoreFuture(ref));
});

const NotifierProvider<ReviveAdsController> reviveAdsControllerProvider;

// Passes on the configuration alone, so its users need not deal with refresh flags and errors.
const Provider<std::optional<ReviveAdsConfig>> activeReviveConfigProvider([](const Ref &ref) {
    return ref.watch(reviveAdsControllerProvider).activeConfig;
});

} // namespace kestrel
