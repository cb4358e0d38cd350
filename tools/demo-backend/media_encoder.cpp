/*
 * Turns a title, a test picture and a tone into a short encoded loop by running ffmpeg, and keeps
 * the result both on disk and in memory. prepare answers at once with a shared future and starts
 * one worker thread for each new key; the worker loads the cached folder or encodes into a private
 * one, renames it into place and loads that. The job table and the worker list are shared under
 * one mutex. Finished jobs stay in the table, while failed ones are removed so that a later
 * request can try again.
 */
#include "media_encoder.h"

#include "live_timeline.h"
#include "mp4_fragments.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace kestrel::demo {

namespace {

// Raise when the encoding changes, so that caches made by older builds are not reused.
constexpr int kEncodingRevision = 1;
// Encoded: a lead-in segment (the audio encoder's priming settles there), the loop, and a tail segment so
// that the loop's last segment is a whole one.
constexpr int kEncodedSeconds = (kLoopSegments + 2) * kSegmentSeconds;
// When this file is absent, pictureOutput asks for a font by family name instead.
constexpr const char *kFont = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";

// Names both the entry in the job table and the folder on disk. Whatever changes the encoded
// output has to be part of `identity`, or kEncodingRevision must be raised; otherwise an old
// folder would be reused. The format is only in the prefix, so the HLS and DASH encodings of one
// job share a hash but not a folder.
std::string cacheKey(const EncodeJob &job)
{
    // audioOnly is tested first, so colourBars makes no difference to the key of a job without a
    // picture.
    const std::string picture = job.audioOnly ? "none" : job.colourBars ? "bars" : "pattern";
    const std::string identity
        = job.title + '\n' + picture + '\n' + std::to_string(job.toneHz) + '\n' + std::to_string(kEncodingRevision);
    // Computed by hand because folder names must stay the same from one run to the next, which
    // std::hash does not promise.
    std::uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (const unsigned char c : identity) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    std::ostringstream key;
    key << (job.format == StreamFormat::Hls ? "hls-" : "dash-") << std::hex << hash;
    return key.str();
}

// Throws std::runtime_error, the type produce catches to treat a cached folder as damaged.
std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("missing " + path.filename().string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void append(std::vector<std::string> &args, const std::vector<std::string> &more)
{
    args.insert(args.end(), more.begin(), more.end());
}

std::vector<std::string> pictureInput(const EncodeJob &job)
{
    // The frame rate is repeated in keyframeEvery below; changing one alone would move the
    // keyframes off the segment boundaries.
    return {"-f", "lavfi", "-i", std::string(job.colourBars ? "smptebars" : "testsrc2") + "=size=640x360:rate=25"};
}

std::vector<std::string> pictureOutput()
{
    const std::string font = std::filesystem::exists(kFont) ? std::string("fontfile=") + kFont : "font=Sans";
    // 2 s at 25 frames per second is a keyframe every 50 frames. A segment can only begin at a
    // keyframe, so the fixed distance, with scene-cut keyframes turned off, makes each segment
    // last exactly 2 s.
    const std::string keyframeEvery = std::to_string(kSegmentSeconds * 25);
    // The title comes from a file, and expansion is off: no text can reach the filter syntax.
    std::vector<std::string> args{"-vf",
                                  "drawtext=" + font
                                      + ":textfile=title.txt:expansion=none:fontsize=40:fontcolor=white:box=1"
                                        ":boxcolor=black@0.6:boxborderw=14:x=(w-text_w)/2:y=h-text_h-36"};
    append(args,
           {"-c:v", "libx264", "-preset", "veryfast", "-profile:v", "main", "-level", "3.0", "-pix_fmt", "yuv420p"});
    append(args, {"-g", keyframeEvery, "-keyint_min", keyframeEvery, "-sc_threshold", "0"});
    append(args, {"-force_key_frames", "expr:gte(t,n_forced*" + std::to_string(kSegmentSeconds) + ")"});
    append(args, {"-b:v", "800k", "-maxrate", "1000k", "-bufsize", "1000k"});
    return args;
}

std::vector<std::string> ffmpegArguments(const EncodeJob &job)
{
    std::vector<std::string> args{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    if (!job.audioOnly) {
        append(args, pictureInput(job));
    }
    // ffmpeg applies options to the file named after them. Standing behind the last input, -t
    // limits the output, which is needed because the generated sources never end by themselves: (4
    // + 2) * 2 = 12 s.
    append(args,
           {"-f", "lavfi", "-i", "sine=frequency=" + std::to_string(job.toneHz) + ":sample_rate=48000:beep_factor=4",
            "-t", std::to_string(kEncodedSeconds)});
    // Without a picture, segments are cut at whole AAC frames: 8 s at 48 kHz is 375 of them, so the loop
    // still lasts exactly kLoopSeconds.
    if (!job.audioOnly) {
        append(args, pictureOutput());
    }
    append(args, {"-c:a", "aac", "-b:a", "96k", "-ac", "2", "-ar", "48000"});
    const std::string segment = std::to_string(kSegmentSeconds);
    // The file names are relative and land in the folder that encode makes ffmpeg's working
    // directory. load relies on these patterns, and on DASH representation 0 being video and 1
    // audio.
    if (job.format == StreamFormat::Hls) {
        append(args,
               {"-f", "hls", "-hls_time", segment, "-hls_list_size", "0", "-hls_playlist_type", "vod",
                "-hls_segment_filename", "seg%d.ts", "index.m3u8"});
    } else {
        append(args,
               {"-f", "dash", "-seg_duration", segment, "-use_template", "1", "-use_timeline", "0", "-adaptation_sets",
                "id=0,streams=v id=1,streams=a", "-init_seg_name", "init-$RepresentationID$.m4s", "-media_seg_name",
                "chunk-$RepresentationID$-$Number$.m4s", "index.mpd"});
    }
    return args;
}

// Reads one finished folder into memory. A missing or damaged file throws std::runtime_error, so a
// caller never receives a partial stream.
MediaEncoder::Media load(StreamFormat format, const std::filesystem::path &folder)
{
    auto media = std::make_shared<EncodedStream>();
    media->format = format;
    // Segment 0 is the lead-in: the loop is the next kLoopSegments (ffmpeg's DASH numbers start at 1).
    for (int i = 1; i <= kLoopSegments; ++i) {
        // The loop is seg1 to seg4 for HLS and chunks 2 to 5 for DASH, hence i + 1 there. The
        // tail, seg5 or chunk 6, is not read.
        if (format == StreamFormat::Hls) {
            auto segment = readFile(folder / ("seg" + std::to_string(i) + ".ts"));
            if (!isTransportStream(segment)) {
                throw std::runtime_error("damaged segment in " + folder.string());
            }
            media->tsSegments.push_back(std::move(segment));
        } else {
            media->videoFragments.push_back(readFile(folder / ("chunk-0-" + std::to_string(i + 1) + ".m4s")));
            media->audioFragments.push_back(readFile(folder / ("chunk-1-" + std::to_string(i + 1) + ".m4s")));
        }
    }
    if (format == StreamFormat::Hls) {
        media->continuity = continuityAdvance(media->tsSegments);
        return media;
    }
    media->videoInit = readFile(folder / "init-0.m4s");
    media->audioInit = readFile(folder / "init-1.m4s");
    const auto video = trackTimescale(media->videoInit);
    const auto audio = trackTimescale(media->audioInit);
    if (!video || !audio) {
        throw std::runtime_error("damaged initialisation segment in " + folder.string());
    }
    media->videoTimescale = *video;
    media->audioTimescale = *audio;
    // A trial on copies: a fragment that shiftFragment cannot rewrite is found now, while the
    // folder can still be encoded again, and the stored fragments stay unchanged.
    for (int i = 0; i < kLoopSegments; ++i) {
        auto videoCopy = media->videoFragments[static_cast<std::size_t>(i)];
        auto audioCopy = media->audioFragments[static_cast<std::size_t>(i)];
        if (!shiftFragment(videoCopy, *video, 0, 1) || !shiftFragment(audioCopy, *audio, 0, 1)) {
            throw std::runtime_error("damaged fragment in " + folder.string());
        }
    }
    return media;
}

} // namespace

MediaEncoder::MediaEncoder(std::filesystem::path cacheDir) : _cacheDir(std::move(cacheDir))
{
    // Private folders of encodings that never finished (a killed server) are cleared once they are stale.
    std::error_code error;
    // The hour of grace protects folders that another running server may still be encoding into.
    // With the error code, a cache folder that does not exist yet is simply an empty listing.
    const auto staleBefore = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto &entry : std::filesystem::directory_iterator(_cacheDir, error)) {
        if (entry.path().filename().string().starts_with(".tmp-") && entry.last_write_time(error) < staleBefore) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

MediaEncoder::~MediaEncoder()
{
    // Workers use this object, so it must not go away before they end; a running encoding is
    // waited for. The mutex is not held here, because a failing worker needs it to remove its job
    // and the join would then never return.
    for (auto &worker : _workers) {
        worker.thread.join();
    }
}

std::shared_future<MediaEncoder::Media> MediaEncoder::prepare(const EncodeJob &job)
{
    const auto key = cacheKey(job);
    const std::lock_guard lock(_mutex);
    // Returns the same future whether the job is running or done. Lookup and insertion happen
    // under one lock, so simultaneous requests for one key start a single encoding.
    if (const auto it = _jobs.find(key); it != _jobs.end()) {
        return it->second;
    }
    // Workers that have finished are joined here, so that encodings failing again and again leave nothing behind.
    std::erase_if(_workers, [](Worker &worker) {
        // The flag is set as the worker's last step, after it has let go of the mutex, so joining
        // under the lock returns promptly and cannot deadlock.
        if (!*worker.finished) {
            return false;
        }
        worker.thread.join();
        return true;
    });
    auto promise = std::make_shared<std::promise<Media>>();
    auto future = promise->get_future().share();
    _jobs[key] = future;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // `job` and `key` are captured by value, since the caller's objects may be gone while the
    // encoding still runs.
    std::thread thread([this, job, key, promise, finished] {
        try {
            promise->set_value(produce(job, key));
        } catch (const std::exception &) {
            {
                // The job is removed before the exception is delivered, so a caller that sees the
                // failure and asks again starts a new attempt instead of getting the failed future
                // back.
                const std::lock_guard lock(_mutex);
                _jobs.erase(key); // the next request tries again
            }
            promise->set_exception(std::current_exception());
        }
        *finished = true;
    });
    _workers.push_back({std::move(thread), std::move(finished)});
    return future;
}

MediaEncoder::Media MediaEncoder::produce(const EncodeJob &job, const std::string &key) const
{
    static std::atomic<int> attempt{0};
    const auto folder = _cacheDir / key;
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        try {
            return load(job.format, folder);
        } catch (const std::runtime_error &) {
            std::filesystem::remove_all(folder, error); // damaged: encode it again
        }
    }
    // The process id separates servers sharing a cache folder, and the counter separates attempts
    // within one process.
    const auto scratch
        = _cacheDir / (".tmp-" + key + "-" + std::to_string(getpid()) + "-" + std::to_string(attempt.fetch_add(1)));
    std::filesystem::create_directories(scratch);
    try {
        encode(job, scratch);
    } catch (...) {
        std::filesystem::remove_all(scratch, error);
        throw;
    }
    // A rename inside one folder happens in a single step, so other processes see the final name
    // only with complete contents.
    std::filesystem::rename(scratch, folder, error);
    if (error) { // another process published it first
        std::filesystem::remove_all(scratch, error);
    }
    return load(job.format, folder);
}

void MediaEncoder::encode(const EncodeJob &job, const std::filesystem::path &folder) const
{
    // Written before ffmpeg starts, because its drawtext filter reads the title from this file.
    std::ofstream(folder / "title.txt", std::ios::binary) << job.title;
    const auto args = ffmpegArguments(job);
    std::vector<char *> argv;
    for (const auto &arg : args) {
        // These pointers refer to the strings in `args`, which must stay unchanged until the
        // process has been spawned.
        argv.push_back(const_cast<char *>(arg.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child: the folder change comes first so that ffmpeg.log
    // is created there, and stderr is duplicated from stdout only once stdout points at the log.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "ffmpeg.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno. No shell is involved, so the
    // arguments reach ffmpeg exactly as built.
    const int spawnError = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) {
        throw std::runtime_error("cannot run ffmpeg: " + std::string(std::strerror(spawnError)));
    }
    int status = 0;
    // A signal can interrupt the wait; it is repeated so that the child is reaped and `status` is
    // filled in.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    // A process killed by a signal has no exit code and counts as failed too. The log is read here
    // because produce deletes the folder when this throws.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string log = readFile(folder / "ffmpeg.log");
        throw std::runtime_error("ffmpeg failed for \"" + job.title + "\": " + log.substr(0, 400));
    }
}

} // namespace kestrel::demo
