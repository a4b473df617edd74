#!/usr/bin/env bash
# A recording made through dexlane.exe's record and stop buttons and its save
# dialog on a 1920x1080 screen, played on a 1280x1024 one in the same Wine
# prefix: Wine's Notepad, recorded where the smaller screen does not reach,
# comes wholly onto the screen; the recorded click between two letters lands
# between them again, and the clicks on its Edit menu open the menu for the
# commands chosen in it (select all, copy, paste). On the screen it was
# recorded on it plays as it was recorded. Another program's topmost window over the recorded click stops
# the playback with a message naming both windows, and the run log says
# "Failed To Open".
E2E_SCREEN=1920x1080x24
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

TEXT=abcdefghij
PLAYED=abcdefXghijabcdefXghij
NAME="Other screen"

# notepad_with_text: a fresh Notepad holding $TEXT, typed by the user; sets EDIT.
notepad_with_text() {
    start_notepad
    EDIT="$(probe children "$NOTEPAD_WINDOW" | awk -F'\t' '$2 == "Edit" {print $1; exit}')"
    [[ -n "$EDIT" ]] || fail "Notepad has no Edit child"
    local left top right bottom
    read -r left top right bottom < <(probe rect "$EDIT")
    xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
    sleep 0.3
    xdotool type --delay 30 "$TEXT"
    sleep 0.3
    [[ "$(probe text "$EDIT")" == "$TEXT" ]] || fail "Notepad holds '$(probe text "$EDIT")', not $TEXT"
}

# play_file: plays the recording from the command line, as a desktop shortcut does.
play_file() {
    : >"$PROGRAM_DIR/dxlnlog.txt"
    start_dexlane "$(win_path "$MACROS/$NAME.dxln")"
}

# wait_logged OUTCOME: waits until the run log holds the file's line with OUTCOME.
wait_logged() {
    for _ in $(seq 300); do
        run_log_lines "$PROGRAM_DIR/dxlnlog.txt" 2>/dev/null | grep -qx "$NAME.dxln,.*,$1" && return 0
        sleep 0.1
    done
    fail "the run log does not say $1: $(cat "$PROGRAM_DIR/dxlnlog.txt")"
}

# edit_menu KEY: a click on Notepad's Edit menu, the second of its menu bar
# just above the client area, then the menu's access key.
edit_menu() {
    local left top
    read -r left top _ _ < <(probe client "$NOTEPAD_WINDOW")
    xdotool mousemove $((left + 42)) $((top - 10))
    sleep 0.2
    xdotool click 1
    wait_for_window --class "#32768" --visible --timeout 5000 >/dev/null || fail "the Edit menu did not open"
    sleep 0.3
    xdotool key "$1"
    sleep 0.5
}

notepad_with_text

# The user drags Notepad by its caption bar to the right of the large screen,
# clear of the stop window in the bottom right corner.
read -r n_left n_top _ _ < <(probe rect "$NOTEPAD_WINDOW")
xdotool mousemove $((n_left + 80)) $((n_top + 10)) mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove $((n_left + 80 + step * (1500 - n_left) / 6)) $((n_top + 10 + step * (100 - n_top) / 6))
    sleep 0.1
done
xdotool mouseup 1
sleep 0.5
read -r n_left n_top n_right n_bottom < <(probe rect "$NOTEPAD_WINDOW")
((n_left >= 1290)) || fail "Notepad was not dragged past the smaller screen's edge: $n_left $n_top $n_right $n_bottom"

# The recording, through the record button: a click between "f" and "g", an
# "X" typed there, then Select All and Copy from the Edit menu, Ctrl+End and
# Paste; then the stop button and the save dialog.
start_recording_program
click_new
stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"
read -r g_x g_y < <(probe char-pos "$EDIT" 6)
xdotool mousemove "$g_x" $((g_y + 6))
sleep 0.3
xdotool click 1
sleep 0.3
xdotool type --delay 80 "X"
edit_menu a
edit_menu c
xdotool key ctrl+End
sleep 0.3
edit_menu p
[[ "$(probe text "$EDIT")" == "$PLAYED" ]] || fail "the recorded input went elsewhere: '$(probe text "$EDIT")'"
save_as "$(click_stop "$stop_window")" "$NAME"
dxln dump "$MACROS/$NAME.dxln" >"$E2E_WORK/rec.json" || fail "dxln cannot read the recording"

# On the screen it was recorded on, it plays as it was recorded.
restart_display 1920x1080x24
notepad_with_text
play_file
wait_logged Complete
[[ "$(probe text "$EDIT")" == "$PLAYED" ]] || fail "on the same screen Notepad holds '$(probe text "$EDIT")'"
[[ "$(probe rect "$NOTEPAD_WINDOW")" == "$n_left $n_top $n_right $n_bottom" ]] ||
    fail "on the same screen Notepad is at $(probe rect "$NOTEPAD_WINDOW"), not $n_left $n_top $n_right $n_bottom"

# Another day, a smaller screen.
restart_display 1280x1024x24
notepad_with_text
play_file
wait_logged Complete
screenshot "$E2E_WORK/smaller-screen.xwd"
[[ "$(probe text "$EDIT")" == "$PLAYED" ]] || fail "on the smaller screen Notepad holds '$(probe text "$EDIT")'"
read -r left top right bottom < <(probe rect "$NOTEPAD_WINDOW")
((left >= 0 && top >= 0 && right <= 1280 && bottom <= 1024)) ||
    fail "Notepad is not wholly on the 1280x1024 screen: $left $top $right $bottom"

# Another program's topmost window lies over the place where Notepad goes, and so over the click.
restart_display 1280x1024x24
notepad_with_text
probe hold-window "Always On Top" $((left + 20)) $((top + 40)) $((right - left - 40)) $((bottom - top - 60)) topmost \
    >"$E2E_WORK/held.out" &
HARNESS_PIDS+=("$!")
wait_for_window --caption "Always On Top" --visible --timeout 10000 >/dev/null || fail "the topmost window did not open"
play_file
message="$(wait_for_window --caption "Dexlane Error" --visible --timeout 20000)" || fail "no message about the missed click"
screenshot "$E2E_WORK/missed-click.xwd"
text="$(probe children "$message" | awk -F'\t' '$2 == "Static" {print $3}')"
[[ "$text" == *"The recorded click for the window 'Untitled - Notepad' at "*" would land in the window 'Always On Top' instead."* ]] ||
    fail "the message reads: $text"
xdotool key Return
wait_logged "Failed To Open"
[[ "$(probe text "$EDIT")" == "$TEXT" ]] || fail "input went astray: Notepad holds '$(probe text "$EDIT")'"
pass
