/*
 * A reader thread turns a core's event stream into one timestamp: the first playback-restart that
 * follows a start-file since the last arming. The owner's calls and the reader share that state,
 * and the client handle, under one mutex.
 */
#include "mpv_restart_watch.h"

#include "bench/player_app_scene.h"

#include <mpv/client.h>

namespace kestrel::bench {

MpvRestartWatch::MpvRestartWatch(mpv_handle *core) : _client(mpv_create_client(core, nullptr))
{
    if (_client)
        _reader = std::thread([this]() { readEvents(); });
}

MpvRestartWatch::~MpvRestartWatch()
{
    // Set before the wakeup: the reader waits without a timeout, so it sees this flag only once an
    // event or the wakeup makes mpv_wait_event return.
    _stopping = true;
    {
        const std::lock_guard lock(_mutex);
        if (_client)
            mpv_wakeup(_client);
    }
    if (_reader.joinable())
        _reader.join();
}

void MpvRestartWatch::arm()
{
    const std::lock_guard lock(_mutex);
    _streamStarted = false;
    _restartedNs.reset();
}

std::optional<qint64> MpvRestartWatch::restartedNs() const
{
    const std::lock_guard lock(_mutex);
    return _restartedNs;
}

void MpvRestartWatch::readEvents()
{
    for (;;) {
        const mpv_event *event = mpv_wait_event(_client, -1);
        const std::lock_guard lock(_mutex);
        if (event->event_id == MPV_EVENT_SHUTDOWN || _stopping) {
            mpv_destroy(_client);
            _client = nullptr;
            return;
        }
        if (event->event_id == MPV_EVENT_START_FILE)
            _streamStarted = true;
        else if (event->event_id == MPV_EVENT_PLAYBACK_RESTART && _streamStarted && !_restartedNs)
            _restartedNs = steadyNs();
    }
}

} // namespace kestrel::bench
