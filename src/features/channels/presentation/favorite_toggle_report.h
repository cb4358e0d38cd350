#pragma once

#include "channels_logging.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <exception>

namespace kestrel {

// Waits for a favorite toggle that a screen's state started. By the time it fails the favorites have put the
// mark back; the failure is logged and, while the state still exists, told through its favoriteToggleFailed
// signal so that the screen can say so.
template<typename State>
QCoro::Task<> reportFavoriteToggle(QCoro::Task<> toggle, QPointer<State> state, qint64 channelId)
{
    try {
        co_await std::move(toggle);
    } catch (const std::exception &e) {
        qCWarning(lcChannels) << "could not update favorite" << channelId << ":" << e.what();
        if (state)
            emit state->favoriteToggleFailed(channelId);
    }
}

} // namespace kestrel
