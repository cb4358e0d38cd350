#include "provider_container.h"

#include <ranges>

namespace kestrel {

ProviderContainer::ProviderContainer(std::vector<ProviderOverride> overrides, Clock &clock) : _clock(clock)
{
    for (auto &override : overrides)
        _overrides.emplace(override.provider, std::move(override.create));
}

ProviderContainer::~ProviderContainer()
{
    _alive.reset();
    // Newest first: an entry goes before the entries it was built from.
    for (auto &element : std::views::reverse(_owned))
        element->dispose();
}

ElementBase &ProviderContainer::adopt(std::unique_ptr<ElementBase> element)
{
    _owned.push_back(std::move(element));
    return *_owned.back();
}

} // namespace kestrel
