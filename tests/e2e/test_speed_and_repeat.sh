#!/usr/bin/env bash
# The command line's speed and repeat as a user sees them: a watcher of the
# cursor times 21 moves recorded 100 ms apart (2 s) played by
# `dexlane.exe /exit /speed:2` and `/speed:0.5`, and `/repeat:3` types the
# recorded "hi" into Notepad three times.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"
source "$(dirname "$0")/lib/cursor_watch.sh"

copy_program
prepare_program_folder
moves_workspace moves 21 100
recorded_ms=2000  # 20 pauses of 100 ms between the first move and the last

# span_at_speed SPEED: plays the moves at SPEED and prints the span in ms from
# the first move to the last, as the watcher saw them.
span_at_speed() {
    xdotool mousemove 5 5  # away from every move of the file
    start_cursor_watch
    start_dexlane /exit "/speed:$1" "$(win_path "$MACROS/moves.dxln")"
    wait_for_exit "$DEXLANE_PID" 60 || fail "dexlane.exe /speed:$1 still runs"
    wait "$DEXLANE_PID" || fail "dexlane.exe /speed:$1 ended with $?"
    stop_cursor_watch 21 || fail "the cursor watcher saw $(wc -l <"$E2E_WORK/watch.times") of the 21 moves at speed $1"
    awk 'NR == 1 { first = $1 } { last = $1 } END { printf "%d\n", (last - first) / 1000 }' "$E2E_WORK/watch.times"
}

for speed in 2 0.5; do
    span="$(span_at_speed "$speed")"
    expected="$(awk -v s="$speed" -v r="$recorded_ms" 'BEGIN { printf "%d", r / s }')"
    echo "speed $speed: the moves spanned $span ms, the recorded span over the speed is $expected ms" \
        "(ratio $(awk -v a="$span" -v b="$expected" 'BEGIN { printf "%.3f", a / b }'))"
    # Halved or doubled, not the recorded 2 s: the figures script measures how exactly.
    ((span * 10 >= expected * 8 && span * 10 <= expected * 12)) ||
        fail "at speed $speed the moves spanned $span ms, not about $expected ms"
done

start_notepad
notepad_workspace "Daily notes" 120 90 500 360
start_dexlane /exit /repeat:3 "$(win_path "$MACROS/Daily notes.dxln")"
wait_for_exit "$DEXLANE_PID" 60 || fail "dexlane.exe /repeat:3 still runs"
wait "$DEXLANE_PID" || fail "dexlane.exe /repeat:3 ended with $?"
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hihihi" ]] ||
    fail "after three runs Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -q '^Daily notes.dxln,.*,Complete' ||
    fail "the run log reads: $(cat "$PROGRAM_DIR/dxlnlog.txt")"
pass
