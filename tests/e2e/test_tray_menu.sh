#!/usr/bin/env bash
# The tray menu works whatever Dexlane is doing. During a recording, with
# both main windows hidden, a right click on the icon opens the menu and Esc
# closes it; the keys typed afterwards reach Notepad; an item chosen from the
# menu runs (About, whose box closes with Enter); and the stop button still
# stops the recording and saves it.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

# open_tray_menu: right click on the icon; prints the menu's window.
open_tray_menu() {
    tray_click 3
    wait_for_window --class "#32768" --visible --timeout 10000 || fail "no tray menu"
}

# Notepad away from the tray window in the top-left corner, so that the
# clicks on the icon do not land on Notepad once it is in front.
for value in iWindowPosX:300 iWindowPosY:200 iWindowPosDX:600 iWindowPosDY:400; do
    wine reg add 'HKCU\Software\Microsoft\Notepad' /v "${value%%:*}" /t REG_DWORD /d "${value#*:}" /f >/dev/null 2>&1
done
start_notepad
edit="$(notepad_edit "$NOTEPAD_WINDOW")"
start_recording_program
click_new
stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"

menu="$(open_tray_menu)"
screenshot "$E2E_WORK/menu-recording.xwd"
sleep 0.5
xdotool key Escape
probe wait-closed "$menu" --timeout 5000 >/dev/null || fail "Esc left the tray menu open during the recording"
click_control "$edit"
sleep 0.3
xdotool type --delay 80 "ok"
sleep 0.5
[[ "$(probe text "$edit")" == "ok" ]] || fail "the keys after the tray menu did not reach Notepad: '$(probe text "$edit")'"

# "About", the eighth of the menu's eleven lines: the item under the third separator's line.
menu="$(open_tray_menu)"
read -r left top right bottom < <(probe rect "$menu")
sleep 0.5
xdotool mousemove $((left + 30)) $((top + (bottom - top) * 68 / 100))
sleep 0.3
xdotool click 1
probe wait-closed "$menu" --timeout 5000 >/dev/null || fail "a click on About left the tray menu open"
# The main windows are hidden during the recording: the visible "Dexlane" is the About box.
about="$(wait_for_window --class DexlaneForm --caption Dexlane --visible --timeout 10000)" || fail "no About box: $(probe list | awk -F'\t' '$3 == 1')"
activate_window "$about"
xdotool key Return
probe wait-closed "$about" --timeout 5000 >/dev/null || fail "the About box did not close"

dialog="$(click_stop "$stop_window")"
save_as "$dialog" "after the menu"
[[ -f "$PROGRAM_DIR/My Macros/after the menu.dxln" ]] || fail "the recording was not saved"
dxln check "$PROGRAM_DIR/My Macros/after the menu.dxln" >/dev/null || fail "the saved recording is damaged"
pass
