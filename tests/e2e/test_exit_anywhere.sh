#!/usr/bin/env bash
# The tray's "&Exit" ends Dexlane whatever is up: here under the password
# window of a file played from the command line, and under the About box.
# The process ends, its tray icon goes, and the settings are written as at
# any exit. The end of the Windows session ends it the same way.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

# exit_from_tray: right click on the icon, then the menu's last item, "&Exit".
exit_from_tray() {
    local menu left top right bottom
    tray_click 3
    menu="$(wait_for_window --class "#32768" --visible --timeout 10000)" || fail "no tray menu"
    read -r left top right bottom < <(probe rect "$menu")
    sleep 0.3
    xdotool mousemove $((left + 30)) $((bottom - 10))
    sleep 0.3
    xdotool click 1
}

# expect_ended WHAT: Dexlane is gone, with its settings written.
expect_ended() {
    wait_for_exit "$DEXLANE_PID" 15 || fail "dexlane.exe still runs after Exit under $1"
    [[ -f "$PROGRAM_DIR/SETTINGS.INI" ]] || fail "Exit under $1 wrote no SETTINGS.INI"
    [[ -z "$(probe list | awk -F'\t' '$6 == "DexlaneTrayWindow"')" ]] || fail "a Dexlane window outlived Exit under $1"
}

copy_program
prepare_program_folder
cat >"$E2E_WORK/locked.json" <<JSON
{"version": 3, "password": {"length": 2, "scrambled": [195, 197]},
 "windows": [{"counter": 1, "caption": "Untitled - Notepad", "class": "Notepad", "left": 120, "top": 90,
              "height": 360, "width": 500, "created": false, "captionAdded": false}],
 "lockKeys": null,
 "events": [{"kind": "key", "window": 1, "keyCode": 72, "keyUp": 0, "extra": 0, "delta": 200},
            {"kind": "key", "window": 1, "keyCode": 72, "keyUp": 1, "extra": 0, "delta": 0}]}
JSON
dxln build "$E2E_WORK/locked.json" "$MACROS/locked.dxln" || fail "dxln cannot build the file"

start_dexlane "$(win_path "$MACROS/locked.dxln")"
# The password window: the shown "Dexlane" window with a text box.
password=""
for _ in $(seq 200); do
    for window in $(probe list | awk -F'\t' '$3 == 1 && $6 == "DexlaneForm" && $7 == "Dexlane" {print $1}'); do
        [[ -n "$(probe children "$window" | awk -F'\t' '$2 == "Edit"')" ]] && password=$window
    done
    [[ -n "$password" ]] && break
    sleep 0.1
done
[[ -n "$password" ]] || fail "no password window"
screenshot "$E2E_WORK/password.xwd"
exit_from_tray
expect_ended "the password window"

rm -f "$PROGRAM_DIR/SETTINGS.INI"
start_dexlane
main="$(wait_shown_main_window 20)" || fail "no main window"
tray_click 3
menu="$(wait_for_window --class "#32768" --visible --timeout 10000)" || fail "no tray menu"
read -r left top right bottom < <(probe rect "$menu")
sleep 0.3
xdotool mousemove $((left + 30)) $((top + (bottom - top) * 68 / 100))
sleep 0.3
xdotool click 1
for _ in $(seq 100); do
    about="$(probe list | awk -F'\t' -v main="$main" '$3 == 1 && $6 == "DexlaneForm" && $7 == "Dexlane" && $1 != main {print $1; exit}')"
    [[ -n "$about" ]] && break
    sleep 0.1
done
[[ -n "$about" ]] || fail "no About box"
exit_from_tray
expect_ended "the About box"

rm -f "$PROGRAM_DIR/SETTINGS.INI"
start_dexlane
wait_shown_main_window 20 >/dev/null || fail "no main window"
wineboot --end-session >/dev/null 2>&1 || true
expect_ended "the end of the session"
pass
