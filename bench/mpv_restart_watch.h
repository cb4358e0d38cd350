#pragma once

#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

struct mpv_handle;

namespace kestrel::bench {

// Follows an mpv core through a client handle of its own (mpv sends every event to every client of a core)
// and notes when a stream started after the last arm() has restarted playback: mpv sends playback-restart
// once the stream's first frame has been drawn. The handle's events are read on a thread of its own, which
// lets go of the handle as soon as the core shuts down, so that the core's owner never waits for it.
class MpvRestartWatch
{
public:
    // Armed from the start: the next stream counts.
    explicit MpvRestartWatch(mpv_handle *core);
    ~MpvRestartWatch();
    MpvRestartWatch(const MpvRestartWatch &) = delete;
    MpvRestartWatch &operator=(const MpvRestartWatch &) = delete;

    // Forgets what it saw; the next stream to start counts.
    void arm();
    // steadyNs() when that stream restarted playback.
    [[nodiscard]] std::optional<qint64> restartedNs() const;

private:
    void readEvents();

    mutable std::mutex _mutex;
    mpv_handle *_client; // null once let go of
    std::atomic<bool> _stopping = false;
    bool _streamStarted = false;
    std::optional<qint64> _restartedNs;
    std::thread _reader;
};

} // namespace kestrel::bench
