#!/usr/bin/env bash
# Files that fail say so: a "workspace file" that holds "hello" stops with a
# message naming the file and the byte offset and logs "Failed To Open" (no
# success text); a locked workspace file is reported as locked, not as missing;
# and Help without its file names the system's error code and text.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
prepare_program_folder
printf 'hello' >"$MACROS/hello.dxln"

# error_box_text: waits for a "Dexlane Error" box, prints its text and presses OK.
error_box_text() {
    local box text ok left top right bottom
    box="$(wait_for_window --caption "Dexlane Error" --class "#32770" --visible --timeout 20000)" ||
        fail "no \"Dexlane Error\" box"
    text="$(probe children "$box" | awk -F'\t' '$2 == "Static" && $3 != "" {print $3}')"
    screenshot "$E2E_WORK/$1.xwd"
    ok="$(probe children "$box" | awk -F'\t' '$2 == "Button" {print $1; exit}')"
    read -r left top right bottom < <(probe rect "$ok")
    xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) && sleep 0.2 && xdotool click 1
    probe wait-closed "$box" --timeout 5000 >/dev/null || fail "the box stayed"
    echo "$text"
}

# --- Bytes that are no workspace file ---
start_dexlane "$(win_path "$MACROS/hello.dxln")"
text="$(error_box_text damaged)"
[[ "$text" == "The workspace file '$(win_path "$MACROS")\\hello.dxln' is damaged: a record of kind "*" at byte 0 does not belong there. The rest of it cannot be played." ]] ||
    fail "the damaged file's message reads: $text"
for _ in $(seq 50); do
    run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -qx 'hello.dxln,.*,Failed To Open' && break
    sleep 0.1
done
run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -qx 'hello.dxln,.*,Failed To Open' ||
    fail "the run log reads: $(cat "$PROGRAM_DIR/dxlnlog.txt")"
wait_for_status_text "successfully" 2 >/dev/null && fail "a damaged file showed the success text"

# --- A workspace file that another program holds open without sharing ---
notepad_workspace "Busy" 100 100 300 200
driver hold_file "$(win_path "$MACROS/Busy.dxln")" 20000 >/dev/null &
HARNESS_PIDS+=("$!")
sleep 2
start_dexlane "$(win_path "$MACROS/Busy.dxln")"  # ends the running one
text="$(error_box_text locked)"
[[ "$text" == "Cannot open the workspace file '$(win_path "$MACROS")\\Busy.dxln': "* ]] ||
    fail "the locked file's message reads: $text"

# --- Help without Help.htm, from the tray menu's "Dexlane Help" ---
rm -f "$PROGRAM_DIR/Help.htm"
tray_click 3
menu="$(wait_for_window --class "#32768" --visible --timeout 10000)" || fail "no tray menu"
xdotool key Down Down Down Down Return  # New, Open, Close, Dexlane Help
text="$(error_box_text help)"
[[ "$text" == "Dexlane could not open its help \"$(win_path "$PROGRAM_DIR")\\Help.htm\": "?*" (error 2)" && "$text" != *%1* ]] ||
    fail "Help's message reads: $text"
pass
