#!/usr/bin/env bash
# Figures of the real dexlane.exe under Wine, as a user sees them, each
# measured side by side in this one run with the load of the machine printed
# beside it; printed, never judged:
#   timing   a watcher program timestamps every change of the cursor position
#            while dexlane.exe plays, from the command line, 501 moves recorded
#            20 ms apart and 1001 moves 7 ms apart: the span from the first move
#            to the last over the recorded pauses, and the gaps' median, 99th
#            percentile and largest over the recorded gap (goal: span 1.00 +-
#            0.01, p99 at most 2 ms above the gap); beside each, the same
#            moves made by a bare program that waits on a precise timer and
#            calls SetCursorPos: what the system itself gives
#   startup  time from starting dexlane.exe until its main window is visible and
#            answers a message, over the same time for Wine's Notepad, best of
#            seven alternating runs, with 60 and with 2000 files in "My Macros"
#            and a run log of as many lines (goal: at most 1.2), and the
#            timeline of the best run's phases, from its debug output
#   hook     the time the hook thread spends on one input, 50th and 99th
#            percentiles, over 1000 moves and 200 keys typed by xdotool during
#            a recording (goal: p50 under 0.2 ms, p99 under 1 ms)
#   events   the cost of one zero-pause move: a command-line playback of 20,000
#            of them against a bare loop of SetCursorPos over the same places,
#            both timed by the cursor watcher, best of five alternating runs
#            (goal: at most 1.1 times the bare call)
#   memory   the resident size of dexlane.exe sampled every second while it
#            plays 100,000 zero-pause moves (a minute): first, last and largest
#            sample (goal: flat); with --long, a million moves (some 20 minutes)
# bench/wine_figures.sh [--long] [timing|startup|hook|events|memory]...  (all when none is named)
# FIGURE_ROUNDS (7) runs per start-up time, FIGURE_EVENTS (20000) and
# FIGURE_MEMORY_EVENTS (100000, or 1000000 with --long) moves for the last two.
# Needs the linux build (dxln) and the mingw build (dexlane.exe, the drivers).
TEST_NAME=wine_figures
source "$(dirname "$0")/../tests/e2e/lib/harness.sh"
source "$(dirname "$0")/../tests/e2e/lib/cursor_watch.sh"

LONG=0
if [[ "${1:-}" == --long ]]; then
    LONG=1
    shift
fi

# Each start-up time is the best of this many runs: other work on the machine
# only ever adds to a time, so the shortest run is the one least disturbed.
ROUNDS="${FIGURE_ROUNDS:-7}"

# The machine's load average over the last minute, printed beside a figure it moves.
load() { printf 'load %s' "$(cut -d' ' -f1 /proc/loadavg)"; }

# faster A B: true when the time A is shorter than B, or there is no B yet.
faster() { [[ -z "$2" ]] || awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# best VALUES...: the smallest.
best() { printf '%s\n' "$@" | sort -g | head -n 1; }

# ratio A B [DIGITS]: A / B as a decimal.
ratio() { awk -v a="$1" -v b="$2" -v d="${3:-3}" 'BEGIN { if (b == 0) print "n/a"; else printf "%.*f\n", d, a / b }'; }

# The program in a folder of its own, with its run log and macro folder in
# place, so that no first-run notice waits for a click.
copy_program
PROGRAM_DIR="$E2E_WORK/program"
MACROS="$PROGRAM_DIR/My Macros"
mkdir -p "$MACROS"
RUN_LOG="$PROGRAM_DIR/dxlnlog.txt"
: >"$RUN_LOG"

# One Wine server for all the runs, as on a desktop where Wine is in use:
# otherwise every start would include starting the server.
wineserver -p

# moves_file NAME COUNT DELTA: COUNT mouse moves DELTA ms apart, built with
# dxln; each lies elsewhere than the one before, so that each is a change.
moves_file() {
    local name=$1 count=$2 delta=$3
    awk -v count="$count" -v delta="$delta" 'BEGIN {
        printf "{\"version\": 3, \"windows\": [], \"lockKeys\": {\"capsLock\": false, \"numLock\": false}, \"events\": ["
        for (i = 0; i < count; i++)
            printf "%s{\"kind\": \"mouse\", \"window\": -10, \"x\": %d, \"y\": %d, \"left\": 0, \"middle\": 0, \"right\": 0, \"delta\": %d}",
                (i ? ", " : ""), 200 + i % 400, 300 + i % 7, delta
        print "]}"
    }' >"$E2E_WORK/$name.json"
    dxln build "$E2E_WORK/$name.json" "$MACROS/$name.dxln" || fail "dxln cannot build $name"
    rm -f "$E2E_WORK/$name.json"
}

# play_from_command_line NAME [SECONDS]: plays the file from the command line
# with /exit, as a scheduler would, and waits until dexlane.exe has ended,
# calling on_playing PID once a second meanwhile when it is defined. The wait
# looks at the process ten times a second and starts nothing else: a poll of
# the run log every few milliseconds would start programs by the hundred each
# second beside the playback it measures, and the bare programs it is
# compared with run with nothing beside them.
play_from_command_line() {
    local name=$1 deadline
    : >"$RUN_LOG"
    start_dexlane /exit "$(win_path "$MACROS/$name.dxln")"
    deadline=$((SECONDS + ${2:-120}))
    while kill -0 "$DEXLANE_PID" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "the playback of $name did not end in ${2:-120} s"
        if declare -F on_playing >/dev/null; then
            on_playing "$DEXLANE_PID"
            sleep 1
        else
            sleep 0.1
        fi
    done
    run_log_lines "$RUN_LOG" | grep -q "^$name.dxln,.*,Complete" || fail "the playback of $name did not complete: $(cat "$RUN_LOG")"
}

# gap_figures COUNT DELTA: the span and the gaps of the last COUNT changes of
# the cursor the watcher saw, over COUNT moves DELTA ms apart.
gap_figures() {
    local count=$1 delta=$2
    local times="$E2E_WORK/watch.times" seen
    seen=$(wc -l <"$times")
    local span median p99 largest
    span=$(awk 'NR == 1 { first = $1 } { last = $1 } END { printf "%.3f", (last - first) / 1000 }' "$times")
    awk 'NR > 1 { printf "%.3f\n", ($1 - previous) / 1000 } { previous = $1 }' "$times" | sort -g >"$times.gaps"
    median=$(awk '{ g[NR] = $1 } END { printf "%.3f", (NR % 2) ? g[(NR + 1) / 2] : (g[NR / 2] + g[NR / 2 + 1]) / 2 }' "$times.gaps")
    p99=$(awk '{ g[NR] = $1 } END { printf "%.3f", g[int(0.99 * (NR - 1)) + 1] }' "$times.gaps")
    largest=$(tail -n 1 "$times.gaps")
    echo "span $(ratio "$span" $(((count - 1) * delta)) 4) ($span ms for $(((count - 1) * delta)) ms)," \
        "gaps median $(ratio "$median" "$delta" 4) ($median ms), p99 $(ratio "$p99" "$delta" 4) ($p99 ms)," \
        "largest $largest ms$( ((seen == count)) || echo ", the watcher saw $seen of the moves")"
}

# watched_moves COUNT DELTA COMMAND...: runs the command while the cursor
# watcher watches, and prints the gap figures of its COUNT moves.
watched_moves() {
    local count=$1 delta=$2
    shift 2
    xdotool mousemove 5 5  # away from every move of the files
    start_cursor_watch
    "$@" >/dev/null
    stop_cursor_watch "$count" || true
    gap_figures "$count" "$delta"
}

figure_timing() {
    local moves count delta
    # Some 500 gaps or more each, so that the p99 is not a matter of two or three.
    for moves in "501 20" "1001 7"; do
        read -r count delta <<<"$moves"
        moves_file "moves${count}x${delta}" "$count" "$delta"
    done
    play_from_command_line "moves1001x7"  # warms the prefix and the file cache
    for moves in "501 20" "1001 7"; do
        read -r count delta <<<"$moves"
        echo "figure timing $count moves $delta ms apart:" \
            "$(watched_moves "$count" "$delta" play_from_command_line "moves${count}x${delta}");" \
            "goal span 1.00 +- 0.01, p99 at most $((delta + 2)) ms ($(load))"
        # What the system gives: a program that does nothing but wait and move.
        echo "figure timing $count moves $delta ms apart by a bare SetCursorPos on a precise timer:" \
            "$(watched_moves "$count" "$delta" driver cursor_pacer "$count" "$delta") ($(load))"
    done
}

# timed_start caption|class TEXT PROGRAM...: one start timed by
# startup_timer.exe, with Wine's debugstr channel on for both programs alike;
# sets START_MS to the time until the window was visible and answered, and
# START_TIMELINE to the phases that dexlane.exe reports of its start-up, in ms
# after the start, up to then (none for Notepad).
timed_start() {
    local out started
    out="$(WINEDEBUG=-all,+debugstr wine "$DRIVER_startup_timer" "$@" 2>&1 | tr -d '\r')" ||
        fail "startup_timer failed for $3: $out"
    START_MS=$(sed -n 's/^startup_ms=//p' <<<"$out")
    started=$(sed -n 's/^started_us=//p' <<<"$out")
    START_TIMELINE=$(grep -o 'Dexlane start-up:[^"\\]*' <<<"$out" | head -n 1 | tr ' ' '\n' |
        awk -F= -v started="$started" 'NF == 2 { printf "%s %.0f, ", $1, ($2 - started) / 1000 }' || true)
}

# library FILES: that many small workspace files in "My Macros" and a run log of as many lines.
library() {
    local files=$1 i
    rm -f "$MACROS"/*
    moves_file seed 1 0
    for ((i = 1; i <= files; i++)); do cp "$MACROS/seed.dxln" "$MACROS/workspace $i.dxln"; done
    rm -f "$MACROS/seed.dxln"
    for ((i = 1; i <= files; i++)); do printf 'workspace %d.dxln,12/20/2026 1:19:47 PM,Complete\r\n' "$i"; done >"$RUN_LOG"
}

figure_startup() {
    local files round
    local program_win
    program_win="$(win_path "$DEXLANE_PROGRAM")"
    for files in 60 2000; do
        library "$files"
        local dexlane="" notepad="" timeline=""
        for ((round = 0; round <= ROUNDS; round++)); do
            # Round 0 warms the prefix and the file cache for both and is not counted.
            timed_start caption Dexlane "$program_win"
            if ((round > 0)) && faster "$START_MS" "$dexlane"; then
                dexlane=$START_MS
                timeline=$START_TIMELINE
            fi
            timed_start class Notepad notepad.exe
            if ((round > 0)) && faster "$START_MS" "$notepad"; then
                notepad=$START_MS
            fi
        done
        echo "figure startup ${files} files, the best run's timeline in ms after the start:" \
            "${timeline}visible and answering $dexlane"
        echo "figure startup ${files} files: $(ratio "$dexlane" "$notepad" 2) (dexlane.exe ${dexlane} ms," \
            "notepad ${notepad} ms to a visible main window that answers; goal at most 1.2; $(load))"
    done
    rm -f "$MACROS"/*
    : >"$RUN_LOG"
}

figure_hook() {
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
    # One xdotool run each: 1000 moves 2 ms apart (closer ones the X server
    # merges), then 200 keys.
    local moves=() i
    for ((i = 0; i < 1000; i++)); do moves+=(mousemove $((300 + i % 300)) $((300 + (i * 7) % 200)) sleep 0.002); done
    xdotool "${moves[@]}"
    xdotool type --delay 2 "$(printf 'the quick brown fox jumps over the lazy dog %.0s' 1 2 3 4)$(printf '%.0s-' $(seq 24))"
    : >"$E2E_WORK/burst.stop"
    wait_for_exit "$session" 60 || fail "the recording driver did not stop"
    wait "$session" || fail "the recording driver failed: $(cat "$out")"
    local line
    line="$(grep -o 'hook calls=.*' "$out" | tr -d '\r')" || fail "no hook timings printed: $(cat "$out")"
    local p50 p99 calls
    calls=$(sed -n 's/.*calls=\([0-9]*\).*/\1/p' <<<"$line")
    p50=$(sed -n 's/.*p50_us=\([0-9.]*\).*/\1/p' <<<"$line")
    p99=$(sed -n 's/.*p99_us=\([0-9.]*\).*/\1/p' <<<"$line")
    echo "figure hook: per input p50 $(ratio "$p50" 1000 3) ms, p99 $(ratio "$p99" 1000 3) ms" \
        "over $calls inputs (goal: p50 under 0.2 ms, p99 under 1 ms; $(load))"
    kill "$NOTEPAD_PID" 2>/dev/null || true
}

# watched_span_us COMMAND...: runs the command while the cursor watcher
# watches and prints the microseconds from the first change of the cursor to
# the last.
watched_span_us() {
    xdotool mousemove 5 5  # away from every place of the moves
    start_cursor_watch
    "$@" >/dev/null
    : >"$E2E_WORK/watch.stop"
    wait "$WATCHER_PID" || fail "the cursor watcher failed"
    awk 'NR == 1 { first = $1 } { last = $1 } END { print last - first }' "$E2E_WORK/watch.out"
}

figure_events() {
    local count="${FIGURE_EVENTS:-20000}" round
    moves_file "zero${count}" "$count" 0
    play_from_command_line "zero${count}"  # warms the prefix and the file cache
    local played=() bare=()
    for round in 1 2 3 4 5; do
        played+=("$(watched_span_us play_from_command_line "zero${count}")")
        bare+=("$(watched_span_us driver cursor_loop "$count")")
    done
    [[ -n "${played[*]// /}" && -n "${bare[*]// /}" ]] || fail "a watched run of the moves failed"
    local dexlane_us bare_us
    dexlane_us=$(best "${played[@]}")
    bare_us=$(best "${bare[@]}")
    echo "figure events: a zero-pause move costs $(ratio "$dexlane_us" "$bare_us" 2) times a bare SetCursorPos" \
        "($(ratio "$dexlane_us" $(((count - 1) * 1000)) 3) ms against $(ratio "$bare_us" $(((count - 1) * 1000)) 3) ms" \
        "over $count moves," \
        "$(ratio $(((count - 1) * 1000000)) "$dexlane_us" 0) moves per second; goal at most 1.1; $(load))"
    rm -f "$MACROS/zero${count}.dxln"
}

# The resident size in kB of the dexlane.exe that `wine` started as PID.
resident_kb() {
    local process
    process="$(program_process "$1" dexlane)" && awk '/^VmRSS:/ { print $2 }' "/proc/$process/status"
}

figure_memory() {
    local count="${FIGURE_MEMORY_EVENTS:-$((LONG ? 1000000 : 100000))}"
    moves_file "memory${count}" "$count" 0
    SAMPLES=()
    local settled=$((SECONDS + 2))
    on_playing() {
        local kb
        # The first seconds are Wine loading the program, not the playback.
        ((SECONDS >= settled)) || return 0
        kb=$(resident_kb "$1")
        [[ -n "$kb" ]] && SAMPLES+=("$kb")
        return 0
    }
    play_from_command_line "memory${count}" 7200
    unset -f on_playing
    rm -f "$MACROS/memory${count}.dxln"
    ((${#SAMPLES[@]} > 0)) || fail "no resident size could be read"
    local largest
    largest=$(printf '%s\n' "${SAMPLES[@]}" | sort -n | tail -n 1)
    echo "figure memory: resident size over ${#SAMPLES[@]} samples while playing $count moves:" \
        "first $(ratio "${SAMPLES[0]}" 1024 1) MB, last $(ratio "${SAMPLES[-1]}" 1024 1) MB," \
        "largest $(ratio "$largest" 1024 1) MB (goal: flat; $(load))"
}

figures=("$@")
((${#figures[@]} > 0)) || figures=(timing startup hook events memory)
for figure in "${figures[@]}"; do
    case "$figure" in
        timing | startup | hook | events | memory) "figure_$figure" ;;
        *) fail "no figure named $figure (timing, startup, hook, events, memory)" ;;
    esac
done
exit 0
