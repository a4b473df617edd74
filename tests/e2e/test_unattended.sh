#!/usr/bin/env bash
# dexlane.exe /exit plays its file and ends with the exit code of the outcome,
# leaving no window that waits for a person: after a complete playback at
# double speed (0), a missing file and a damaged one (2 each).
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
prepare_program_folder
start_notepad
notepad_workspace "Daily notes" 120 90 500 360

# exit_code_of ARGS...: starts dexlane.exe with ARGS and sets CODE when it has ended.
exit_code_of() {
    start_dexlane "$@"
    wait_for_exit "$DEXLANE_PID" 60 || fail "dexlane.exe $* still runs"
    wait "$DEXLANE_PID" && CODE=0 || CODE=$?
    ! probe find --class "#32770" --visible >/dev/null 2>&1 || fail "a message box is left after dexlane.exe $*"
}

exit_code_of /exit /speed:2 "$(win_path "$MACROS/Daily notes.dxln")"
((CODE == 0)) || fail "a complete playback ended with $CODE"
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hi" ]] || fail "Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
[[ -z "$(shown_main_windows)" ]] || fail "a main window is shown after /exit"

exit_code_of /exit "$(win_path "$MACROS/gone.dxln")"
((CODE == 2)) || fail "a missing file ended with $CODE"

printf 'hello' >"$MACROS/damaged.dxln"
exit_code_of /exit "$(win_path "$MACROS/damaged.dxln")"
((CODE == 2)) || fail "a damaged file ended with $CODE"
run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -q '^damaged.dxln,.*,Failed To Open: .*is damaged' ||
    fail "the run log reads: $(cat "$PROGRAM_DIR/dxlnlog.txt")"

exit_code_of /exit /speed:1000 "$(win_path "$MACROS/Daily notes.dxln")"
((CODE == 7)) || fail "a refused command line ended with $CODE"
pass
