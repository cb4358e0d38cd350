#include "mpv_core_pool.h"

#include "video_logging.h"

namespace kestrel {

MpvCorePool::~MpvCorePool()
{
    letGo();
}

void MpvCorePool::park(std::shared_ptr<MpvCore> core)
{
    letGo();
    _core = std::move(core);
    _core->setParked(true);
    _expiry = _clock.singleShot(keepFor, nullptr, [this]() {
        qCDebug(lcVideo) << "a parked mpv core waited" << keepFor.count() << "ms for a player: it goes";
        letGo();
    });
}

std::shared_ptr<MpvCore> MpvCorePool::take(const MpvCore::Options &options)
{
    if (!_core || !(_core->options() == options))
        return nullptr;
    _expiry.cancel();
    std::shared_ptr<MpvCore> core = std::move(_core);
    core->setParked(false);
    return core;
}

void MpvCorePool::letGo()
{
    _expiry.cancel();
    if (std::shared_ptr<MpvCore> core = std::move(_core))
        core->setParked(false); // a renderer that kept its context frees it, and with it its hold on the core
}

} // namespace kestrel
