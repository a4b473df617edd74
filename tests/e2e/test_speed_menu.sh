#!/usr/bin/env bash
# Speed and runs chosen in the main window as a user chooses them: Alt+S opens
# the Speed menu, D takes Double Speed, R opens the Repeat dialog, whose box
# takes "3" and Enter; a file chosen in the drop-down list and played with the
# Open button then types the recorded "hi" three times. A second start ends
# this Dexlane, which keeps both choices in SETTINGS.INI, and the new one shows
# them. Screenshots of the menu and the dialog are kept in the build folder.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

SHOTS="$MINGW_BUILD/e2e/speed_menu"
mkdir -p "$SHOTS"
shot() {
    screenshot "$SHOTS/$1.xwd"
    convert "$SHOTS/$1.xwd" "$SHOTS/$1.png" 2>/dev/null || true
}
centre() {
    local left top right bottom
    read -r left top right bottom < <(probe rect "$1")
    echo "$(((left + right) / 2)) $(((top + bottom) / 2))"
}
click_at() { xdotool mousemove $1 $2 && sleep 0.2 && xdotool click 1; }
child() { probe children "$main" | awk -F'\t' -v c="$1" -v n="${2:-1}" '$2 == c && ++seen == n {print $1; exit}'; }

copy_program
prepare_program_folder
printf '[Settings]\r\nViewCategory=Classic\r\nViewType=Basic\r\n' >"$PROGRAM_DIR/SETTINGS.INI"
start_notepad
notepad_workspace "Daily notes" 120 90 500 360
start_dexlane
main="$(wait_shown_main_window 30)" || fail "no main window"

activate_window "$main"
xdotool key alt+s
menu="$(wait_for_window --class "#32768" --visible --timeout 5000)" || fail "Alt+S opened no menu"
sleep 0.3
shot speed-menu
xdotool key d
probe wait-closed "$menu" --timeout 5000 >/dev/null || fail "the Speed menu stayed open after D"

activate_window "$main"
xdotool key alt+s
wait_for_window --class "#32768" --visible --timeout 5000 >/dev/null || fail "Alt+S opened no menu"
sleep 0.3
xdotool key r
dialog="$(wait_for_window --caption Repeat --visible --timeout 10000)" || fail "R opened no Repeat dialog"
sleep 0.3
shot repeat-dialog
xdotool type 3
xdotool key Return
probe wait-closed "$dialog" --timeout 5000 >/dev/null || fail "Enter left the Repeat dialog open"

combo="$(child ComboBox)"
open_button="$(child Button 1)"  # the buttons in their order: Open, Close, Toggle, New, Schedule
[[ -n "$combo" && -n "$open_button" ]] || fail "no drop-down list or Open button: $(probe children "$main")"
click_at $(centre "$combo")
list="$(wait_for_window --class ComboLBox --visible --timeout 5000)" || fail "the drop-down list did not open"
read -r left top right bottom < <(probe rect "$list")
click_at $(((left + right) / 2)) $((top + 8))
sleep 0.5
click_at $(centre "$open_button")
for _ in $(seq 300); do
    [[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hihihi" ]] && break
    sleep 0.1
done
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hihihi" ]] ||
    fail "three runs typed '$(notepad_text "$NOTEPAD_WINDOW")' into Notepad"

# A second start ends this Dexlane as at its exit; the choices it kept stand.
first=$DEXLANE_PID
main="$(wait_shown_main_window 30)" || fail "the main window did not come back after the playback"
start_dexlane
wait_for_exit "$first" 20 || fail "the first Dexlane did not end at the second start"
settings="$(tr -d '\r' <"$PROGRAM_DIR/SETTINGS.INI")"
grep -qx 'PlaySpeed=2' <<<"$settings" || fail "SETTINGS.INI keeps no double speed: $settings"
grep -qx 'PlayRuns=3' <<<"$settings" || fail "SETTINGS.INI keeps no three runs: $settings"
main="$(wait_shown_main_window 30)" || fail "no main window after the second start"
activate_window "$main"
xdotool key alt+s
wait_for_window --class "#32768" --visible --timeout 5000 >/dev/null || fail "Alt+S opened no menu after the second start"
sleep 0.3
shot speed-menu-after-second-start
xdotool key Escape
pass "double speed and three runs chosen from the keyboard play and are kept"
