/*
 * Carries a signal from its handler to the event loop through a pipe. The constructor opens the
 * pipe and installs the handler, which writes one byte; the notifier on the read end then calls
 * _takeSignal, which empties the pipe and calls _quit. A plain handler function gets no object, so
 * the write end is file-level state and also marks whether an instance exists.
 */
#include "termination_signals.h"

#include "platform_logging.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace kestrel {

namespace {

constexpr std::array handledSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's end the handler writes to; -1 while no TerminationSignals exists.
volatile sig_atomic_t signalWriteEnd = -1;
std::array<struct sigaction, handledSignals.size()> previousActions{};

// Async-signal-safe: one write, errno kept for the code the signal interrupted. A full pipe already holds a
// quit request, so a lost byte loses nothing.
void writeSignalNumber(int signal)
{
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd, &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QuitApplication quit, QObject *parent) : QObject(parent), _quit(std::move(quit))
{
    if (signalWriteEnd != -1)
        throw std::logic_error("the termination signals are already taken in");
    std::array<int, 2> ends{};
    // Non-blocking on both ends: the handler never stalls on a full pipe, and the loop in
    // _takeSignal ends once the pipe is empty.
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("no pipe for the termination signals");
    _readEnd = ends[0];
    signalWriteEnd = ends[1];

    struct sigaction action = {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        ::sigaction(handledSignals[i], &action, &previousActions[i]);

    _notifier = std::make_unique<QSocketNotifier>(_readEnd, QSocketNotifier::Read);
    connect(_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::_takeSignal);
}

TerminationSignals::~TerminationSignals()
{
    // The previous handlers go back first, so that writeSignalNumber is not left writing to a
    // closed descriptor.
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        ::sigaction(handledSignals[i], &previousActions[i], nullptr);
    _notifier.reset();
    ::close(signalWriteEnd);
    signalWriteEnd = -1;
    ::close(_readEnd);
}

void TerminationSignals::_takeSignal()
{
    unsigned char number = 0;
    bool received = false;
    // Pending signals merge into one quit: bytes 2 and 15 leave number at 15.
    while (::read(_readEnd, &number, 1) == 1)
        received = true;
    if (!received)
        return;
    qCDebug(lcPlatform) << "quitting on signal" << number;
    _quit();
}

} // namespace kestrel
