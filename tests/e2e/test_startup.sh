#!/usr/bin/env bash
# dexlane.exe starts under Wine and shows its Classic main window, captioned
# "Dexlane", at its designed place in the Basic size with its controls; each
# way of closing that window (close message, Alt+F4, File > Exit) hides it and
# leaves the program running in the tray.
source "$(dirname "$0")/lib/harness.sh"

copy_program

# Starts dexlane.exe and checks its main window; sets WINDOW.
start_and_check_window() {
    start_dexlane
    # The first start creates "My Macros" and the run log, each with a notice.
    local notice count=0
    [[ -d "$E2E_WORK/program/My Macros" ]] || count=2
    for ((; count > 0; count--)); do
        notice="$(wait_for_window --caption "Dexlane Error" --visible --timeout 20000)" ||
            fail "no notice on the first start"
        probe close "$notice"
        probe wait-closed "$notice" --timeout 5000 || fail "the notice did not close"
    done
    WINDOW="$(wait_for_window --caption Dexlane --visible --timeout 20000)" ||
        fail "no visible window captioned \"Dexlane\""

    local shown
    shown="$(probe list | awk -F'\t' '$3 == 1 && $7 == "Dexlane"' | wc -l)"
    ((shown == 1)) || fail "$shown visible windows captioned \"Dexlane\", expected one"

    # At (4065, 4245) twips, at Wine's 96 dots per inch (15 twips per pixel); without
    # SETTINGS.INI it starts Basic: a client area of 7080 x (2790 - 1995) twips.
    local left top right bottom
    read -r left top right bottom < <(probe rect "$WINDOW")
    ((left == 271 && top == 283)) || fail "window is at ($left, $top), expected (271, 283)"
    read -r left top right bottom < <(probe client "$WINDOW")
    ((right - left == 472 && bottom - top == 53)) ||
        fail "client area is $((right - left)) x $((bottom - top)), expected 472 x 53"

    local children
    children="$(probe children "$WINDOW")"
    grep -q $'\tComboBox\t' <<<"$children" || fail "no drop-down list in the main window: $children"
    # The Close button starts disabled: nothing has been played yet.
    awk -F'\t' '$2 == "Button" && $5 == 0 {found = 1} END {exit !found}' <<<"$children" ||
        fail "no disabled button in the main window: $children"
}

# The disabled Close button still explains itself when the pointer rests on it.
check_close_button_tip() {
    local button left top right bottom
    button="$(probe children "$WINDOW" | awk -F'\t' '$2 == "Button" && $5 == 0 {print $1; exit}')"
    read -r left top right bottom < <(probe rect "$button")
    xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2))
    sleep 0.2
    xdotool mousemove $(((left + right) / 2 + 2)) $(((top + bottom) / 2 + 1))
    local tries
    for tries in $(seq 30); do
        probe list | awk -F'\t' '$3 == 1 && $6 == "tooltips_class32" {found = 1} END {exit !found}' && return
        sleep 0.1
    done
    fail "no tool tip over the disabled Close button"
}

# The ways a user closes the main window, each from a fresh start (the first
# also looks at the tool tip).
close_by_message() {
    check_close_button_tip
    probe close "$WINDOW"
}
close_by_alt_f4() {
    activate_window "$WINDOW"
    xdotool key alt+F4
}
close_by_file_exit() {
    activate_window "$WINDOW"
    xdotool key alt+f
    sleep 0.5
    xdotool key Up Return  # Exit is the File menu's last command
}

# Closing only hides the window: Dexlane lives on in the tray, and the settings
# are written. The next start ends the Dexlane left running.
for close in close_by_message close_by_alt_f4 close_by_file_exit; do
    previous_pid=${DEXLANE_PID:-}
    rm -f "$E2E_WORK/program/SETTINGS.INI"
    harness_log "$close"
    start_and_check_window
    if [[ -n "$previous_pid" ]]; then
        wait_for_exit "$previous_pid" 15 || fail "$close: the Dexlane started before still runs"
    fi
    "$close"
    probe wait-closed "$WINDOW" --timeout 1 >/dev/null 2>&1 && fail "$close: the window was destroyed"
    for _ in $(seq 50); do
        probe list | awk -F'\t' -v h="$WINDOW" '$1 == h && $3 == 0 {found = 1} END {exit !found}' && break
        sleep 0.1
    done
    probe list | awk -F'\t' -v h="$WINDOW" '$1 == h && $3 == 0 {found = 1} END {exit !found}' ||
        fail "$close: the window is still shown"
    kill -0 "$DEXLANE_PID" 2>/dev/null || fail "$close: dexlane.exe ended; it should stay in the tray"
    [[ -f "$E2E_WORK/program/SETTINGS.INI" ]] || fail "$close: SETTINGS.INI was not written"
done
pass
