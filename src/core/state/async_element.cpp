/*
 * Logs listener exceptions as warnings, so the coroutine catching them ends normally.
 */
#include "async_element.h"
#include "state_logging.h"

namespace kestrel {

void reportListenerFailure(const std::exception &error)
{
    qCWarning(lcState) << "a provider listener failed:" << error.what();
}

} // namespace kestrel
