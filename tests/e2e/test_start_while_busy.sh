#!/usr/bin/env bash
# A second start while the first Dexlane shows the notice of its start-up
# (the run log was missing): the first one is up, ends as at its exit, and
# the second one comes up alone. Then a third start while that one is
# stopped (kill -STOP, as a hung program): the third one does not hang on
# it, ends it once it does not answer, and comes up alone.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
mkdir -p "$MACROS"

# one_dexlane_left WHAT: exactly one process owns Dexlane's windows, with a tray icon and a main window shown.
one_dexlane_left() {
    wait_shown_main_window 30 >/dev/null || fail "$1: no main window is shown"
    local owners trays
    owners="$(probe list | awk -F'\t' '$6 == "DexlaneForm" || $6 == "DexlaneTrayWindow" {print $2}' | sort -u | wc -l)"
    trays="$(probe list | awk -F'\t' '$6 == "DexlaneTrayWindow"' | wc -l)"
    ((owners == 1 && trays == 1)) || fail "$1: $owners processes own Dexlane windows, $trays tray windows"
}

start_dexlane
first_pid=$DEXLANE_PID
notice="$(wait_for_window --caption "Dexlane Error" --visible --timeout 30000)" || fail "the first start showed no notice"
probe children "$notice" | grep -q "Could not find file" || fail "the notice is not the run log's: $(probe children "$notice")"
started_at=$SECONDS
start_dexlane
second_pid=$DEXLANE_PID
wait_for_exit "$first_pid" 20 || fail "the Dexlane showing its notice was not ended"
one_dexlane_left "a start during the first start's notice"
kill -0 "$second_pid" 2>/dev/null || fail "the second Dexlane is not the one left"
echo "a start during the notice was up alone after $((SECONDS - started_at)) s"

kill -STOP "$second_pid"
started_at=$SECONDS
start_dexlane
third_pid=$DEXLANE_PID
wait_for_exit "$second_pid" 30 || fail "the stopped Dexlane was not ended"
one_dexlane_left "a start while the older Dexlane is stopped"
kill -0 "$third_pid" 2>/dev/null || fail "the third Dexlane is not the one left"
echo "a start while the older Dexlane was stopped was up alone after $((SECONDS - started_at)) s"
pass
