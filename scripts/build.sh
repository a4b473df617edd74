#!/usr/bin/env bash
# Configures and builds the given CMake presets (linux, linux-asan, fuzz, mingw).
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in "$@"; do
    echo "=== building $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done
