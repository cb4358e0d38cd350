#pragma once

#include "application_quit.h"

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace kestrel {

// Turns SIGTERM, SIGINT and SIGHUP (a session's logout, `systemctl stop`, Ctrl+C in a terminal) into the
// application's quit, run on the thread that made this object once its event loop takes the signal in: the
// run then ends as closing the window ends it, with status 0. The handler only writes the signal's number to a
// pipe. One at a time per process; the signals' previous handling comes back when it goes.
class TerminationSignals final : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QuitApplication quit, QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

private:
    void _takeSignal();

    QuitApplication _quit;
    int _readEnd = -1;
    std::unique_ptr<QSocketNotifier> _notifier;
};

} // namespace kestrel
