#!/usr/bin/env bash
# Pauses after a stall keep their recorded length: dexlane.exe plays 11 moves
# recorded 500 ms apart, and its process is stopped for 2 s in the middle. A
# watcher of the cursor sees every move after the stall follow the one before
# it by its recorded 500 ms, rather than the moves that fell inside the stall
# going out together when it ends.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"
source "$(dirname "$0")/lib/cursor_watch.sh"

copy_program
prepare_program_folder
moves_workspace moves 11 500

xdotool mousemove 5 5  # away from every move of the file
start_cursor_watch
start_dexlane "$(win_path "$MACROS/moves.dxln")"
program=""
for _ in $(seq 100); do
    program="$(program_process "$DEXLANE_PID" dexlane)" && break
    sleep 0.1
done
[[ -n "$program" ]] || fail "no process of dexlane.exe"

# The stall comes after the fourth move (x = 260), in the pause before the fifth.
for _ in $(seq 400); do
    [[ "$(xdotool getmouselocation | sed -n 's/^x:\([0-9]*\) .*/\1/p')" == 260 ]] && break
    sleep 0.02
done
[[ "$(xdotool getmouselocation | sed -n 's/^x:\([0-9]*\) .*/\1/p')" == 260 ]] ||
    fail "the playback did not reach its fourth move: $(xdotool getmouselocation)"
kill -STOP "$program"
sleep 2
kill -CONT "$program"

for _ in $(seq 200); do
    run_log_lines "$PROGRAM_DIR/dxlnlog.txt" 2>/dev/null | grep -q '^moves.dxln,.*,Complete' && break
    sleep 0.05
done
run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -q '^moves.dxln,.*,Complete' ||
    fail "the playback did not complete: $(cat "$PROGRAM_DIR/dxlnlog.txt")"
stop_cursor_watch 11 || fail "the cursor watcher saw $(wc -l <"$E2E_WORK/watch.times") of the 11 moves"

gaps="$(awk 'NR > 1 { printf "%d ", ($1 - previous) / 1000 } { previous = $1 }' "$E2E_WORK/watch.times")"
echo "gaps between the moves in ms: $gaps"
read -r -a gap <<<"$gaps"
# The gap across the stall holds it; every other gap is its recorded 500 ms,
# give or take the wake-ups of a loaded machine.
for i in "${!gap[@]}"; do
    ((gap[i] >= 450)) || fail "move $((i + 2)) followed the one before it after ${gap[i]} ms, not 500 (gaps: $gaps)"
done
stalled=$(printf '%s\n' "${gap[@]}" | sort -n | tail -n 1)
((stalled >= 2000)) || fail "no gap holds the stall of 2 s (gaps: $gaps)"
pass
