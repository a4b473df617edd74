#!/usr/bin/env bash
# Installs the Debian packages needed to build and test Dexlane; only those
# missing, so that a prepared machine is not touched.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++
    clang
    googletest libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    g++-mingw-w64-x86-64-posix mingw-w64-tools
    wine wine64 xvfb xdotool x11-utils x11-apps imagemagick python3
    wixl msitools
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    echo "install-deps: every package is installed"
    exit 0
fi

sudo=()
if ((EUID != 0)); then sudo=(sudo); fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
# With the recommended packages: Wine loads the X extensions, fonts and
# libraries it recommends at run time, and behaves differently without them.
"${sudo[@]}" apt-get install -y "${missing[@]}" </dev/null
