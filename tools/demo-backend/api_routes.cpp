/*
 * Turns HTTP requests into answers drawn from the shared backend state. Handlers for a single
 * record parse the captured path segment, look the record up and return early with an error when
 * it is not there. Catalogue lists and the configuration go out as ready text, while play and
 * heartbeat assemble their JSON here. Those two are linked through the sessions: play issues one
 * for a channel, and heartbeat accepts an id only if the sessions confirm it for the channel in
 * the path.
 */
#include "api_routes.h"

#include "ad_pages.h"
#include "stream_routes.h"

namespace kestrel::demo {

namespace {

constexpr const char *kChannelNotFound = "Channel not found.";

// Play answers, like channel records, do not all use the same keys.
Json playAnswer(const Channel &channel, const PlaybackSession &session, const std::string &url)
{
    const Json headers{{"X-Playback-Token", session.token}, {"User-Agent", "KestrelDemo/1.0"}};
    const auto expires = isoUtc(session.expiresAt);
    // The id alone picks the shape, so a channel keeps the same keys from call to call. Id 4 gives
    // playback_url, session_id and http_headers; id 5 gives url, stream_type and headers; id 6
    // gives url and names the session playback_session_id.
    switch (channel.id % 3) {
    case 1:
        return {{"playback_url", url}, {"session_id", session.id}, {"http_headers", headers}, {"expires_at", expires}};
    case 2:
        return {{"url", url},
                {"stream_type", channel.dash ? "dash" : "hls"},
                {"session_id", session.id},
                {"headers", headers},
                {"expires_at", expires}};
    default:
        return {{"url", url}, {"playback_session_id", session.id}, {"headers", headers}, {"expires_at", expires}};
    }
}

// The checks run from unknown to unplayable to offline, and the first that applies decides the
// answer: a channel that is both unplayable and offline gets the 403. A session is issued only
// after all three have passed.
void play(BackendState &state, const httplib::Request &req, httplib::Response &res)
{
    const auto id = parseId(req.matches[1].str());
    const auto channel = id ? state.catalogue.channel(*id) : std::nullopt;
    if (!channel) {
        sendMessage(res, 404, kChannelNotFound);
        return;
    }
    if (!channel->playable) {
        sendMessage(res, 403, "This channel cannot be played.");
        return;
    }
    // Offline is a normal 200 answer with a state and no url, so clients must look at the body and
    // not just the status. The message key is left out when the channel has no text for it.
    if (channel->offline) {
        Json answer{{"state", "offline"}};
        if (!channel->offlineMessage.empty()) {
            answer["message"] = channel->offlineMessage;
        }
        sendJson(res, 200, Json{{"data", answer}});
        return;
    }
    prepareStream(state, *channel);
    const auto session = state.sessions.issue(channel->id);
    sendJson(res, 200, Json{{"data", playAnswer(*channel, session, streamUrl(requestOrigin(req), *channel))}});
}

// Both fields are checked before anything is sent, so an empty object gets two entries in one
// validation answer. The channel only has to exist: a heartbeat is still accepted after it has
// gone offline.
void heartbeat(BackendState &state, const httplib::Request &req, httplib::Response &res)
{
    const auto id = parseId(req.matches[1].str());
    if (!id || !state.catalogue.channel(*id)) {
        sendMessage(res, 404, kChannelNotFound);
        return;
    }
    const auto body = bodyObject(req);
    Json errors = Json::object();
    // A missing key falls back to null, so absent, null and empty values all get the "required"
    // message. A number such as 7 gets past this test and is caught by the string test, which must
    // come before get<std::string>() is called on it.
    const auto sessionId = body.value("playback_session_id", Json());
    if (sessionId.is_null() || sessionId == "") {
        errors["playback_session_id"] = {"The playback session id field is required."};
    } else if (!sessionId.is_string()) {
        errors["playback_session_id"] = {"The playback session id must be a string."};
    } else if (!state.sessions.isSessionOf(sessionId.get<std::string>(), *id)) {
        errors["playback_session_id"] = {"The selected playback session id is invalid."};
    }
    const auto stateValue = body.value("state", Json());
    if (stateValue.is_null() || stateValue == "") {
        errors["state"] = {"The state field is required."};
    } else if (stateValue != "playing" && stateValue != "stopped") {
        errors["state"] = {"The selected state is invalid."};
    }
    if (!errors.empty()) {
        sendValidationErrors(res, errors);
        return;
    }
    // An empty errors object proves that the id is a string and the state is "playing" or
    // "stopped", so neither conversion can throw here.
    state.log.recordHeartbeat(*id, sessionId.get<std::string>(), stateValue.get<std::string>());
    sendJson(res, 200,
             Json{{"data",
                   {{"playback_session_id", sessionId},
                    {"state", stateValue},
                    {"received_at", isoUtc(std::chrono::system_clock::now())}}}});
}

} // namespace

// The handlers that use state hold a reference to it and run later, so it must outlive the
// registered routes. The group [^/]+ takes exactly one path segment, which keeps
// /api/v1/channels/5/play apart from the single-channel pattern.
void addApiRoutes(RequestPipeline &routes, BackendState &state)
{
    routes.get("/api/v1/categories", [&state](const httplib::Request &req, httplib::Response &res) {
        sendBody(res, 200, state.catalogue.categoriesAnswer(requestOrigin(req)), kJsonType);
    });
    routes.get("/api/v1/channels", [&state](const httplib::Request &req, httplib::Response &res) {
        // Left empty, this asks for the full list. A well-formed id of an unknown category is not
        // an error: channelsAnswer then gives an empty list with status 200.
        std::optional<std::int64_t> categoryId;
        if (req.has_param("category_id")) {
            categoryId = parseId(req.get_param_value("category_id"));
            if (!categoryId) {
                sendValidationErrors(res, Json{{"category_id", {"The category id must be an integer."}}});
                return;
            }
        }
        sendBody(res, 200, state.catalogue.channelsAnswer(requestOrigin(req), categoryId), kJsonType);
    });
    routes.get("/api/v1/channels/([^/]+)", [&state](const httplib::Request &req, httplib::Response &res) {
        const auto id = parseId(req.matches[1].str());
        const auto answer = id ? state.catalogue.channelAnswer(requestOrigin(req), *id) : std::nullopt;
        if (!answer) {
            sendMessage(res, 404, kChannelNotFound);
            return;
        }
        sendJson(res, 200, *answer);
    });
    routes.post("/api/v1/channels/([^/]+)/play",
                [&state](const httplib::Request &req, httplib::Response &res) { play(state, req, res); });
    routes.post("/api/v1/channels/([^/]+)/playback-heartbeat",
                [&state](const httplib::Request &req, httplib::Response &res) { heartbeat(state, req, res); });
    routes.get("/api/app/config", [&state](const httplib::Request &req, httplib::Response &res) {
        const auto answer = state.config.answer(
            req.has_param("if_version") ? std::optional(req.get_param_value("if_version")) : std::nullopt,
            requestOrigin(req));
        // The 304 goes out without a body, so the client has to keep the document it already
        // holds.
        if (answer.notModified) {
            res.status = 304;
            return;
        }
        sendBody(res, 200, std::make_shared<const std::string>(answer.body), kJsonType);
    });
    routes.get("/ads/slots/([^/]+)\\.html", [](const httplib::Request &req, httplib::Response &res) {
        const std::string slot = req.matches[1].str();
        // adSlotPage would draw a page for an unknown name too, so the 404 has to be decided here.
        if (!isAdSlotName(slot)) {
            sendMessage(res, 404, "Ad slot not found.");
            return;
        }
        // A new configuration version must show at once: nothing is cached.
        res.set_header("Cache-Control", "no-store");
        const auto version = req.has_param("v") ? std::optional(req.get_param_value("v")) : std::nullopt;
        sendBody(res, 200, std::make_shared<const std::string>(adSlotPage(slot, version)), "text/html; charset=utf-8");
    });
    routes.get("/media/logos/([^/]+)\\.png", [&state](const httplib::Request &req, httplib::Response &res) {
        const auto id = parseId(req.matches[1].str());
        const auto channel = id ? state.catalogue.channel(*id) : std::nullopt;
        if (!channel) {
            sendMessage(res, 404, "Logo not found.");
            return;
        }
        // One day in seconds. It is set after the lookup, so the 404 answer does not carry it.
        res.set_header("Cache-Control", "public, max-age=86400");
        res.set_content(state.artwork.channelLogo(channel->id, channel->name), "image/png");
    });
    routes.get("/media/categories/([^/]+)\\.png", [&state](const httplib::Request &req, httplib::Response &res) {
        const auto id = parseId(req.matches[1].str());
        const auto category = id ? state.catalogue.category(*id) : std::nullopt;
        // A category marked iconMissing is still in the catalogue, but its icon address answers
        // just like that of an unknown id.
        if (!category || category->iconMissing) {
            sendMessage(res, 404, "Icon not found.");
            return;
        }
        res.set_header("Cache-Control", "public, max-age=86400");
        res.set_content(state.artwork.categoryIcon(category->id, category->name), "image/png");
    });
}

} // namespace kestrel::demo
