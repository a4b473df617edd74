#!/usr/bin/env bash
# Runs the end-to-end tests under Wine: every tests/e2e/test_*.sh, or only those
# whose names contain one of the given words (run_all.sh startup playback).
# One Wine prefix is booted for the run and copied for each of E2E_JOBS workers
# (4 unless given, at most a third of the cores), which run the tests side by
# side, each test on a display of its own and in its worker's prefix: a test
# that ends its Wine processes, or a Dexlane that ends another one started
# before it, touches only its own worker's. The longest tests of the last run
# go first. Prints one line per test as it ends, then "N passed, N failed".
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
cores="$(nproc 2>/dev/null || echo 3)"
default_jobs=$((cores / 3))
((default_jobs > 4)) && default_jobs=4
((default_jobs < 1)) && default_jobs=1
JOBS="${E2E_JOBS:-$default_jobs}"
LOG_DIR="$MINGW_BUILD/e2e/logs"
# "NAME SECONDS" per test of the last run, to start the long ones first.
DURATIONS="$MINGW_BUILD/e2e/durations"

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

# longest_first TESTS...: a test the last run did not time goes first of all.
longest_first() {
    local test name seconds
    for test in "$@"; do
        name="$(basename "$test" .sh)"
        seconds="$(awk -v name="$name" '$1 == name { print $2 }' "$DURATIONS" 2>/dev/null)"
        echo "${seconds:-100000} $test"
    done | sort -k1,1nr -k2 | cut -d' ' -f2-
}

mapfile -t TESTS < <(longest_first $(selected_tests "$@"))
if ((${#TESTS[@]} == 0)); then
    echo "no end-to-end test matches: $*" >&2
    exit 1
fi
require_mingw_build
((JOBS > ${#TESTS[@]})) && JOBS=${#TESTS[@]}

mkdir -p "$LOG_DIR"
rm -f "$LOG_DIR"/*.log "$LOG_DIR"/results "$LOG_DIR"/next*
echo "booting the shared Wine prefix for $JOBS workers..."
start_xvfb || exit 1
boot_prefix "$MINGW_BUILD/e2e/prefix-shared"
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
stop_xvfb
for ((worker = 1; worker < JOBS; worker++)); do
    rm -rf "$WINEPREFIX-$worker"
    cp -a "$WINEPREFIX" "$WINEPREFIX-$worker" &
done
wait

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

# next_test: the next test no worker has taken yet, if any.
echo 0 >"$LOG_DIR/next"
next_test() {
    local taken
    {
        flock 9
        taken=$(<"$LOG_DIR/next")
        echo $((taken + 1)) >"$LOG_DIR/next"
    } 9>"$LOG_DIR/next.lock"
    ((taken < ${#TESTS[@]})) && echo "${TESTS[taken]}"
}

# run_worker PREFIX: runs tests in that prefix until none is left; appends
# "PASS|FAIL NAME SECONDS" per test to the results.
run_worker() {
    export E2E_SHARED_PREFIX=$1 WINEPREFIX=$1
    local test name log started status tries elapsed reason
    while test="$(next_test)"; do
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
            echo "PASS $name $elapsed" >>"$LOG_DIR/results"
            if ((tries == 1)); then
                echo "PASS  $name (${elapsed} s)"
            else
                echo "PASS  $name (${elapsed} s, on try $tries; the failed tries: $LOG_DIR/$name.try*.log;" \
                    "first try: $(tail -n 1 "$LOG_DIR/$name.try1.log"))"
            fi
        else
            echo "FAIL $name $elapsed" >>"$LOG_DIR/results"
            reason="exit $status"
            ((status == 124)) && reason="timed out after ${TEST_TIMEOUT_S} s"
            echo "FAIL  $name (${elapsed} s, $tries tries, $reason; log: $log)"
        fi
    done
}

started=$SECONDS
workers=()
for ((worker = 0; worker < JOBS; worker++)); do
    prefix="$MINGW_BUILD/e2e/prefix-shared"
    ((worker > 0)) && prefix+="-$worker"
    run_worker "$prefix" &
    workers+=($!)
done
wait "${workers[@]}"

passed=$(grep -c '^PASS ' "$LOG_DIR/results" 2>/dev/null)
failed=$(grep -c '^FAIL ' "$LOG_DIR/results" 2>/dev/null)
while read -r outcome name _; do
    [[ "$outcome" == FAIL ]] || continue
    echo "--- the end of $name's log:"
    tail -n 30 "$LOG_DIR/$name.log" | sed 's/^/      /'
done <"$LOG_DIR/results"
# Keep what this run timed and what earlier runs timed of tests it did not run.
awk '{ print $2, $3 }' "$LOG_DIR/results" >"$DURATIONS.new"
if [[ -f "$DURATIONS" ]]; then
    awk 'NR == FNR { ran[$2] = 1; next } !($1 in ran)' "$LOG_DIR/results" "$DURATIONS" >>"$DURATIONS.new"
fi
mv "$DURATIONS.new" "$DURATIONS"
echo "$passed passed, $failed failed (in $((SECONDS - started)) s with $JOBS workers)"
((failed == 0 && passed == ${#TESTS[@]}))
