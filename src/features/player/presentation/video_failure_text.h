#pragma once

#include "core/localization/app_strings.h"
#include "core/platform/video/video_failure_kind.h"

namespace kestrel {

// What the user reads for a kind of video failure, in the language of strings: one sentence of the catalogue,
// never the back end's own words.
[[nodiscard]] QString videoFailureText(VideoFailureKind kind, const AppStrings &strings);

} // namespace kestrel
