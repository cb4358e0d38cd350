#pragma once

#include "core/platform/preference_store.h"
#include "core/platform/video/video_aspect_mode.h"

namespace kestrel::channel_aspect_modes {

// The aspect mode chosen for each channel, kept on the device: one preference key per channel that is not
// in the default mode, fit, holding the mode's code.
[[nodiscard]] QString preferenceKey(qint64 channelId);

// The channel's mode; fit when none is stored or the stored text names no mode.
[[nodiscard]] VideoAspectMode read(const PreferenceStore &store, qint64 channelId);
// Throws PreferenceWriteError when the store cannot keep it.
void write(PreferenceStore &store, qint64 channelId, VideoAspectMode mode);

} // namespace kestrel::channel_aspect_modes
