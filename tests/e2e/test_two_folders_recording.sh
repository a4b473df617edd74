#!/usr/bin/env bash
# Two copies of Dexlane from two program folders (the installed one and a
# portable one) record one after the other while the first one's recording
# waits in its save dialog: the second records into a temporary file of its
# own, and each saved file holds its own keys.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

# presses FILE: the letters of the key presses a workspace file holds.
presses() {
    dxln dump "$1" | python3 -c '
import json, sys
print("".join(chr(e["keyCode"]) for e in json.load(sys.stdin)["events"] if e["kind"] == "key" and e["keyUp"] == 0))'
}

# visible_window CAPTION EXCEPT: a visible window of that caption other than EXCEPT.
visible_window() {
    local window
    for _ in $(seq 100); do
        window="$(probe list | awk -F'\t' -v caption="$1" -v except="$2" \
            '$3 == 1 && $7 == caption && $1 != except {print $1; exit}')"
        [[ -n "$window" ]] && echo "$window" && return 0
        sleep 0.2
    done
    return 1
}

# record_and_stop TEXT EXCEPT_SAVE: New in MAIN_WINDOW, TEXT typed into
# Notepad, the stop button; prints the new save dialog.
record_and_stop() {
    local stop_window
    click_new
    stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"
    # The user brings Notepad up first: the other copy's main window may lie
    # over the place of the click.
    activate_window "$NOTEPAD_WINDOW"
    click_control "$edit"
    sleep 0.3
    xdotool type --delay 50 "$1"
    sleep 0.3
    click_control "$(probe children "$stop_window" | awk -F'\t' '$2 == "Button" {print $1; exit}')"
    visible_window Save "$2" || fail "no save dialog after the stop button"
}

# What earlier tests in this prefix left in TEMP would stand in for the second copy's file.
find "$WINEPREFIX/drive_c/users" -name 'TempZAD*.tuvo' -delete
start_notepad
edit="$(notepad_edit "$NOTEPAD_WINDOW")"
start_recording_program
first_dir=$PROGRAM_DIR
first_main=$MAIN_WINDOW
first_save="$(record_and_stop one none)"

second_dir="$E2E_WORK/portable"
mkdir -p "$second_dir/My Macros"
cp "$DEXLANE_PROGRAM" "$second_dir/"
: >"$second_dir/dxlnlog.txt"
cp "$first_dir/SETTINGS.INI" "$second_dir/"
DEXLANE_PROGRAM="$second_dir/dexlane.exe" start_dexlane
MAIN_WINDOW="$(visible_window Dexlane "$first_main")" || fail "the portable copy shows no main window"
second_save="$(record_and_stop two "$first_save")"
# Both copies put their save dialog at the same place: the user drags the
# second one aside by its caption.
read -r left top _ _ < <(probe rect "$second_save")
xdotool mousemove $((left + 60)) $((top + 8)) mousedown 1 sleep 0.2 mousemove $((left + 60)) $((top + 308)) \
    sleep 0.2 mouseup 1
sleep 0.5
save_as "$first_save" one
save_as "$second_save" two

[[ "$(presses "$second_dir/My Macros/two.dxln")" == TWO ]] || fail "the portable copy saved '$(presses "$second_dir/My Macros/two.dxln")'"
[[ "$(presses "$first_dir/My Macros/one.dxln")" == ONE ]] || fail "the first copy saved '$(presses "$first_dir/My Macros/one.dxln")'"
find "$WINEPREFIX/drive_c/users" -name 'TempZAD 2.tuvo' | grep -q . || fail "the portable copy did not record into TempZAD 2.tuvo"
pass "each copy saved its own keys"
