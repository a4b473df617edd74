#!/usr/bin/env bash
# The file commands with real clicks and keys in the Classic window's advanced
# view: a file chosen in the drop-down list and played with the Open button, a
# file double-clicked in the grid, Delete answered with Enter (No), No and then
# Yes, which moves the file to the Recycle Bin, and a desktop shortcut from the grid's context menu, read back through the shell's
# link interface.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
prepare_program_folder
printf '[Settings]\r\nViewCategory=Classic\r\nViewType=Advanced\r\n' >"$PROGRAM_DIR/SETTINGS.INI"
# Notepad goes where it does not cover the main window.
notepad_workspace "Daily notes" 760 560 400 300
notepad_workspace "Other" 800 600 350 250
# Wine's Recycle Bin is the desktop's trash folder: this test's own.
export XDG_DATA_HOME="$E2E_WORK/xdg-data"
start_notepad
start_dexlane
main="$(wait_shown_main_window 30)" || fail "no main window"

# child CLASS [N]: the N-th (from 1) child window of that class of the main window.
child() { probe children "$main" | awk -F'\t' -v c="$1" -v n="${2:-1}" '$2 == c && ++seen == n {print $1; exit}'; }
centre() {
    local left top right bottom
    read -r left top right bottom < <(probe rect "$1")
    echo "$(((left + right) / 2)) $(((top + bottom) / 2))"
}
click_at() { xdotool mousemove $1 $2 && sleep 0.2 && xdotool click ${3:-1}; }
cell_centre() {
    local left top right bottom
    read -r left top right bottom < <(probe cell "$grid" "$1" "$2")
    echo "$(((left + right) / 2)) $(((top + bottom) / 2))"
}
# wait_for_playback N: the Nth "Complete" of the run log, then the success text gone.
wait_for_playback() {
    local status
    status="$(wait_for_status_text "successfully" 30)" || fail "$1: no success text"
    probe wait-closed "$status" --timeout 10000 >/dev/null || fail "$1: the success text stayed"
}
answer_box() {  # answer_box BUTTON_CAPTION: clicks that button of the "Dexlane" question
    local box button
    box="$(wait_for_window --caption Dexlane --class "#32770" --visible --timeout 10000)" || fail "no question"
    QUESTION="$(probe children "$box" | awk -F'\t' '$2 == "Static" && $3 != "" {print $3}')"
    button="$(probe children "$box" | awk -F'\t' -v b="$1" '$2 == "Button" && $3 == b {print $1; exit}')"
    [[ -n "$button" ]] || fail "the question has no $1 button: $(probe children "$box")"
    click_at $(centre "$button")
    probe wait-closed "$box" --timeout 5000 >/dev/null || fail "the question stayed"
}

combo="$(child ComboBox)"
grid="$(child SysListView32)"
[[ -n "$combo" && -n "$grid" ]] || fail "no drop-down list or grid: $(probe children "$main")"
screenshot "$E2E_WORK/advanced.xwd"
open_button="$(child Button 1)"  # the buttons in their order: Open, Close, Toggle, New, Schedule

# --- The drop-down list and the Open button ---
click_at $(centre "$combo")
list="$(wait_for_window --class ComboLBox --visible --timeout 5000)" || fail "the drop-down list did not open"
read -r left top right bottom < <(probe rect "$list")
click_at $(((left + right) / 2)) $((top + 8))
probe wait-closed "$list" --timeout 1 >/dev/null 2>&1 || true
sleep 0.5
click_at $(centre "$open_button")
wait_for_playback "drop-down"
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hi" ]] || fail "drop-down: Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
[[ "$(probe rect "$NOTEPAD_WINDOW")" == "760 560 1160 860" ]] || fail "drop-down: Notepad is at $(probe rect "$NOTEPAD_WINDOW")"
run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -qx 'Daily notes.dxln,.*,Complete' || fail "drop-down: the run log reads: $(cat "$PROGRAM_DIR/dxlnlog.txt")"

# --- A double click on the file name in the grid ---
main="$(wait_shown_main_window 10)" || fail "the main window did not come back after the playback"
activate_window "$main"
xdotool mousemove $(cell_centre 1 0)
sleep 0.2
xdotool click --repeat 2 --delay 80 1
wait_for_playback "grid"
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hihi" ]] || fail "grid: Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
[[ "$(probe rect "$NOTEPAD_WINDOW")" == "800 600 1150 850" ]] || fail "grid: Notepad is at $(probe rect "$NOTEPAD_WINDOW")"
screenshot "$E2E_WORK/after-grid.xwd"

# --- Delete, answered No and then Yes ---
main="$(wait_shown_main_window 10)" || fail "the main window did not come back after the grid playback"
activate_window "$main"
cp "$MACROS/Other.dxln" "$E2E_WORK/Other.before"
click_at $(cell_centre 1 0)
xdotool key Delete
box="$(wait_for_window --caption Dexlane --class "#32770" --visible --timeout 10000)" || fail "no question"
screenshot "$E2E_WORK/delete-question.xwd"
xdotool key Return  # No is the default
probe wait-closed "$box" --timeout 5000 >/dev/null || fail "Enter did not answer the question"
[[ -f "$MACROS/Other.dxln" ]] || fail "Enter deleted the file"
click_at $(cell_centre 1 0)
xdotool key Delete
answer_box "&No"
[[ "$QUESTION" == "Are you sure you want to delete 'Other.dxln'?" ]] || fail "the question reads '$QUESTION'"
[[ -f "$MACROS/Other.dxln" ]] || fail "No deleted the file"
click_at $(cell_centre 1 0)
xdotool key Delete
answer_box "&Yes"
[[ ! -e "$MACROS/Other.dxln" ]] || fail "Yes left the file"
cmp -s "$XDG_DATA_HOME/Trash/files/Other.dxln" "$E2E_WORK/Other.before" ||
    fail "the file is not in the Recycle Bin: $(ls -R "$XDG_DATA_HOME" 2>&1)"
probe grid "$grid" | grep -q "Other.dxln" && fail "the grid still lists the deleted file"
run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -q "^Other.dxln," && fail "the run log still has the deleted file"

# --- A desktop shortcut from the grid's context menu ---
click_at $(cell_centre 0 0)
click_at $(cell_centre 0 0) 3
menu="$(wait_for_window --class "#32768" --visible --timeout 5000)" || fail "no context menu"
screenshot "$E2E_WORK/context-menu.xwd"
read -r left top right bottom < <(probe rect "$menu")
click_at $((left + 30)) $((bottom - 10))  # "Create Shortcut on Desktop", the last item
for _ in $(seq 50); do
    link="$(driver read_shortcut "Shortcut to Daily notes.dxln.lnk")" && break
    sleep 0.2
done
grep -q $'^target\t' <<<"$link" || fail "no readable shortcut on the desktop: $link"
[[ "$(awk -F'\t' '$1 == "target" {print $2}' <<<"$link")" == "$(win_path "$DEXLANE_PROGRAM")" ]] ||
    fail "the shortcut's target: $link"
[[ "$(awk -F'\t' '$1 == "arguments" {print $2}' <<<"$link")" == "\"$(win_path "$MACROS")\\Daily notes.dxln\"" ]] ||
    fail "the shortcut's arguments: $link"
[[ "$(awk -F'\t' '$1 == "folder" {print $2}' <<<"$link")" == "$(win_path "$MACROS")\\" ]] ||
    fail "the shortcut's working folder: $link"
[[ "$(awk -F'\t' '$1 == "stored-show" {print $2}' <<<"$link")" == 4 ]] || fail "the shortcut's show command: $link"
rm -f "$(winepath -u "$(awk -F'\t' '$1 == "link" {print $2}' <<<"$link")" 2>/dev/null)"
pass
