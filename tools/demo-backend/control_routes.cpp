/*
 * Lets a client steer the running backend over HTTP: arm failures, change channels, publish a
 * configuration, read the request log and put things back. The POST handlers that take input check
 * it first and answer with an error before touching the shared state, so a refused request changes
 * nothing. Accepted changes go to the catalogue, failure plan or configuration in BackendState,
 * and the answer repeats what is now set or confirms it.
 */
#include "control_routes.h"

#include <map>
#include <optional>

namespace kestrel::demo {

namespace {

constexpr std::int64_t kMaxConfigVersion = 1'000'000'000'000'000;

// Accepts JSON integers only: 503 passes, while 503.0 and "503" do not. Zero passes only when the
// caller allows it, and 1 to 99 never do.
bool isStatus(const Json &value, bool zeroAllowed)
{
    if (!value.is_number_integer()) {
        return false;
    }
    const auto status = value.get<std::int64_t>();
    return (zeroAllowed && status == 0) || (status >= 100 && status <= 599);
}

// Reads {"path", "count", "status", "body", "content_type", "delay_ms", "drop"}; records what is wrong.
InjectedFailure readFailure(const Json &body, Json &errors)
{
    InjectedFailure failure;
    // The null default makes a missing path fail the string test, so path is the one field that
    // must be given.
    const auto path = body.value("path", Json());
    if (!path.is_string() || !path.get<std::string>().starts_with('/')) {
        errors["path"] = {"The path field must be a path starting with /."};
    } else {
        failure.path = path.get<std::string>();
    }
    // The default stands in for an absent key only; an explicit null is returned as null and
    // refused. The range is tested in 64 bits before narrowing to int, so 4294967297 is refused
    // instead of turning into 1.
    const auto count = body.value("count", Json(1));
    if (!count.is_number_integer() || count.get<std::int64_t>() < 1 || count.get<std::int64_t>() > 1000000) {
        errors["count"] = {"The count must be a whole number of at least 1."};
    } else {
        failure.remaining = count.get<int>();
    }
    const auto status = body.value("status", Json(503));
    if (!isStatus(status, true)) {
        errors["status"] = {"The status must be 0 or an HTTP status from 100 to 599."};
    } else {
        failure.status = status.get<int>();
    }
    // Any JSON is accepted here: a string is used as it is, anything else as its JSON text, so
    // {"a":1} can be sent without escaping and null becomes the four letters null.
    const auto text = body.value("body", Json(""));
    failure.body = text.is_string() ? text.get<std::string>() : text.dump();
    const auto contentType = body.value("content_type", Json(kJsonType));
    if (!contentType.is_string()) {
        errors["content_type"] = {"The content type must be a string."};
    } else {
        failure.contentType = contentType.get<std::string>();
    }
    const auto delay = body.value("delay_ms", Json(0));
    if (!delay.is_number_integer() || delay.get<std::int64_t>() < 0 || delay.get<std::int64_t>() > 600000) {
        errors["delay_ms"] = {"The delay must be between 0 and 600000 ms."};
    } else {
        failure.delayMs = delay.get<int>();
    }
    const auto drop = body.value("drop", Json(false));
    if (!drop.is_boolean()) {
        errors["drop"] = {"The drop field must be true or false."};
    } else {
        failure.drop = drop.get<bool>();
    }
    return failure;
}

// Names must match exactly, including case. An unknown name and a value that is not a string both
// give nullopt, so callers need one check for either.
std::optional<StreamKind> streamKindNamed(const Json &name)
{
    static const std::map<std::string, StreamKind> kinds{{"usual", StreamKind::Usual},
                                                         {"audio-only-hls", StreamKind::AudioOnlyHls},
                                                         {"endless-ts", StreamKind::EndlessTs}};
    const auto it = name.is_string() ? kinds.find(name.get<std::string>()) : kinds.end();
    return it == kinds.end() ? std::nullopt : std::optional(it->second);
}

void channelNotFound(httplib::Response &res)
{
    sendMessage(res, 404, "Channel not found.");
}

} // namespace

// The handlers keep a reference to state, not a copy, so it must outlive the routes.
void addControlRoutes(RequestPipeline &routes, BackendState &state)
{
    routes.controlPost("/control/fail", [&state](const httplib::Request &req, httplib::Response &res) {
        Json errors = Json::object();
        auto failure = readFailure(bodyObject(req), errors);
        if (!errors.empty()) {
            sendValidationErrors(res, errors);
            return;
        }
        // Reached only with every field valid, so a failure is armed whole or not at all.
        state.failures.add(std::move(failure));
        sendJson(res, 200, Json{{"data", {{"armed", true}}}});
    });
    routes.controlPost("/control/streams/([^/]+)/segments",
                       [&state](const httplib::Request &req, httplib::Response &res) {
                           // The pattern takes any single path segment, so text that is no id
                           // arrives here too and gets the same 404 as an unknown channel.
                           const auto id = parseId(req.matches[1].str());
                           if (!id || !state.catalogue.channel(*id)) {
                               channelNotFound(res);
                               return;
                           }
                           // There is no default status here, unlike in /control/fail: a missing
                           // one is null and is refused.
                           const auto status = bodyObject(req).value("status", Json());
                           if (!isStatus(status, true)) {
                               sendValidationErrors(
                                   res, Json{{"status", {"The status must be 0 or an HTTP status from 100 to 599."}}});
                               return;
                           }
                           state.failures.setSegmentStatus(*id, status.get<int>());
                           sendJson(res, 200, Json{{"data", {{"channel_id", *id}, {"status", status}}}});
                       });
    routes.controlPost(
        "/control/channels/([^/]+)/offline", [&state](const httplib::Request &req, httplib::Response &res) {
            const auto id = parseId(req.matches[1].str());
            const auto offline = bodyObject(req).value("offline", Json());
            // The channel is checked before the body, so an unknown channel with a bad body
            // answers 404.
            if (!id || !state.catalogue.channel(*id)) {
                channelNotFound(res);
                return;
            }
            if (!offline.is_boolean()) {
                sendValidationErrors(res, Json{{"offline", {"The offline field must be true or false."}}});
                return;
            }
            // The result can be dropped: the channel was found above, and the catalogue never
            // removes one, not even on reset.
            static_cast<void>(state.catalogue.setOffline(*id, offline.get<bool>()));
            sendJson(res, 200, Json{{"data", {{"channel_id", *id}, {"offline", offline}}}});
        });
    routes.controlPost(
        "/control/channels/([^/]+)/stream", [&state](const httplib::Request &req, httplib::Response &res) {
            const auto id = parseId(req.matches[1].str());
            const auto channel = id ? state.catalogue.channel(*id) : std::nullopt;
            if (!channel) {
                channelNotFound(res);
                return;
            }
            const auto name = bodyObject(req).value("kind", Json());
            const auto kind = streamKindNamed(name);
            // DASH channels are turned away here for any kind, even usual, so setStreamKind below
            // has no reason left to refuse.
            if (!kind || channel->dash) {
                sendValidationErrors(
                    res, Json{{"kind", {"The kind must be usual, audio-only-hls or endless-ts, for an HLS channel."}}});
                return;
            }
            static_cast<void>(state.catalogue.setStreamKind(*id, *kind));
            sendJson(res, 200, Json{{"data", {{"channel_id", *id}, {"kind", name}}}});
        });
    routes.controlPost("/control/config", [&state](const httplib::Request &req, httplib::Response &res) {
        // With exceptions off, malformed text parses to a discarded value, which is not an object
        // and so falls into the same error as an array or a number.
        auto document = Json::parse(req.body, nullptr, false);
        if (!document.is_object()) {
            sendValidationErrors(res, Json{{"document", {"The configuration document must be a JSON object."}}});
            return;
        }
        // Only an integer version is range-checked. A missing one, or one of another type such as
        // "5", passes on to publish, which settles the version that the answer reports.
        if (const auto version = document.value("config_version", Json());
            version.is_number_integer() && (version < 0 || version > kMaxConfigVersion)) {
            sendValidationErrors(res, Json{{"config_version", {"The config version must be between 0 and 10^15."}}});
            return;
        }
        const auto version = state.config.publish(std::move(document));
        sendJson(res, 200, Json{{"data", {{"config_version", version}}}});
    });
    // ?path= keeps one path; ?from=N starts at the N-th request recorded (0 or a positive number), so that a
    // client that read N of them before gets only what came since.
    routes.controlGet("/control/requests", [&state](const httplib::Request &req, httplib::Response &res) {
        const auto path = req.has_param("path") ? std::optional(req.get_param_value("path")) : std::nullopt;
        const std::string fromText = req.has_param("from") ? req.get_param_value("from") : std::string("0");
        // The text "0" is handled apart from parseId, and a missing from is turned into it, so
        // both start at the first request. Other text must satisfy parseId.
        const auto from = fromText == "0" ? std::optional<std::int64_t>(0) : parseId(fromText);
        if (!from) {
            sendValidationErrors(res, Json{{"from", {"The from field must be 0 or a positive number."}}});
            return;
        }
        sendJson(res, 200, state.log.requests(path, static_cast<std::size_t>(*from)));
    });
    routes.controlGet("/control/requests/count", [&state](const httplib::Request &, httplib::Response &res) {
        // The count stands at the top level, not under "data" as in the POST answers.
        sendJson(res, 200, Json{{"count", state.log.requestCount()}});
    });
    routes.controlGet("/control/heartbeats", [&state](const httplib::Request &, httplib::Response &res) {
        sendJson(res, 200, state.log.heartbeats());
    });
    routes.controlPost("/control/reset", [&state](const httplib::Request &, httplib::Response &res) {
        // Playback sessions, the timeline, the artwork and the encoder are not touched, so a reset
        // does not bring back a freshly started server in full.
        state.failures.clear();
        state.log.clear();
        state.catalogue.reset();
        state.config.reset();
        sendJson(res, 200, Json{{"data", {{"reset", true}}}});
    });
}

} // namespace kestrel::demo
