#!/usr/bin/env bash
# Figures of the real dexlane.exe under Wine, each a ratio measured side by
# side in this one run; printed, never judged:
#   timing     playback timing fidelity: wall time of a command-line playback
#              of N mouse moves D ms apart, minus the same file's run with
#              every pause zero (the fixed cost), over the sum of its pauses
#              (goal: within 1 % of 1)
#   startup    time from starting dexlane.exe until its main window is
#              visible, over the same time for Wine's Notepad (goal: at most 1.5)
#   recording  the time the hook thread spends on one input, 50th and 99th
#              percentiles, under a burst of xdotool input (goal: under 1 ms at the 99th)
# bench/wine_figures.sh [timing|startup|recording]...  (all when none is named)
# Needs the linux build (dxln) and the mingw build (dexlane.exe, the drivers).
TEST_NAME=wine_figures
source "$(dirname "$0")/../tests/e2e/lib/harness.sh"

# Each time is the best of this many runs: other work on the machine only ever
# adds to a time, so the shortest run is the one least disturbed.
ROUNDS="${FIGURE_ROUNDS:-5}"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# best VALUES...: the smallest.
best() { printf '%s\n' "$@" | sort -n | head -n 1; }

# ratio A B [DIGITS]: A / B as a decimal.
ratio() { awk -v a="$1" -v b="$2" -v d="${3:-3}" 'BEGIN { if (b == 0) print "n/a"; else printf "%.*f\n", d, a / b }'; }

# The program in a folder of its own, with its run log and macro folder in
# place, so that no first-run notice waits for a click.
copy_program
PROGRAM_DIR="$E2E_WORK/program"
mkdir -p "$PROGRAM_DIR/My Macros"
RUN_LOG="$PROGRAM_DIR/dxlnlog.txt"

# One Wine server for all the runs, as on a desktop where Wine is in use:
# otherwise every start would include starting the server.
wineserver -p

# end_dexlane: ends the dexlane.exe started last and waits until it is gone.
end_dexlane() {
    kill "$DEXLANE_PID" 2>/dev/null || true
    wait_for_exit "$DEXLANE_PID" 20 || fail "dexlane.exe did not end"
}

# moves_file NAME COUNT DELTA: COUNT mouse moves DELTA ms apart, built with dxln.
moves_file() {
    local name=$1 count=$2 delta=$3 events="" i
    for ((i = 0; i < count; i++)); do
        events+="${events:+, }{\"kind\": \"mouse\", \"window\": -10, \"x\": $((200 + i % 400)), \"y\": $((300 + i % 7)), \"left\": 0, \"middle\": 0, \"right\": 0, \"delta\": $delta}"
    done
    echo "{\"version\": 3, \"windows\": [], \"lockKeys\": {\"capsLock\": false, \"numLock\": false}, \"events\": [$events]}" \
        >"$E2E_WORK/$name.json"
    dxln build "$E2E_WORK/$name.json" "$PROGRAM_DIR/My Macros/$name.dxln" || fail "dxln cannot build $name"
}

# play_from_command_line NAME: sets MEASURED_MS to the milliseconds from
# starting dexlane.exe with the file until the run log has its outcome.
play_from_command_line() {
    local name=$1 start deadline
    : >"$RUN_LOG"
    start=$(now_ms)
    start_dexlane "$(win_path "$PROGRAM_DIR/My Macros/$name.dxln")"
    deadline=$((SECONDS + 60))
    until grep -q "^$name.dxln," "$RUN_LOG" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "the playback of $name left no run-log entry"
        kill -0 "$DEXLANE_PID" 2>/dev/null || fail "dexlane.exe ended without playing $name"
        sleep 0.005
    done
    MEASURED_MS=$(($(now_ms) - start))
    grep -q "^$name.dxln,.*,Complete" "$RUN_LOG" || fail "the playback of $name did not complete: $(cat "$RUN_LOG")"
    end_dexlane
}

figure_timing() {
    local count delta paused zero
    for moves in "500 20" "200 7"; do
        read -r count delta <<<"$moves"
        moves_file "moves${count}x${delta}" "$count" "$delta"
        moves_file "moves${count}x0" "$count" 0
        local paused_runs=() zero_runs=()
        play_from_command_line "moves${count}x0"  # warms the prefix and the file cache
        for ((round = 0; round < ROUNDS; round++)); do
            play_from_command_line "moves${count}x0"
            zero_runs+=("$MEASURED_MS")
            play_from_command_line "moves${count}x${delta}"
            paused_runs+=("$MEASURED_MS")
        done
        paused=$(best "${paused_runs[@]}")
        zero=$(best "${zero_runs[@]}")
        echo "figure timing ${count} moves ${delta} ms apart: $(ratio $((paused - zero)) $((count * delta)) 4)" \
            "(played ${paused} ms, fixed cost ${zero} ms, pauses $((count * delta)) ms; goal 1 +- 0.01)"
    done
}

# visible_after NAME_REGEX COMMAND...: sets MEASURED_MS to the milliseconds
# from starting the program until an X window of that name is mapped, and STARTED_PID.
visible_after() {
    local name=$1 start deadline
    shift
    start=$(now_ms)
    start_wine "$@"
    deadline=$((SECONDS + 60))
    until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "no visible window named $name appeared"
        sleep 0.005
    done
    MEASURED_MS=$(($(now_ms) - start))
}

# ends the program started last by visible_after and waits until it is gone.
end_started() {
    kill "$STARTED_PID" 2>/dev/null || true
    wait_for_exit "$STARTED_PID" 20 || fail "$1 did not end"
}

figure_startup() {
    local dexlane_runs=() notepad_runs=() round
    for ((round = 0; round <= ROUNDS; round++)); do
        # Round 0 warms the prefix and the file cache for both and is not counted.
        visible_after '^Dexlane$' "$DEXLANE_PROGRAM"
        end_started dexlane.exe
        if ((round > 0)); then dexlane_runs+=("$MEASURED_MS"); fi
        visible_after 'Notepad' notepad
        end_started notepad
        if ((round > 0)); then notepad_runs+=("$MEASURED_MS"); fi
    done
    local dexlane notepad
    dexlane=$(best "${dexlane_runs[@]}")
    notepad=$(best "${notepad_runs[@]}")
    echo "figure startup: $(ratio "$dexlane" "$notepad" 2) (dexlane.exe ${dexlane} ms, notepad ${notepad} ms" \
        "to a visible main window; goal at most 1.5)"
}

figure_recording() {
    [[ -f "$DRIVER_record_session" ]] || fail "$DRIVER_record_session is missing"
    start_notepad
    activate_window "$NOTEPAD_WINDOW"
    local work_win out
    work_win="$(win_path "$E2E_WORK")"
    out="$E2E_WORK/burst.out"
    rm -f "$E2E_WORK/burst.ready" "$E2E_WORK/burst.stop"
    wine "$DRIVER_record_session" "$work_win\\burst.dxln" "$work_win\\burst.tuvo" "$work_win\\burst.ready" \
        "$work_win\\burst.stop" 120000 >"$out" 2>&1 &
    local session=$!
    HARNESS_PIDS+=("$session")
    for _ in $(seq 300); do
        [[ -e "$E2E_WORK/burst.ready" ]] && break
        kill -0 "$session" 2>/dev/null || fail "the recording driver ended early: $(cat "$out")"
        sleep 0.1
    done
    [[ -e "$E2E_WORK/burst.ready" ]] || fail "the recording driver did not start"
    # One xdotool run each: moves 2 ms apart (closer ones the X server merges), then typing.
    local moves=() i
    for ((i = 0; i < 500; i++)); do moves+=(mousemove $((300 + i % 300)) $((300 + (i * 7) % 200)) sleep 0.002); done
    xdotool "${moves[@]}"
    xdotool type --delay 2 "$(printf 'the quick brown fox jumps over the lazy dog %.0s' 1 2 3 4 5)"
    : >"$E2E_WORK/burst.stop"
    wait_for_exit "$session" 60 || fail "the recording driver did not stop"
    wait "$session" || fail "the recording driver failed: $(cat "$out")"
    local line
    line="$(grep -o 'hook calls=.*' "$out" | tr -d '\r')" || fail "no hook timings printed: $(cat "$out")"
    local p50 p99 calls
    calls=$(sed -n 's/.*calls=\([0-9]*\).*/\1/p' <<<"$line")
    p50=$(sed -n 's/.*p50_us=\([0-9.]*\).*/\1/p' <<<"$line")
    p99=$(sed -n 's/.*p99_us=\([0-9.]*\).*/\1/p' <<<"$line")
    echo "figure recording: hook thread per input p50 $(ratio "$p50" 1000 3) ms, p99 $(ratio "$p99" 1000 3) ms" \
        "over $calls inputs (goal: p99 under 1 ms)"
    kill "$NOTEPAD_PID" 2>/dev/null || true
}

figures=("$@")
((${#figures[@]} > 0)) || figures=(timing startup recording)
for figure in "${figures[@]}"; do
    case "$figure" in
        timing | startup | recording) "figure_$figure" ;;
        *) fail "no figure named $figure (timing, startup, recording)" ;;
    esac
done
exit 0
