#!/usr/bin/env bash
# The main windows from the keyboard, with real keys: Alt and the underlined
# letter open File, View and Help in both looks, Ctrl+O opens the chosen file
# (with none chosen it says so) and Ctrl+N starts a recording. A screenshot of
# each window's open File menu is kept in the build folder.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

SHOTS="$MINGW_BUILD/e2e/keyboard_access"
mkdir -p "$SHOTS"

# open_menu KEYS WHAT: the keys open a menu of the active window; prints its handle.
open_menu() {
    xdotool key "$1"
    wait_for_window --class "#32768" --visible --timeout 5000 || fail "$1 opened no menu ($2)"
}

# close_menu MENU: Esc twice leaves the menu and the menu bar.
close_menu() {
    xdotool key Escape
    sleep 0.2
    xdotool key Escape
    probe wait-closed "$1" --timeout 5000 >/dev/null || fail "the menu stayed open"
}

shot() {
    screenshot "$SHOTS/$1.xwd"
    convert "$SHOTS/$1.xwd" "$SHOTS/$1.png" 2>/dev/null || true
}

# --- The Aqua window: File and Help open with their letters, Ctrl+O without a file says so.
start_recording_program Funky
activate_window "$MAIN_WINDOW"
menu="$(open_menu alt+f "File of the Aqua window")"
sleep 0.3
shot aqua-file-menu
close_menu "$menu"
menu="$(open_menu alt+h "Help of the Aqua window")"
close_menu "$menu"
activate_window "$MAIN_WINDOW"
xdotool key ctrl+o
box="$(wait_for_window --caption "Dexlane Error" --class "#32770" --visible --timeout 10000)" ||
    fail "Ctrl+O without a chosen file showed no message"
text="$(probe children "$box" | awk -F'\t' '$2 == "Static" && $3 != "" {print $3}')"
[[ "$text" == "Please Select a Workspace File to Open from drop down box" ]] || fail "Ctrl+O said: $text"
xdotool key Return
probe wait-closed "$box" --timeout 5000 >/dev/null || fail "the message stayed"

# --- View with its letter: Down to "Classic" and Enter switch the look.
activate_window "$MAIN_WINDOW"
open_menu alt+v "View of the Aqua window" >/dev/null
sleep 0.3
xdotool key Down
sleep 0.2
xdotool key Return
CLASSIC="$(wait_for_window --caption Dexlane --class DexlaneForm --visible --timeout 10000)" ||
    fail "View > Classic from the keyboard showed no Classic window"

# --- The Classic window: its menus too, then Ctrl+N records.
activate_window "$CLASSIC"
menu="$(open_menu alt+f "File of the Classic window")"
sleep 0.3
shot classic-file-menu
close_menu "$menu"
for key in alt+v alt+h; do
    activate_window "$CLASSIC"
    menu="$(open_menu "$key" "$key in the Classic window")"
    close_menu "$menu"
done
activate_window "$CLASSIC"
xdotool key ctrl+n
wait_for_window --caption "Recording..." --visible --timeout 10000 >/dev/null || fail "Ctrl+N started no recording"

pass "access keys open every menu; Ctrl+O and Ctrl+N reach their commands"
