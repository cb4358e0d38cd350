/*
 * Stands in for stored favorites with a plain vector that tests can fill and inspect directly.
 * Writes check broken before touching the vector, so a failed write leaves it unchanged, while
 * reads ignore the flag.
 */
#pragma once

#include "features/favorites/domain/favorites_repository.h"

#include <QCoro/QCoroTask>

#include <stdexcept>
#include <vector>

// Favorites kept in memory, newest first; every write fails while broken is set. Counts its reads.
struct MemoryFavorites final : kestrel::FavoritesRepository
{
    std::vector<kestrel::Channel> stored;
    bool broken = false;
    int fetches = 0;

    QCoro::Task<std::vector<kestrel::Channel>> fetchFavorites() override
    {
        ++fetches;
        co_return std::vector<kestrel::Channel>(stored);
    }
    QCoro::Task<> addFavorite(kestrel::Channel channel) override
    {
        if (broken)
            throw std::runtime_error("disk full");
        stored.insert(stored.begin(), channel.copyWith(true));
        co_return;
    }
    QCoro::Task<> removeFavorite(qint64 channelId) override
    {
        if (broken)
            throw std::runtime_error("disk full");
        // Removes every entry with this id; an unknown id changes nothing and is no error.
        std::erase_if(stored, [channelId](const kestrel::Channel &channel) { return channel.id() == channelId; });
        co_return;
    }
};
