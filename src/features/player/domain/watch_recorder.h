#pragma once

#include "features/channels/domain/models/channel.h"

#include <QCoro/QCoroTask>

namespace kestrel {

// Where a channel is written down once its stream has been found playable: the watch history. Completes once
// the channel is stored and the history list has been told to reload; fails when it could not be stored.
class WatchRecorder
{
public:
    virtual ~WatchRecorder() = default;

    [[nodiscard]] virtual QCoro::Task<void> recordWatch(Channel channel) = 0;
};

} // namespace kestrel
