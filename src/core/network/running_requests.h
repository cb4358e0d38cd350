#pragma once

#include <QObject>

#include <memory>

namespace kestrel {

// The requests of one client that are on their way: each counts from the moment it is made until its answer
// or its failure is in. Running requests may outlive their client, so it is shared with them.
class RunningRequests final : public QObject
{
    Q_OBJECT

public:
    // Held by a request for as long as it runs.
    class Entry
    {
    public:
        explicit Entry(std::shared_ptr<RunningRequests> owner);
        ~Entry();
        Entry(const Entry &) = delete;
        Entry &operator=(const Entry &) = delete;

    private:
        std::shared_ptr<RunningRequests> _owner;
    };

    [[nodiscard]] int count() const { return _count; }

signals:
    // The last running request has ended.
    void allFinished();

private:
    int _count = 0;
};

} // namespace kestrel
