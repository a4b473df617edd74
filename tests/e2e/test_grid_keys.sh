#!/usr/bin/env bash
# The file grid as a Windows list, with real clicks and keys: an empty library
# shows an empty grid without a scroll bar; files put into "My Macros" come in
# with the tray icon's double click, one row each; End and typing a name's
# first letters select a file, which the Open button then plays; Enter in the
# drop-down list, once its open list is closed, plays the chosen file; after a
# delete no blank row is left. Screenshots of the grid in both looks are kept
# in the build folder.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

SHOTS="$MINGW_BUILD/e2e/grid_keys"
mkdir -p "$SHOTS"
shot() {
    screenshot "$SHOTS/$1.xwd"
    convert "$SHOTS/$1.xwd" "$SHOTS/$1.png" 2>/dev/null || true
}

copy_program
prepare_program_folder
printf '[Settings]\r\nViewCategory=Funky\r\nViewType=Advanced\r\n' >"$PROGRAM_DIR/SETTINGS.INI"
export XDG_DATA_HOME="$E2E_WORK/xdg-data"  # Wine's Recycle Bin: this test's own
start_notepad
start_dexlane
main="$(wait_shown_main_window 30)" || fail "no main window"

child() { probe children "$main" | awk -F'\t' -v c="$1" -v n="${2:-1}" '$2 == c && ++seen == n {print $1; exit}'; }
centre() {
    local left top right bottom
    read -r left top right bottom < <(probe "$@")
    echo "$(((left + right) / 2)) $(((top + bottom) / 2))"
}
click_at() { xdotool mousemove $1 $2 && sleep 0.2 && xdotool click 1; }
items() { probe grid "$grid" | awk -F'\t' '$1 == "item" {print $3}'; }
has_vertical_bar() { read -r style _ < <(probe styles "$grid") && ((style & 0x00200000)); }
# played NAME WHAT: NAME's playback ends with its success text, which then goes;
# the run log then holds its line, and Notepad one more "hi".
PLAYS=0
played() {
    local status
    status="$(wait_for_status_text "successfully" 30)" || fail "$2: no playback"
    probe wait-closed "$status" --timeout 10000 >/dev/null || fail "$2: the success text stayed"
    run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -qx "$1.dxln,.*,Complete" ||
        fail "$2: the run log has no line of $1: $(run_log_lines "$PROGRAM_DIR/dxlnlog.txt")"
    : >"$PROGRAM_DIR/dxlnlog.txt"
    PLAYS=$((PLAYS + 1))
    [[ "$(notepad_text "$NOTEPAD_WINDOW")" == "$(printf 'hi%.0s' $(seq $PLAYS))" ]] ||
        fail "$2: Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
    main="$(wait_shown_main_window 10)" || fail "$2: the main window did not come back"
    activate_window "$main"
}

# --- An empty library: the header alone, no scroll bar.
grid="$(child SysListView32)"
[[ -n "$grid" ]] || fail "no grid: $(probe children "$main")"
sleep 0.5
rows="$(probe grid "$grid" | awk -F'\t' '$1 == "item"' | wc -l)"
((rows == 0)) || fail "the empty library shows $rows rows"
has_vertical_bar && fail "the empty grid shows a vertical scroll bar"
shot aqua-empty

# --- Files put into the folder come in at the tray icon's double click, a row each.
for name in Alpha Bravo Charlie Delta; do notepad_workspace "$name" 760 560 400 300; done
tray_click --repeat 2
for _ in $(seq 50); do [[ "$(items | wc -l)" == 4 ]] && break; sleep 0.2; done
[[ "$(items | tr '\n' ',')" == "Alpha.dxln,Bravo.dxln,Charlie.dxln,Delta.dxln," ]] ||
    fail "the grid lists: $(items | tr '\n' ',')"
has_vertical_bar && fail "four rows that fit show a vertical scroll bar"
shot aqua-four-files
combo="$(child ComboBox)"
open_button="$(child Button 1)"  # the buttons in their order: Open, Close, Toggle, New, Schedule

# --- End selects the last file; the Open button plays it.
activate_window "$main"
click_at $(centre cell "$grid" 0 0)
xdotool key End
sleep 0.3
[[ "$(probe selection "$grid")" == "selected 3 focused 3" ]] || fail "End selected: $(probe selection "$grid")"
[[ "$(probe text "$combo")" == "Delta.dxln" ]] || fail "End chose '$(probe text "$combo")' in the drop-down list"
click_at $(centre rect "$open_button")
played Delta "End and Open"

# --- Typing a name's first letters selects it; the Open button plays it.
click_at $(centre cell "$grid" 0 0)
xdotool type --delay 100 "ch"
sleep 0.3
[[ "$(probe selection "$grid")" == "selected 2 focused 2" ]] || fail "typing selected: $(probe selection "$grid")"
click_at $(centre rect "$open_button")
played Charlie "typing and Open"

# --- Enter in the drop-down list: with the list open it only closes it; then it plays.
click_at $(centre rect "$combo")
list="$(wait_for_window --class ComboLBox --visible --timeout 5000)" || fail "the drop-down list did not open"
xdotool key Down
sleep 0.2
xdotool key Return
for _ in $(seq 50); do
    probe list | awk -F'\t' -v h="$list" '$1 == h && $3 == 0 {found = 1} END {exit !found}' && break
    sleep 0.1
done
sleep 1
[[ -z "$(wait_for_status_text "successfully" 1 2>/dev/null)" ]] || fail "Enter in the open list played"
chosen="$(probe text "$combo")"
[[ -n "$chosen" ]] || fail "Enter in the open list chose nothing"
xdotool key Return
played "${chosen%.dxln}" "Enter in the drop-down list"

# --- A delete leaves no blank row, in either look.
click_at $(centre cell "$grid" 1 0)
xdotool key Delete
box="$(wait_for_window --caption Dexlane --class "#32770" --visible --timeout 10000)" || fail "Delete asked nothing"
yes="$(probe children "$box" | awk -F'\t' '$2 == "Button" && $3 == "&Yes" {print $1; exit}')"
[[ -n "$yes" ]] || fail "the question has no Yes: $(probe children "$box")"
click_at $(centre rect "$yes")
for _ in $(seq 50); do [[ "$(items | wc -l)" == 3 ]] && break; sleep 0.2; done
[[ "$(items | tr '\n' ',')" == "Alpha.dxln,Charlie.dxln,Delta.dxln," ]] ||
    fail "after the delete the grid lists: $(items | tr '\n' ',')"
shot aqua-after-delete
activate_window "$main"
xdotool key alt+v
wait_for_window --class "#32768" --visible --timeout 5000 >/dev/null || fail "Alt+V opened no menu"
sleep 0.3
xdotool key Down
sleep 0.2
xdotool key Return
classic="$(wait_for_window --caption Dexlane --class DexlaneForm --visible --timeout 10000)" ||
    fail "View > Classic showed no Classic window"
main="$classic"
grid="$(child SysListView32)"
sleep 0.5
[[ "$(items | tr '\n' ',')" == "Alpha.dxln,Charlie.dxln,Delta.dxln," ]] ||
    fail "the Classic grid lists: $(items | tr '\n' ',')"
shot classic-after-delete
pass
