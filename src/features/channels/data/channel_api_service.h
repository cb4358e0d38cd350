#pragma once

#include "core/localization/app_strings.h"
#include "core/network/http_client.h"
#include "core/network/json_parsing.h"
#include "features/channels/domain/channel_repository.h"

#include <memory>

namespace kestrel {

// Reads a list answer into records (categories or channels), its text decoded first: what the service runs
// on a worker thread for each list it fetches, so only the finished records come back. Touches nothing
// shared, so it runs on whichever thread calls it.
template<typename Record>
[[nodiscard]] std::vector<Record> readRecordList(HttpResponse response)
{
    const std::vector<Json> objects = responseList(std::move(response));
    std::vector<Record> records;
    records.reserve(objects.size());
    for (const Json &object : objects)
        records.push_back(Record::fromJson(object));
    return records;
}

// The HTTP calls of the catalogue and playback endpoints, with their answers read into records. Error
// messages come in the language of the catalogue it was made with. A call keeps what it needs, so it runs
// to its end even when the service is replaced meanwhile (the language changed).
class ChannelApiService
{
public:
    ChannelApiService(std::shared_ptr<HttpClient> httpClient, AppStrings strings);

    [[nodiscard]] QCoro::Task<std::vector<ChannelCategory>> fetchCategories() const;
    [[nodiscard]] QCoro::Task<std::vector<Channel>> fetchChannels(std::optional<qint64> categoryId) const;
    [[nodiscard]] QCoro::Task<Channel> fetchChannel(qint64 id) const;
    [[nodiscard]] QCoro::Task<PlaybackUrl> requestPlaybackUrl(qint64 channelId) const;
    [[nodiscard]] QCoro::Task<void> sendPlaybackHeartbeat(qint64 channelId, QString playbackSessionId,
                                                          QString state) const;

private:
    std::shared_ptr<HttpClient> _httpClient;
    AppStrings _strings;
};

} // namespace kestrel
