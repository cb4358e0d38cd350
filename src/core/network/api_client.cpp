/*
 * Builds the HttpClient from the watched configuration and the container's clock; disposal closes
 * it, so whoever still holds the pointer gets new requests refused.
 */
#include "api_client.h"

#include "core/config/app_config.h"

namespace kestrel {

const Provider<std::shared_ptr<HttpClient>> httpClientProvider([](const Ref &ref) {
    const AppConfig &config = ref.watch(appConfigProvider);
    HttpClient::Options options;
    options.baseUrl = QUrl(config.apiBaseUrl());
    auto client = std::make_shared<HttpClient>(std::move(options), ref.clock());
    ref.onDispose([client]() { client->close(); });
    return client;
});

} // namespace kestrel
