#!/usr/bin/env bash
# Runs the end-to-end tests under Wine: every tests/e2e/test_*.sh, or only those
# whose names contain one of the given words (run_all.sh startup playback).
# One Wine prefix is booted for the whole run; each test brings its own display
# and ends its own Wine processes. Prints one line per test, then "N passed, N failed".
set -uo pipefail

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
HARNESS_NO_INIT=1
TEST_NAME=run_all
# shellcheck source=lib/harness.sh
source "$E2E_DIR/lib/harness.sh"
set +e

TEST_TIMEOUT_S="${E2E_TEST_TIMEOUT_S:-600}"
LOG_DIR="$MINGW_BUILD/e2e/logs"

selected_tests() {
    local test word
    for test in "$E2E_DIR"/test_*.sh; do
        [[ -e "$test" ]] || continue
        if (($# == 0)); then
            echo "$test"
            continue
        fi
        for word in "$@"; do
            if [[ "$(basename "$test")" == *"$word"* ]]; then
                echo "$test"
                break
            fi
        done
    done
}

mapfile -t TESTS < <(selected_tests "$@")
if ((${#TESTS[@]} == 0)); then
    echo "no end-to-end test matches: $*" >&2
    exit 1
fi
for required in "$DEXLANE_EXE" "$PROBE_EXE"; do
    if [[ ! -f "$required" ]]; then
        echo "$required is missing: build the mingw preset first" \
            "(cmake --preset mingw && cmake --build --preset mingw)" >&2
        exit 1
    fi
done

mkdir -p "$LOG_DIR"
echo "booting the shared Wine prefix..."
start_xvfb || exit 1
boot_prefix "$MINGW_BUILD/e2e/prefix-shared"
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
stop_xvfb
export E2E_SHARED_PREFIX="$WINEPREFIX"

passed=0
failed=0
for test in "${TESTS[@]}"; do
    name="$(basename "$test" .sh)"
    log="$LOG_DIR/$name.log"
    started=$SECONDS
    timeout --kill-after=10 "$TEST_TIMEOUT_S" bash "$test" </dev/null >"$log" 2>&1
    status=$?
    elapsed=$((SECONDS - started))
    if ((status == 0)); then
        passed=$((passed + 1))
        echo "PASS  $name (${elapsed} s)"
    else
        failed=$((failed + 1))
        reason="exit $status"
        ((status == 124)) && reason="timed out after ${TEST_TIMEOUT_S} s"
        echo "FAIL  $name (${elapsed} s, $reason; log: $log)"
        sed 's/^/      /' "$log" | tail -n 30
        # A test killed by the time-out could not clean up after itself.
        wineserver -k 2>/dev/null
        wineserver -w 2>/dev/null
    fi
done

echo "$passed passed, $failed failed"
((failed == 0))
