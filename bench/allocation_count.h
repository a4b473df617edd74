// Counts the heap allocations that the program's own code makes, apart from
// those of the simulated desktop and of the libraries. Every operator new of
// the benchmark program is counted; the owner of an allocation is the first
// frame of its call stack that lies in a function of namespace dexlane:
// dexlane::sim is the simulation's bookkeeping, every other dexlane function
// the core's. The benchmarks' own code lives in dexlane::bench and is passed
// over, as std:: and the libraries are.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace dexlane::bench {

struct AllocationCount {
    std::int64_t coreAllocations = 0;    // made by the core since the start of counting
    std::int64_t coreBytesHeld = 0;      // allocated by the core and not freed yet
    std::int64_t simBytesHeld = 0;       // the same for the simulation
    std::int64_t corePeakBytesHeld = 0;  // the most coreBytesHeld has been since the start of counting
};

// Allocations are attributed only while counting is on (walking the stack
// costs microseconds); allocations made before are freed without a trace.
// The peak starts again at every start.
void StartCountingAllocations();
void StopCountingAllocations();
AllocationCount CountedAllocations();

// Runs run (which handles `events` inputs) with counting on and sets the
// benchmark's counters: the core's allocations per event, the bytes the core
// still holds per event after it, and at its peak; the simulation's for
// comparison. The goal for both of the core's is zero.
template <typename Run>
void CountCoreAllocations(benchmark::State& state, std::int64_t events, Run run) {
    const AllocationCount before = CountedAllocations();
    StartCountingAllocations();
    run();
    StopCountingAllocations();
    const AllocationCount after = CountedAllocations();
    const auto perEvent = [events](std::int64_t value) {
        return static_cast<double>(value) / static_cast<double>(events);
    };
    state.counters["core_allocs_per_event"] = perEvent(after.coreAllocations - before.coreAllocations);
    state.counters["core_held_bytes_per_event"] = perEvent(after.coreBytesHeld - before.coreBytesHeld);
    state.counters["core_peak_bytes_per_event"] = perEvent(after.corePeakBytesHeld - before.coreBytesHeld);
    state.counters["sim_held_bytes_per_event"] = perEvent(after.simBytesHeld - before.simBytesHeld);
}

}  // namespace dexlane::bench
