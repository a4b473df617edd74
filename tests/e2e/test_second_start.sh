#!/usr/bin/env bash
# A second start from the command line, as a desktop shortcut or a scheduled
# task makes it, ends the Dexlane already running in either look: the
# Classic window titled "Dexlane" exists, hidden, also while the Aqua window
# "Dexlane " is the one shown. The new Dexlane plays its file and stays in
# the tray alone.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
prepare_program_folder
start_notepad
notepad_workspace "Daily notes" 120 90 500 360

for look in Classic Funky; do
    printf '[Settings]\r\nViewCategory=%s\r\nViewType=Basic\r\n' "$look" >"$PROGRAM_DIR/SETTINGS.INI"
    caption="Dexlane"
    [[ $look == Funky ]] && caption="Dexlane "
    start_dexlane
    first_pid=$DEXLANE_PID
    wait_for_window --class DexlaneForm --caption "$caption" --visible --timeout 20000 >/dev/null ||
        fail "the first Dexlane shows no $look window"
    # Whatever ran before (the previous round's Dexlane in the tray) is gone.
    for _ in $(seq 100); do
        (($(probe list | awk -F'\t' '$6 == "DexlaneTrayWindow"' | wc -l) == 1)) && break
        sleep 0.2
    done

    start_dexlane "$(win_path "$MACROS/Daily notes.dxln")"
    wait_for_exit "$first_pid" 20 || fail "a second start did not end the Dexlane shown in the $look look"
    wait_for_status_text "successfully" 30 >/dev/null || fail "the second Dexlane did not play its file ($look)"
    trays="$(probe list | awk -F'\t' '$6 == "DexlaneTrayWindow"' | wc -l)"
    ((trays == 1)) || fail "$trays Dexlane tray windows after the second start in the $look look"
    # A Dexlane that is ended writes its own look at its exit: the next round's
    # settings go in while none runs.
    kill -9 "$DEXLANE_PID" 2>/dev/null
    wait_for_exit "$DEXLANE_PID" 20 || fail "the Dexlane in the tray did not end"
done
pass
