#!/usr/bin/env bash
# Sets the machine up, builds every configuration and runs every test: the unit
# tests natively and with the sanitizers, a bounded fuzzing run of every reader
# of outside input, then the end-to-end tests under Wine and the figures
# measured there.
# Every stage runs even when an earlier one failed; the exit status says
# whether all passed.
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh || exit 1

jobs="$(nproc 2>/dev/null || echo 2)"
failures=()

stage() {
    local name=$1
    shift
    echo
    echo "=== $name"
    if ! "$@"; then failures+=("$name"); fi
}

built() { bash scripts/build.sh "$1"; }

stage "layers" bash scripts/check_layers.sh
stage "layer check's own test" bash scripts/check_layers_test.sh

for preset in linux linux-asan; do
    if built "$preset"; then
        stage "unit tests ($preset)" ctest --preset "$preset" -j "$jobs"
    else
        failures+=("build $preset")
    fi
done
# The fuzzing runs for a fixed time on half the cores: the Windows build
# meanwhile takes the others, and says what it did once the fuzzing is over.
mkdir -p build
built mingw >build/mingw-build.log 2>&1 &
mingw_build=$!
if built fuzz; then
    stage "fuzzing" bash scripts/fuzz.sh
else
    failures+=("build fuzz")
fi
mingw_built=true
wait "$mingw_build" || mingw_built=false
cat build/mingw-build.log
if [[ -x build/linux/bench/benchmarks ]]; then
    # Speed is printed here, never judged by the tests.
    stage "benchmarks" build/linux/bench/benchmarks --benchmark_min_time=0.05
fi
if $mingw_built; then
    stage "end-to-end tests" bash tests/e2e/run_all.sh
    # Printed, never judged: a figure far from its goal fails nothing.
    stage "figures under Wine" bash bench/wine_figures.sh
else
    failures+=("build mingw")
fi

echo
if ((${#failures[@]} > 0)); then
    echo "FAILED: ${failures[*]}"
    exit 1
fi
echo "all builds and tests passed"
