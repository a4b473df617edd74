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
# Real input under Wine on a loaded machine can lose a race now and then; a
# failed test runs once more and is reported as passing only on that retry.
RETRIES="${E2E_RETRIES:-1}"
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
require_mingw_build

mkdir -p "$LOG_DIR"
rm -f "$LOG_DIR"/*.log
echo "booting the shared Wine prefix..."
start_xvfb || exit 1
boot_prefix "$MINGW_BUILD/e2e/prefix-shared"
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
stop_xvfb
export E2E_SHARED_PREFIX="$WINEPREFIX"

# run_test TEST LOG: runs one test in its own process, within the time limit.
run_test() {
    timeout --kill-after=10 "$TEST_TIMEOUT_S" bash "$1" </dev/null >"$2" 2>&1
    local status=$?
    if ((status != 0)); then
        # A test killed by the time-out could not clean up after itself.
        wineserver -k 2>/dev/null
        wineserver -w 2>/dev/null
    fi
    return "$status"
}

passed=0
failed=0
for test in "${TESTS[@]}"; do
    name="$(basename "$test" .sh)"
    log="$LOG_DIR/$name.log"
    started=$SECONDS
    run_test "$test" "$log"
    status=$?
    tries=1
    while ((status != 0 && tries <= RETRIES)); do
        mv "$log" "$LOG_DIR/$name.try$tries.log"
        tries=$((tries + 1))
        run_test "$test" "$log"
        status=$?
    done
    elapsed=$((SECONDS - started))
    if ((status == 0)); then
        passed=$((passed + 1))
        if ((tries == 1)); then
            echo "PASS  $name (${elapsed} s)"
        else
            echo "PASS  $name (${elapsed} s, on try $tries; the failed tries: $LOG_DIR/$name.try*.log)"
            tail -n 1 "$LOG_DIR/$name.try1.log" | sed 's/^/      first try: /'
        fi
    else
        failed=$((failed + 1))
        reason="exit $status"
        ((status == 124)) && reason="timed out after ${TEST_TIMEOUT_S} s"
        echo "FAIL  $name (${elapsed} s, $tries tries, $reason; log: $log)"
        sed 's/^/      /' "$log" | tail -n 30
    fi
done

echo "$passed passed, $failed failed"
((failed == 0))
