#pragma once

#include "ts_segments.h"

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestrel::demo {

enum class StreamFormat { Hls, Dash };

// What one channel's stream looks like: a test pattern with the channel's name and a tone, or the tone alone.
struct EncodeJob
{
    StreamFormat format = StreamFormat::Hls;
    std::string title;
    bool colourBars = false; // SMPTE bars instead of the moving test pattern
    bool audioOnly = false; // HLS of the tone alone, no picture
    int toneHz = 440; // a whole number of cycles per loop, so the tone loops without a click
};

// One loop of kLoopSegments segments, ready to serve from memory.
struct EncodedStream
{
    StreamFormat format = StreamFormat::Hls;
    std::vector<std::string> tsSegments; // HLS
    ContinuityAdvance continuity{}; // HLS
    std::string videoInit; // DASH, and below
    std::string audioInit;
    std::vector<std::string> videoFragments;
    std::vector<std::string> audioFragments;
    std::uint32_t videoTimescale = 0;
    std::uint32_t audioTimescale = 0;
};

// Encodes streams with the ffmpeg command, once: the result is kept under the cache directory and reused by
// later runs. Concurrent requests for one stream share one encoding; processes sharing the cache directory
// encode into a private folder and publish it with an atomic rename, so nobody ever reads half a stream.
class MediaEncoder
{
public:
    using Media = std::shared_ptr<const EncodedStream>;

    explicit MediaEncoder(std::filesystem::path cacheDir);
    ~MediaEncoder();
    MediaEncoder(const MediaEncoder &) = delete;
    MediaEncoder &operator=(const MediaEncoder &) = delete;

    // Starts encoding unless it is done or under way. The future gives the stream, or throws
    // std::runtime_error when it cannot be made; a later call then tries again.
    [[nodiscard]] std::shared_future<Media> prepare(const EncodeJob &job);

private:
    [[nodiscard]] Media produce(const EncodeJob &job, const std::string &key) const;
    void encode(const EncodeJob &job, const std::filesystem::path &folder) const;

    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    const std::filesystem::path _cacheDir;
    std::mutex _mutex;
    std::map<std::string, std::shared_future<Media>> _jobs;
    std::vector<Worker> _workers;
};

} // namespace kestrel::demo
