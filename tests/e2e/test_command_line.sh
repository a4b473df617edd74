#!/usr/bin/env bash
# dexlane.exe "...\My Macros\x.dxln" plays that file at start-up: the text
# arrives in Notepad, the window gets its recorded place, the success text
# shows and goes about four seconds later, the run log says "Complete", and
# the main windows end hidden while Dexlane stays in the tray. There, a real
# double click on its icon in Wine's system tray brings the main window back,
# and the icon's menu ends the program with "&Exit", which writes the settings.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
prepare_program_folder
start_notepad
notepad_workspace "Daily notes" 120 90 500 360
start_dexlane "$(win_path "$MACROS/Daily notes.dxln")"

status="$(wait_for_status_text "successfully" 30)" || fail "no success text after the playback"
shown_at=$SECONDS
screenshot "$E2E_WORK/success.xwd"
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hi" ]] || fail "Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
[[ "$(probe rect "$NOTEPAD_WINDOW")" == "120 90 620 450" ]] ||
    fail "Notepad is at $(probe rect "$NOTEPAD_WINDOW"), not 120 90 620 450"
run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -qx 'Daily notes.dxln,.*,Complete' ||
    fail "the run log reads: $(cat "$PROGRAM_DIR/dxlnlog.txt")"

probe wait-closed "$status" --timeout 10000 >/dev/null || fail "the success text stayed"
gone_after=$((SECONDS - shown_at))
((gone_after >= 2 && gone_after <= 7)) || fail "the success text went after $gone_after s, not about 4 s"

[[ -z "$(shown_main_windows)" ]] || fail "a main window is shown after the command-line playback"
kill -0 "$DEXLANE_PID" 2>/dev/null || fail "dexlane.exe ended after the command-line playback"

# The shell announces a new taskbar: the icon stays (or comes back) all the same.
probe taskbar-created
sleep 1

# The icon in Wine's system tray: a double click shows the main window again.
tray_click --repeat 2
main="$(wait_shown_main_window 10)" || fail "a double click on the tray icon showed no main window"
screenshot "$E2E_WORK/restored.xwd"

# The icon's menu comes to the front (so that a click elsewhere closes it); its
# last item, at its bottom, is "&Exit".
rm -f "$PROGRAM_DIR/SETTINGS.INI"
sleep 1  # apart from the double click
tray_click 3
menu="$(wait_for_window --class "#32768" --visible --timeout 10000)" || fail "no tray menu"
screenshot "$E2E_WORK/tray-menu.xwd"
[[ "$(probe foreground)" == "$menu" ]] || fail "the tray menu is not in front: $(probe foreground)"
read -r left top right bottom < <(probe rect "$menu")
xdotool mousemove $((left + 30)) $((bottom - 10))
sleep 0.3
xdotool click 1
wait_for_exit "$DEXLANE_PID" 15 || fail "dexlane.exe still runs after the tray menu's Exit"
[[ -f "$PROGRAM_DIR/SETTINGS.INI" ]] || fail "the Exit wrote no SETTINGS.INI"
# Wine hides its tray window when it holds no icon any more.
for _ in $(seq 50); do
    probe find --caption "Wine System Tray" --visible >/dev/null 2>&1 || break
    sleep 0.1
done
probe find --caption "Wine System Tray" --visible >/dev/null 2>&1 && fail "the tray icon outlived the Exit"
pass
