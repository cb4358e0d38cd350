/*
 * Limits running requests per host with a counter and a queue of suspended coroutines. Awaiting a
 * Waiter takes a free slot in await_ready() or queues in await_suspend(); destroying a Slot calls
 * _release(), which wakes the next in line. Nothing is locked, so all of this must stay on one
 * thread.
 */
#include "host_request_slots.h"

namespace kestrel {

HostRequestSlots::Slot::Slot(std::shared_ptr<HostRequestSlots> owner, QString host)
    : _owner(std::move(owner)), _host(std::move(host))
{}

HostRequestSlots::Slot::~Slot()
{
    _owner->_release(_host);
}

HostRequestSlots::Waiter::~Waiter()
{
    if (_queued)
        std::erase(_owner._hosts[_host].waiting, this);
}

bool HostRequestSlots::Waiter::await_ready()
{
    Host &host = _owner._hosts[_host];
    if (host.running == _owner._perHost)
        return false;
    ++host.running;
    return true;
}

void HostRequestSlots::Waiter::await_suspend(std::coroutine_handle<> awaiting)
{
    _awaiting = awaiting;
    _queued = true;
    _owner._hosts[_host].waiting.push_back(this);
}

void HostRequestSlots::_release(const QString &host)
{
    const auto found = _hosts.find(host);
    Host &entry = found->second;
    if (entry.waiting.empty()) {
        // An idle host is dropped, so the map doesn't grow with every host ever used.
        if (--entry.running == 0)
            _hosts.erase(found);
        return;
    }
    // The slot passes straight to the first waiting request, which runs on from here.
    Waiter *next = entry.waiting.front();
    // The count stays as it is on a handover: with a limit of 6 it is 6 before and after. Leave
    // the queue before resuming, since the coroutine may finish at once, destroy the Waiter and
    // re-enter here.
    entry.waiting.pop_front();
    next->_queued = false;
    next->_awaiting.resume();
}

} // namespace kestrel
