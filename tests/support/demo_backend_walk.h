#pragma once

#include "core/ads/revive_banner_state.h"
#include "core/config/app_config.h"
#include "core/state/provider_container.h"
#include "support/demo_backend/demo_backend.h"

#include <vector>

namespace kestrel::testing {

// What the walks of the whole app against the demo backend share: one backend for the whole run, started
// before the first engine needs its address, and the overrides that point the app at it, with a plain item
// in place of the ads' web pages (these walks need no web engine).
inline DemoBackend &walkBackend()
{
    static DemoBackend instance;
    return instance;
}

[[nodiscard]] inline std::vector<ProviderOverride> walkOverrides()
{
    return {
        appConfigProvider.overrideWithValue(AppConfig::fromBaseUrl(walkBackend().baseUrl().toString())),
        reviveBannerViewBuilderProvider.overrideWithValue(
            QUrl::fromLocalFile(QStringLiteral(KESTREL_TEST_SUPPORT_DIR "/SlotViewStub.qml"))),
    };
}

} // namespace kestrel::testing
