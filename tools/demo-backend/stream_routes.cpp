/*
 * Serves each channel as an endless live stream made from one short encoded loop held in memory. A
 * handler first calls authorise(), then liveSegment() where the URL names a segment, then
 * awaitMedia(); each of these answers the error itself and returns nothing, so the handler just
 * stops. Live segment n is loop segment n % kLoopSegments, with its timestamps moved n /
 * kLoopSegments loops later. Playlists and manifests are written from the shared LiveTimeline on
 * each request, and the same timeline decides when a segment may be sent.
 */
#include "stream_routes.h"

#include "mp4_fragments.h"

#include <cstdio>
#include <sstream>
#include <thread>

namespace kestrel::demo {

namespace {

constexpr const char *kPlaylistType = "application/vnd.apple.mpegurl";
// The codecs, picture size and frame rate are written out again in dashManifest(), so a change to
// them has to be made in both places. The relative name media.m3u8 resolves next to the master
// playlist, under the same channel.
constexpr const char *kVideoMaster = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-INDEPENDENT-SEGMENTS\n"
                                     "#EXT-X-STREAM-INF:BANDWIDTH=1200000,AVERAGE-BANDWIDTH=900000,RESOLUTION=640x360,"
                                     "FRAME-RATE=25.000,CODECS=\"avc1.4d401e,mp4a.40.2\"\nmedia.m3u8\n";
constexpr const char *kAudioOnlyMaster = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-INDEPENDENT-SEGMENTS\n"
                                         "#EXT-X-STREAM-INF:BANDWIDTH=110000,CODECS=\"mp4a.40.2\"\nmedia.m3u8\n";
// The longest one request is held for an encoding. Giving up does not cancel the encoding, so a
// later request can find it finished.
constexpr std::chrono::seconds kPreparationWait{90};
// A request for a segment up to this many ahead of the live edge waits until the segment is there, as a live
// encoder would make it wait. DASH readers that compute segment numbers from the clock (ffmpeg's, which
// does not wait by itself) then play in real time instead of running into not-found answers.
constexpr std::int64_t kMaxSegmentsAhead = 3;

// Depends on the channel alone, so prepareStream() and awaitMedia() ask the encoder for the same
// job. The values follow the field order of EncodeJob. Even ids get colour bars, and the tone is
// one of 330, 440, 550, 660 or 770 Hz: id 7 gives 7 % 5 = 2, so 330 + 220 = 550 Hz.
EncodeJob encodeJobFor(const Channel &channel)
{
    return {channel.dash ? StreamFormat::Dash : StreamFormat::Hls, channel.name, channel.id % 2 == 0,
            channel.streamKind == StreamKind::AudioOnlyHls, 330 + static_cast<int>(channel.id % 5) * 110};
}

// The channel a stream request is for, when the request may have it; otherwise the error is answered.
std::optional<Channel> authorise(BackendState &state, const httplib::Request &req, httplib::Response &res,
                                 StreamFormat format)
{
    const auto id = parseId(req.matches[1].str());
    const auto channel = id ? state.catalogue.channel(*id) : std::nullopt;
    // A channel of the other format gets the same 404 as an unknown one, so a DASH channel has no
    // HLS addresses and the reverse.
    if (!channel || (channel->dash ? StreamFormat::Dash : StreamFormat::Hls) != format) {
        sendMessage(res, 404, "Stream not found.");
        return std::nullopt;
    }
    // Checked after the channel is known, because a token is valid for one channel only.
    if (!state.sessions.tokenAllows(req.get_header_value("X-Playback-Token"), channel->id)) {
        sendMessage(res, 403, "A valid playback token is required.");
        return std::nullopt;
    }
    return channel;
}

// Null means that a 503 has already been answered. Otherwise the caller shares ownership of the
// stream and can keep it beyond the handler, as the endless stream does.
MediaEncoder::Media awaitMedia(BackendState &state, const Channel &channel, httplib::Response &res)
{
    const auto future = state.encoder.prepare(encodeJobFor(channel));
    if (future.wait_for(kPreparationWait) != std::future_status::ready) {
        sendMessage(res, 503, "The stream is still being prepared. Please try again.");
        return nullptr;
    }
    // get() rethrows what made the encoding fail. The detail goes to stderr and the client gets a
    // general message.
    try {
        return future.get();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kestrel-demo-backend: %s\n", error.what());
        sendMessage(res, 503, "The stream could not be prepared.");
        return nullptr;
    }
}

// The live segment a media request names (its number less `numberOffset`) when that segment exists now;
// otherwise the error is answered.
std::optional<std::int64_t> liveSegment(BackendState &state, const Channel &channel, const std::string &number,
                                        httplib::Response &res, std::int64_t numberOffset = 0)
{
    // An armed segment failure comes before the number check, so it also answers for numbers that
    // would otherwise get a 404.
    if (const int status = state.failures.segmentStatus(channel.id); status != 0) {
        sendMessage(res, status, "Segment unavailable.");
        return std::nullopt;
    }
    // The routes accept any run of digits, and std::stoll throws when the value does not fit.
    // Fifteen digits always fit; a longer number is treated as not found.
    const auto segment = number.size() <= 15 ? std::optional(std::stoll(number) - numberOffset) : std::nullopt;
    // With newest segment 100, numbers up to 103 are accepted. There is no limit at the old end
    // except zero: a segment that has left the playlist can still be fetched, since the loop can
    // produce it at any time. DASH number 0 becomes -1 here and is refused.
    if (!segment || *segment < 0 || *segment > state.timeline.newestSegment() + kMaxSegmentsAhead) {
        sendMessage(res, 404, "Segment not found.");
        return std::nullopt;
    }
    // Returns at once for a segment that is already out; for one ahead of the live edge it holds
    // this request's thread until the segment is due.
    std::this_thread::sleep_until(state.timeline.availableAt(*segment));
    return segment;
}

std::string mediaPlaylist(const LiveTimeline &timeline)
{
    // Read once, so the media sequence and the segment names agree even if the live edge moves
    // meanwhile. No end marker is written, which is what makes players reload the playlist.
    const auto first = timeline.oldestListedSegment();
    std::ostringstream text;
    text << "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" << kSegmentSeconds
         << "\n#EXT-X-MEDIA-SEQUENCE:" << first << "\n";
    for (auto n = first; n < first + kWindowSegments; ++n) {
        text << "#EXTINF:" << kSegmentSeconds << ".000000,\nseg-" << n << ".ts\n";
    }
    return text.str();
}

std::string dashManifest(const LiveTimeline &timeline)
{
    // One reading of the clock serves both publishTime and UTCTiming, the latter giving players
    // the server's time to compute segment numbers from.
    const auto now = isoUtc(std::chrono::system_clock::now());
    const std::string segmentMs = std::to_string(kSegmentSeconds * 1000);
    // Segment number N starts at media time N * 2 s (the encoding's lead-in is number 0 and never served), so
    // no presentationTimeOffset is needed: ffmpeg's DASH reader takes that for a wall-clock time.
    const std::string timing = "timescale=\"1000\" duration=\"" + segmentMs
        + "\" startNumber=\"0\" initialization=\"init-$RepresentationID$.mp4\" "
          "media=\"seg-$RepresentationID$-$Number$.m4s\"";
    std::ostringstream text;
    // Availability starts one segment before the broadcast to make room for the lead-in, number 0.
    // With 2 s segments, number 1 begins 2 s after that start, which is exactly the broadcast
    // start, and so stands for live segment 0.
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" profiles=\"urn:mpeg:dash:profile:isoff-live:2011\" "
            "type=\"dynamic\" availabilityStartTime=\""
         << isoUtc(timeline.broadcastStart() - std::chrono::seconds(kSegmentSeconds)) << "\" publishTime=\"" << now
         << "\" minimumUpdatePeriod=\"PT10S\" minBufferTime=\"PT4S\" timeShiftBufferDepth=\"PT"
         << kWindowSegments * kSegmentSeconds << "S\" suggestedPresentationDelay=\"PT6S\" maxSegmentDuration=\"PT"
         << kSegmentSeconds << "S\">\n"
         << "  <Period id=\"0\" start=\"PT0S\">\n"
         << "    <AdaptationSet id=\"0\" contentType=\"video\" mimeType=\"video/mp4\" segmentAlignment=\"true\" "
            "startWithSAP=\"1\" maxWidth=\"640\" maxHeight=\"360\" frameRate=\"25\">\n"
         << "      <SegmentTemplate " << timing << "/>\n"
         << "      <Representation id=\"v\" codecs=\"avc1.4d401e\" width=\"640\" height=\"360\" sar=\"1:1\" "
            "bandwidth=\"1000000\"/>\n"
         << "    </AdaptationSet>\n"
         << "    <AdaptationSet id=\"1\" contentType=\"audio\" mimeType=\"audio/mp4\" lang=\"en\" "
            "segmentAlignment=\"true\" startWithSAP=\"1\">\n"
         << "      <SegmentTemplate " << timing << "/>\n"
         << "      <Representation id=\"a\" codecs=\"mp4a.40.2\" audioSamplingRate=\"48000\" bandwidth=\"96000\">\n"
         << "        <AudioChannelConfiguration "
            "schemeIdUri=\"urn:mpeg:dash:23003:3:audio_channel_configuration:2011\" value=\"2\"/>\n"
         << "      </Representation>\n"
         << "    </AdaptationSet>\n"
         << "  </Period>\n"
         << "  <UTCTiming schemeIdUri=\"urn:mpeg:dash:utc:direct:2014\" value=\"" << now << "\"/>\n"
         << "</MPD>\n";
    return text.str();
}

void serveHls(BackendState &state, RequestPipeline &routes)
{
    routes.get("/streams/([^/]+)/master\\.m3u8", [&state](const httplib::Request &req, httplib::Response &res) {
        const auto channel = authorise(state, req, res, StreamFormat::Hls);
        if (!channel) {
            return;
        }
        res.set_content(channel->streamKind == StreamKind::AudioOnlyHls ? kAudioOnlyMaster : kVideoMaster,
                        kPlaylistType);
    });
    routes.get("/streams/([^/]+)/media\\.m3u8", [&state](const httplib::Request &req, httplib::Response &res) {
        const auto channel = authorise(state, req, res, StreamFormat::Hls);
        // The playlist is held back until the encoding is ready, so that a player is not sent to
        // segments that cannot be served yet. The master playlist does not wait.
        if (!channel || !awaitMedia(state, *channel, res)) {
            return;
        }
        res.set_header("Cache-Control", "no-cache");
        res.set_content(mediaPlaylist(state.timeline), kPlaylistType);
    });
    routes.get("/streams/([^/]+)/seg-(\\d+)\\.ts", [&state](const httplib::Request &req, httplib::Response &res) {
        const auto channel = authorise(state, req, res, StreamFormat::Hls);
        // The number is checked before the encoding is waited for, so a request for a segment that
        // does not exist is refused quickly.
        const auto number = channel ? liveSegment(state, *channel, req.matches[2].str(), res) : std::nullopt;
        const auto media = number ? awaitMedia(state, *channel, res) : nullptr;
        if (!media) {
            return;
        }
        // Were the loop 30 segments long, number 95 would be segment 95 % 30 = 5, shifted by 95 /
        // 30 = 3 loops. Without the shift each loop would repeat the timestamps of the one before.
        const auto &segment = media->tsSegments[static_cast<std::size_t>(*number % kLoopSegments)];
        res.set_content(shiftTsSegment(segment, *number / kLoopSegments, kLoopSeconds * kTsClock, media->continuity),
                        "video/mp2t");
    });
}

// One answer that never ends: the live segments back to back from one before the live edge, each sent as it
// becomes available, until the client hangs up.
void serveEndlessTs(BackendState &state, RequestPipeline &routes)
{
    routes.get("/streams/([^/]+)/live\\.ts", [&state](const httplib::Request &req, httplib::Response &res) {
        const auto channel = authorise(state, req, res, StreamFormat::Hls);
        const auto media = channel ? awaitMedia(state, *channel, res) : nullptr;
        if (!media) {
            return;
        }
        // The provider runs after this handler has returned and once per segment, so the position
        // lives on the heap and the captured `media` keeps the segments alive until the connection
        // ends.
        auto next = std::make_shared<std::int64_t>(state.timeline.newestSegment() - 1);
        res.set_chunked_content_provider("video/mp2t", [&state, media, next](std::size_t, httplib::DataSink &sink) {
            // This wait sets the pace: a segment already out is sent at once, and after that one
            // goes out each time the live edge moves on.
            std::this_thread::sleep_until(state.timeline.availableAt(*next));
            const auto &segment = media->tsSegments[static_cast<std::size_t>(*next % kLoopSegments)];
            const auto shifted
                = shiftTsSegment(segment, *next / kLoopSegments, kLoopSeconds * kTsClock, media->continuity);
            ++*next;
            // A failed write returns false, which ends the stream; nothing else here does.
            return sink.write(shifted.data(), shifted.size());
        });
    });
}

void serveDash(BackendState &state, RequestPipeline &routes)
{
    routes.get("/streams/([^/]+)/manifest\\.mpd", [&state](const httplib::Request &req, httplib::Response &res) {
        if (!authorise(state, req, res, StreamFormat::Dash)) {
            return;
        }
        // Sent without waiting for the encoding; the requests for the init and media segments wait
        // instead.
        res.set_header("Cache-Control", "no-cache");
        res.set_content(dashManifest(state.timeline), "application/dash+xml");
    });
    routes.get("/streams/([^/]+)/init-([va])\\.mp4", [&state](const httplib::Request &req, httplib::Response &res) {
        const auto channel = authorise(state, req, res, StreamFormat::Dash);
        const auto media = channel ? awaitMedia(state, *channel, res) : nullptr;
        if (!media) {
            return;
        }
        const bool video = req.matches[2] == "v";
        res.set_content(video ? media->videoInit : media->audioInit, video ? "video/mp4" : "audio/mp4");
    });
    routes.get(
        "/streams/([^/]+)/seg-([va])-(\\d+)\\.m4s", [&state](const httplib::Request &req, httplib::Response &res) {
            const auto channel = authorise(state, req, res, StreamFormat::Dash);
            // DASH number N is live segment N - 1 (see the manifest).
            const auto number = channel ? liveSegment(state, *channel, req.matches[3].str(), res, 1) : std::nullopt;
            const auto media = number ? awaitMedia(state, *channel, res) : nullptr;
            if (!media) {
                return;
            }
            const bool video = req.matches[2] == "v";
            const auto index = static_cast<std::size_t>(*number % kLoopSegments);
            // A copy, because shiftFragment() edits in place and the cached fragments are shared
            // by all requests for this stream.
            auto fragment = video ? media->videoFragments[index] : media->audioFragments[index];
            // The division comes first on purpose: it drops the place within the loop, which the
            // fragment's own times already contain. The sequence is the DASH number from the URL
            // again. With a loop of 30 segments, DASH number 96 is live segment 95: fragment 5,
            // moved by 3 loops, sequence 96.
            const auto shifted
                = shiftFragment(fragment, video ? media->videoTimescale : media->audioTimescale,
                                *number / kLoopSegments * kLoopSeconds, static_cast<std::uint32_t>(*number + 1));
            if (!shifted) {
                sendMessage(res, 500, "Damaged segment.");
                return;
            }
            res.set_content(fragment, video ? "video/mp4" : "audio/mp4");
        });
}

} // namespace

std::string streamUrl(const std::string &origin, const Channel &channel)
{
    // The DASH flag is tested first, so streamKind matters only for the other channels. Audio-only
    // channels use the master playlist too, whose handler picks the matching text.
    const std::string file = channel.dash             ? "/manifest.mpd"
        : channel.streamKind == StreamKind::EndlessTs ? "/live.ts"
                                                      : "/master.m3u8";
    return origin + "/streams/" + std::to_string(channel.id) + file;
}

// Starts the encoding ahead of the first viewer. The future can be dropped because awaitMedia()
// asks for the same job later and gets its result, or the error, from there.
void prepareStream(BackendState &state, const Channel &channel)
{
    static_cast<void>(state.encoder.prepare(encodeJobFor(channel)));
}

// The handlers keep a reference to `state`, so it must outlive the server. Call this before
// RequestPipeline::finish(), whose catch-all routes would otherwise match first.
void addStreamRoutes(RequestPipeline &routes, BackendState &state)
{
    serveHls(state, routes);
    serveEndlessTs(state, routes);
    serveDash(state, routes);
}

} // namespace kestrel::demo
