// Benchmarks build their inputs with the program's writers; a write that fails
// would measure something else, so it ends the run.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace dexlane::bench {

inline void MustWrite(bool written) {
    if (written) return;
    std::fputs("benchmark: writing its input failed\n", stderr);
    std::abort();
}

}  // namespace dexlane::bench
