#!/usr/bin/env bash
# Another program holds the start-up lock "Local\DexlaneStartUp" (as a copy
# of Dexlane that hangs in its start-up would). Ten starts meanwhile: each
# one gives way to the start after it (a start with "/exit" says so in the
# run log and ends with code 9), and the last one, after waiting 20 s, says
# why it cannot start; exactly one Dexlane is left, the one saying so. Once
# the lock is free, Dexlane starts as ever.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
prepare_program_folder
notepad_workspace "a" 120 90 500 360

wine "$E2E_BIN_DIR/hold_mutex.exe" 'Local\DexlaneStartUp' 90000 >"$E2E_WORK/held" 2>/dev/null &
helper_pid=$!
HARNESS_PIDS+=("$helper_pid")
for _ in $(seq 100); do
    grep -q held "$E2E_WORK/held" && break
    sleep 0.1
done
grep -q held "$E2E_WORK/held" || fail "the helper could not take the lock"

start_dexlane /exit "$(win_path "$MACROS/a.dxln")"
unattended_pid=$DEXLANE_PID
sleep 1
STARTED=()
for _ in $(seq 9); do
    start_dexlane
    STARTED+=("$DEXLANE_PID")
    sleep 0.2
done
started_at=$SECONDS

code=0
wait "$unattended_pid" || code=$?
((code == 9)) || fail "the start with /exit that gave way ended with $code"
run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -qx 'a.dxln,.*,Failed To Open: Dexlane was started again meanwhile.' ||
    fail "the start with /exit left no run-log line: $(run_log_lines "$PROGRAM_DIR/dxlnlog.txt")"

box="$(wait_for_window --caption "Dexlane Error" --visible --timeout 40000)" || fail "no start said why it cannot start"
waited=$((SECONDS - started_at))
echo "the last start said why after $waited s"
((waited >= 15)) || fail "the last start gave up after $waited s, before the lock's wait was over"
text="$(probe children "$box" | awk -F'\t' '$2 == "Static" && $3 != "" {print $3}')"
[[ "$text" == "Dexlane cannot start. Another copy of Dexlane has been starting for 20 seconds"* ]] ||
    fail "the message says '$text'"
alive=()
for pid in "${STARTED[@]}"; do kill -0 "$pid" 2>/dev/null && alive+=("$pid"); done
((${#alive[@]} == 1)) || fail "${#alive[@]} of the 9 starts still run"
[[ "${alive[0]}" == "${STARTED[8]}" ]] || fail "not the last start is the one left"
screenshot "$E2E_WORK/cannot-start.xwd"
convert "$E2E_WORK/cannot-start.xwd" "$MINGW_BUILD/e2e/start-up-lock-message.png" 2>/dev/null || true

activate_window "$box"
xdotool key Return
code=0
wait "${alive[0]}" || code=$?
((code == 9)) || fail "the start that said why ended with $code"
kill "$helper_pid"
wait_for_exit "$helper_pid" 10 || fail "the helper holding the lock did not end"

start_dexlane
wait_shown_main_window 30 >/dev/null || fail "with the lock free again Dexlane did not start"
pass
