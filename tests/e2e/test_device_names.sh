#!/usr/bin/env bash
# Workspace files whose names Windows also gives to devices ("aux", "nul",
# "com1", with any extension) put into "My Macros" from outside: each plays
# from dexlane.exe's command line like any other file, types into Notepad and
# gets its run-log line; none hangs the program, none reports success for
# nothing played.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
prepare_program_folder
start_notepad
for name in aux nul com1; do notepad_workspace "$name" 120 90 500 360; done

expected=""
for name in aux nul com1; do
    start_dexlane "$(win_path "$MACROS/$name.dxln")"
    wait_for_status_text "successfully" 30 >/dev/null ||
        fail "$name.dxln did not play to its end: $(probe list | awk -F'\t' '$3 == 1 {print $7}' | tr '\n' '|')"
    expected+="hi"
    for _ in $(seq 50); do [[ "$(notepad_text "$NOTEPAD_WINDOW")" == "$expected" ]] && break; sleep 0.1; done
    [[ "$(notepad_text "$NOTEPAD_WINDOW")" == "$expected" ]] ||
        fail "after $name.dxln Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
done
for name in aux nul com1; do
    run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -q "^$name\.dxln,.*,Complete$" ||
        fail "no Complete line for $name.dxln in the run log: $(run_log_lines "$PROGRAM_DIR/dxlnlog.txt")"
done
pass
