#include "core/state/providers.h"

#include <benchmark/benchmark.h>

using namespace kestrel;

namespace {

const Provider<int> sourceProvider([](const Ref &) { return 1; });

const ProviderFamily<int, int> dependentProvider([](const Ref &ref, const int &id) {
    return ref.watch(sourceProvider) + id;
});

// Reading n family members for the first time: n entries created and computed.
void familyFirstReads(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        ProviderContainer container;
        for (int id = 0; id < n; ++id)
            benchmark::DoNotOptimize(container.read(dependentProvider(id)));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(familyFirstReads)->Arg(1000)->Arg(10000);

// One change that n watching entries recompute from (a new language rebuilding every catalogue value).
void fanOutOfOneChange(benchmark::State &state)
{
    const int n = int(state.range(0));
    int source = 0;
    ProviderContainer container({sourceProvider.overrideWith([&source](const Ref &) { return source; })});
    for (int id = 0; id < n; ++id)
        container.read(dependentProvider(id));
    for (auto _ : state) {
        ++source;
        container.invalidate(sourceProvider);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(fanOutOfOneChange)->Arg(1000)->Arg(10000);

} // namespace
