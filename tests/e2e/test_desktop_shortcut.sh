#!/usr/bin/env bash
# A desktop shortcut plays its workspace file from the portable copy, where
# Windows knows no ".dxln" file type: the link made from the grid's context
# menu starts dexlane.exe with the quoted path of the file, under the program's
# icon, and opening the link (as a double click on the desktop does) plays it.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
prepare_program_folder
printf '[Settings]\r\nViewCategory=Classic\r\nViewType=Advanced\r\n' >"$PROGRAM_DIR/SETTINGS.INI"
notepad_workspace "Daily notes" 760 560 400 300
start_notepad
start_dexlane
main="$(wait_shown_main_window 30)" || fail "no main window"

click_at() { xdotool mousemove $1 $2 && sleep 0.2 && xdotool click ${3:-1}; }
grid="$(probe children "$main" | awk -F'\t' '$2 == "SysListView32" {print $1; exit}')"
[[ -n "$grid" ]] || fail "no grid: $(probe children "$main")"
read -r left top right bottom < <(probe cell "$grid" 0 0)
cell="$(((left + right) / 2)) $(((top + bottom) / 2))"

# --- The shortcut, from the grid's context menu ---
click_at $cell
click_at $cell 3
menu="$(wait_for_window --class "#32768" --visible --timeout 5000)" || fail "no context menu"
read -r left top right bottom < <(probe rect "$menu")
click_at $((left + 30)) $((bottom - 10))  # "Create Shortcut on Desktop", the last item
for _ in $(seq 50); do
    link="$(driver read_shortcut "Shortcut to Daily notes.dxln.lnk")" && break
    sleep 0.2
done
grep -q $'^target\t' <<<"$link" || fail "no readable shortcut on the desktop: $link"
field() { awk -F'\t' -v f="$1" '$1 == f {print $2}' <<<"$link"; }
program="$(win_path "$DEXLANE_PROGRAM")"
[[ "$(field target)" == "$program" ]] || fail "the shortcut does not start dexlane.exe: $link"
[[ "$(field arguments)" == "\"$(win_path "$MACROS")\\Daily notes.dxln\"" ]] ||
    fail "the shortcut does not pass the quoted workspace file: $link"
[[ "$(field icon)" == "$program,0" ]] || fail "the shortcut does not show the program's icon: $link"
[[ "$(field folder)" == "$(win_path "$MACROS")\\" ]] || fail "the shortcut's working folder: $link"
link_path="$(field link)"

# --- Dexlane ends with the tray menu's "&Exit", the last item ---
tray_click 3
menu="$(wait_for_window --class "#32768" --visible --timeout 10000)" || fail "no tray menu"
read -r left top right bottom < <(probe rect "$menu")
click_at $((left + 30)) $((bottom - 10))
wait_for_exit "$DEXLANE_PID" 15 || fail "dexlane.exe still runs after the tray menu's Exit"

# --- Opening the link plays the file, with no file type registered ---
reg_out="$(wine reg query 'HKCR\.dxln' 2>&1 | tr -d '\r' || true)"
grep -q "Dexlane" <<<"$reg_out" && fail "the prefix knows the .dxln file type: $reg_out"
: >"$PROGRAM_DIR/dxlnlog.txt"
start_wine start "$link_path"
status="$(wait_for_status_text "successfully" 30)" || fail "opening the shortcut played nothing"
screenshot "$E2E_WORK/played-by-shortcut.xwd"
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hi" ]] || fail "Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
[[ "$(probe rect "$NOTEPAD_WINDOW")" == "760 560 1160 860" ]] || fail "Notepad is at $(probe rect "$NOTEPAD_WINDOW")"
run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -qx 'Daily notes.dxln,.*,Complete' ||
    fail "the run log reads: $(cat "$PROGRAM_DIR/dxlnlog.txt")"
rm -f "$(winepath -u "$link_path" 2>/dev/null)"
pass
