/*
 * Stores a channel's picture mode as its code under a key built from the channel id, and treats a
 * missing key as fit, so that saving fit removes what was stored before.
 */
#include "channel_aspect_modes.h"

namespace kestrel::channel_aspect_modes {

QString preferenceKey(qint64 channelId)
{
    return QStringLiteral("aspect_mode_channel_%1").arg(channelId);
}

VideoAspectMode read(const PreferenceStore &store, qint64 channelId)
{
    return decodeVideoAspectMode(store.getString(preferenceKey(channelId)).value_or(QString()))
        .value_or(VideoAspectMode::fit);
}

void write(PreferenceStore &store, qint64 channelId, VideoAspectMode mode)
{
    if (mode == VideoAspectMode::fit)
        store.remove(preferenceKey(channelId));
    else
        store.setString(preferenceKey(channelId), codeOf(mode));
}

} // namespace kestrel::channel_aspect_modes
