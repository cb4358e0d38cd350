#pragma once

#include "core/time/clock.h"
#include "mpv_core.h"

#include <memory>

namespace kestrel {

// One stopped, healthy mpv core kept for a short while after its player was disposed, so that the next
// player with the same options loads its stream into it instead of making a core (and, on a surface that
// keeps its render context, a render context). UI thread only; see MpvCore for who owns a core when.
class MpvCorePool
{
public:
    // How long a parked core waits for a player before it is let go.
    static constexpr Milliseconds keepFor{10'000};

    explicit MpvCorePool(Clock &clock) : _clock(clock) {}
    ~MpvCorePool(); // lets the parked core go
    MpvCorePool(const MpvCorePool &) = delete;
    MpvCorePool &operator=(const MpvCorePool &) = delete;

    // Parks a stopped core in place of the one parked before.
    void park(std::shared_ptr<MpvCore> core);
    // The parked core when it was made with these options; none otherwise (the parked core stays).
    [[nodiscard]] std::shared_ptr<MpvCore> take(const MpvCore::Options &options);
    [[nodiscard]] std::weak_ptr<const MpvCore> parked() const { return _core; }

private:
    void letGo();

    Clock &_clock;
    std::shared_ptr<MpvCore> _core;
    TimerHandle _expiry;
};

} // namespace kestrel
