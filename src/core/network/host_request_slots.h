#pragma once

#include <QString>

#include <coroutine>
#include <deque>
#include <map>
#include <memory>

namespace kestrel {

// Lets at most a given number of requests run per host at once. The others wait in the order they came, and
// each takes over the slot of a request that has finished. Share it through a shared_ptr: a slot keeps it alive.
class HostRequestSlots final : public std::enable_shared_from_this<HostRequestSlots>
{
public:
    explicit HostRequestSlots(int perHost) : _perHost(perHost) {}
    HostRequestSlots(const HostRequestSlots &) = delete;
    HostRequestSlots &operator=(const HostRequestSlots &) = delete;

    // A request's right to run. Destroying it hands the slot to the next request waiting for the host.
    class Slot
    {
    public:
        Slot(std::shared_ptr<HostRequestSlots> owner, QString host);
        ~Slot();
        Slot(const Slot &) = delete;
        Slot &operator=(const Slot &) = delete;

    private:
        std::shared_ptr<HostRequestSlots> _owner;
        QString _host;
    };

    // co_await slots.acquire(host): a slot at once when the host has one free, otherwise once one is handed
    // over. A coroutine destroyed while it waits leaves the queue.
    class Waiter
    {
    public:
        Waiter(HostRequestSlots &owner, QString host) : _owner(owner), _host(std::move(host)) {}
        ~Waiter();
        Waiter(Waiter &&) noexcept = default; // co_await may move it before it waits; it never moves queued
        Waiter &operator=(Waiter &&) = delete;

        [[nodiscard]] bool await_ready();
        void await_suspend(std::coroutine_handle<> awaiting);
        [[nodiscard]] Slot await_resume() { return Slot(_owner.shared_from_this(), _host); }

    private:
        friend class HostRequestSlots;
        HostRequestSlots &_owner;
        QString _host;
        std::coroutine_handle<> _awaiting;
        bool _queued = false;
    };

    [[nodiscard]] Waiter acquire(QString host) { return Waiter(*this, std::move(host)); }

private:
    struct Host
    {
        int running = 0;
        std::deque<Waiter *> waiting;
    };

    void _release(const QString &host);

    int _perHost;
    std::map<QString, Host> _hosts;
};

} // namespace kestrel
