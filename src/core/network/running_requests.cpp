/*
 * Counts entries up and down; destroying the last one emits allFinished while still holding the
 * owner.
 */
#include "running_requests.h"

namespace kestrel {

RunningRequests::Entry::Entry(std::shared_ptr<RunningRequests> owner) : _owner(std::move(owner))
{
    ++_owner->_count;
}

RunningRequests::Entry::~Entry()
{
    if (--_owner->_count == 0)
        emit _owner->allFinished();
}

} // namespace kestrel
