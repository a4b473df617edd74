#!/usr/bin/env bash
# A recording made on a 1920x1080 screen, played on a 1280x1024 one in the same
# Wine prefix: Wine's Notepad, recorded where the smaller screen does not reach,
# comes wholly onto the screen, and the recorded click between two letters
# lands between them again. On the screen it was recorded on it plays as it
# was recorded. Another program's topmost window over the recorded click stops
# the playback with a message naming both windows, and the run log says
# "Failed To Open".
E2E_SCREEN=1920x1080x24
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"
[[ -f "$DRIVER_record_session" ]] || fail "$DRIVER_record_session is missing"

TEXT=abcdefghij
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

copy_program
prepare_program_folder
notepad_with_text

# The user drags Notepad by its caption bar towards the bottom right of the large screen.
read -r n_left n_top _ _ < <(probe rect "$NOTEPAD_WINDOW")
xdotool mousemove $((n_left + 80)) $((n_top + 10)) mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove $((n_left + 80 + step * (1500 - n_left) / 6)) $((n_top + 10 + step * (600 - n_top) / 6))
    sleep 0.1
done
xdotool mouseup 1
sleep 0.5
read -r n_left n_top n_right n_bottom < <(probe rect "$NOTEPAD_WINDOW")
((n_left >= 1290)) || fail "Notepad was not dragged past the smaller screen's edge: $n_left $n_top $n_right $n_bottom"

# The recording: a click between "f" and "g", then an "X" typed there.
work_win="$(win_path "$E2E_WORK")"
wine "$DRIVER_record_session" "$work_win\\rec.dxln" "$work_win\\rec.tuvo" "$work_win\\rec.ready" \
    "$work_win\\rec.stop" 60000 >"$E2E_WORK/rec.out" 2>&1 &
session=$!
HARNESS_PIDS+=("$session")
for _ in $(seq 300); do
    [[ -e "$E2E_WORK/rec.ready" ]] && break
    sleep 0.1
done
[[ -e "$E2E_WORK/rec.ready" ]] || fail "the recording did not start: $(cat "$E2E_WORK/rec.out")"
read -r g_x g_y < <(probe char-pos "$EDIT" 6)
xdotool mousemove "$g_x" $((g_y + 6))
sleep 0.3
xdotool click 1
sleep 0.3
xdotool type --delay 80 "X"
sleep 0.5
touch "$E2E_WORK/rec.stop"
wait_for_exit "$session" 20 || fail "the recording did not stop"
[[ "$(probe text "$EDIT")" == "abcdefXghij" ]] || fail "the recorded click went elsewhere: '$(probe text "$EDIT")'"
cp "$E2E_WORK/rec.dxln" "$MACROS/$NAME.dxln"
dxln dump "$MACROS/$NAME.dxln" >"$E2E_WORK/rec.json" || fail "dxln cannot read the recording"

# On the screen it was recorded on, it plays as it was recorded.
restart_display 1920x1080x24
notepad_with_text
play_file
wait_logged Complete
[[ "$(probe text "$EDIT")" == "abcdefXghij" ]] || fail "on the same screen Notepad holds '$(probe text "$EDIT")'"
[[ "$(probe rect "$NOTEPAD_WINDOW")" == "$n_left $n_top $n_right $n_bottom" ]] ||
    fail "on the same screen Notepad is at $(probe rect "$NOTEPAD_WINDOW"), not $n_left $n_top $n_right $n_bottom"

# Another day, a smaller screen.
restart_display 1280x1024x24
notepad_with_text
play_file
wait_logged Complete
screenshot "$E2E_WORK/smaller-screen.xwd"
[[ "$(probe text "$EDIT")" == "abcdefXghij" ]] || fail "on the smaller screen Notepad holds '$(probe text "$EDIT")'"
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
