#!/usr/bin/env bash
# One Dexlane at a time: a second start ends the Dexlane already running and
# removes its tray icon; another program's window titled exactly "Dexlane" is
# left alone.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
prepare_program_folder

start_wine "$PROBE_EXE" hold-window Dexlane
impostor_pid=$STARTED_PID
impostor="$(wait_for_window --class ProbeHeldWindow --caption Dexlane --visible --timeout 20000)" ||
    fail "the other program's window did not open"

start_dexlane
first_pid=$DEXLANE_PID
first="$(wait_shown_main_window 30)" || fail "the first Dexlane shows no main window"
kill -0 "$impostor_pid" 2>/dev/null || fail "the first Dexlane ended the other program"

start_dexlane
wait_for_exit "$first_pid" 20 || fail "the second Dexlane did not end the first"
second="$(wait_for_window --class DexlaneForm --caption Dexlane --visible --timeout 20000)" ||
    fail "the second Dexlane shows no main window"
[[ "$second" != "$first" ]] || fail "the first Dexlane's window is still there"
kill -0 "$DEXLANE_PID" 2>/dev/null || fail "the second Dexlane ended too"
kill -0 "$impostor_pid" 2>/dev/null || fail "the second Dexlane ended the other program"
probe rect "$impostor" >/dev/null || fail "the other program's window is gone"
trays="$(probe list | awk -F'\t' '$6 == "DexlaneTrayWindow"' | wc -l)"
((trays == 1)) || fail "$trays Dexlane tray windows, expected one"
screenshot "$E2E_WORK/second.xwd"
pass
