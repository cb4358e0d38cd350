#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The main of the benchmarks that need an application object: an event loop for coroutines, timers and work
// handed back from worker threads.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
