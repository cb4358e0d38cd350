/*
 * Talks to the channel endpoints in two layers. The free coroutines send a request and turn the
 * answer into records; the public methods start one of them and pass its task through
 * mapHttpClientException with the service's strings. The coroutines take the client and their
 * other arguments by value, so their frames own what they use after a suspension and never reach
 * back into the service.
 */
#include "channel_api_service.h"

#include "core/errors/map_http_client_exception.h"

namespace kestrel {

namespace {

// The suffix brings its own slash: id 7 with "/play" gives "channels/7/play", and without a suffix
// "channels/7".
QString channelPath(qint64 id, const char *suffix = "")
{
    return QStringLiteral("channels/") + QString::number(id) + QLatin1String(suffix);
}

QCoro::Task<std::vector<ChannelCategory>> getCategories(std::shared_ptr<HttpClient> client)
{
    co_return co_await client->getAndRead(QStringLiteral("categories"), readRecordList<ChannelCategory>);
}

QCoro::Task<std::vector<Channel>> getChannels(std::shared_ptr<HttpClient> client, std::optional<qint64> categoryId)
{
    HttpRequestOptions options;
    // The query is set only for a given category, for example category_id=5; without one the
    // request carries no filter.
    if (categoryId)
        options.query = {{QStringLiteral("category_id"), QString::number(*categoryId)}};
    co_return co_await client->getAndRead(QStringLiteral("channels"), readRecordList<Channel>, std::move(options));
}

QCoro::Task<Channel> getChannel(std::shared_ptr<HttpClient> client, qint64 id)
{
    // The record is built inside the reader given to getAndRead. The lambda captures nothing, so
    // it does not depend on this coroutine's frame.
    co_return co_await client->getAndRead(
        channelPath(id), [](HttpResponse response) { return Channel::fromJson(responseMap(std::move(response))); });
}

// strings is a copy because it is needed after the await. The ApiException that fromJson throws
// for an answer without an address leaves through this task.
QCoro::Task<PlaybackUrl> postPlay(std::shared_ptr<HttpClient> client, qint64 channelId, AppStrings strings)
{
    co_return PlaybackUrl::fromJson(responseMap(co_await client->post(channelPath(channelId, "/play"))), strings);
}

QCoro::Task<void> postHeartbeat(std::shared_ptr<HttpClient> client, qint64 channelId, QString playbackSessionId,
                                QString state)
{
    const Json body{{"playback_session_id", playbackSessionId.toStdString()}, {"state", state.toStdString()}};
    // The answer is dropped: finishing without an exception is the only sign of success.
    co_await client->post(channelPath(channelId, "/playback-heartbeat"), body);
}

} // namespace

ChannelApiService::ChannelApiService(std::shared_ptr<HttpClient> httpClient, AppStrings strings)
    : _httpClient(std::move(httpClient)), _strings(std::move(strings))
{}

QCoro::Task<std::vector<ChannelCategory>> ChannelApiService::fetchCategories() const
{
    return mapHttpClientException(getCategories(_httpClient), _strings);
}

QCoro::Task<std::vector<Channel>> ChannelApiService::fetchChannels(std::optional<qint64> categoryId) const
{
    return mapHttpClientException(getChannels(_httpClient, categoryId), _strings);
}

QCoro::Task<Channel> ChannelApiService::fetchChannel(qint64 id) const
{
    return mapHttpClientException(getChannel(_httpClient, id), _strings);
}

QCoro::Task<PlaybackUrl> ChannelApiService::requestPlaybackUrl(qint64 channelId) const
{
    return mapHttpClientException(postPlay(_httpClient, channelId, _strings), _strings);
}

QCoro::Task<void> ChannelApiService::sendPlaybackHeartbeat(qint64 channelId, QString playbackSessionId,
                                                           QString state) const
{
    return mapHttpClientException(postHeartbeat(_httpClient, channelId, std::move(playbackSessionId), std::move(state)),
                                  _strings);
}

} // namespace kestrel
