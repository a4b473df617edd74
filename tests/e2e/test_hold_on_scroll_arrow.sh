#!/usr/bin/env bash
# A button held for 2 s on the down arrow of Notepad's scroll bar, recorded
# through dexlane.exe's own windows, scrolls a fresh Notepad with the same text
# as far at playback as it did while recording: the release keeps its pause,
# so the hold lasts as long as it was held (a tap would scroll one line).
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

text_file="$E2E_WORK/lines.txt"
for i in $(seq 1 400); do printf 'line %d\r\n' "$i"; done >"$text_file"
# open_text: Notepad with the file; sets edit, and arrow_x arrow_y, the middle
# of the vertical scroll bar's down arrow (right of the client area, at its
# bottom, above the horizontal bar when there is one).
open_text() {
    local left top right bottom c_left c_top c_right c_bottom
    start_notepad "$(win_path "$text_file")"
    edit="$(notepad_edit "$NOTEPAD_WINDOW")"
    read -r left top right bottom < <(probe rect "$edit")
    read -r c_left c_top c_right c_bottom < <(probe client "$edit")
    arrow_x=$(((c_right + right) / 2)) arrow_y=$((c_bottom - 6))
}
# settled_first_line: the first visible line once it has not changed for half a second.
settled_first_line() {
    local line previous=-1
    for _ in $(seq 40); do
        line="$(probe first-line "$edit")"
        [[ "$line" == "$previous" ]] && echo "$line" && return 0
        previous=$line
        sleep 0.5
    done
    echo "$line"
}

open_text
start_recording_program
click_new
stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"
[[ "$(probe first-line "$edit")" == 0 ]] || fail "Notepad does not start at its first line"
xdotool mousemove "$arrow_x" "$arrow_y" mousedown 1
sleep 2
xdotool mouseup 1
recorded="$(settled_first_line)"
((recorded >= 10)) || fail "the 2 s hold on the arrow scrolled Notepad only to line $recorded while recording"

dialog="$(click_stop "$stop_window")"
save_as "$dialog" "hold"
workspace="$PROGRAM_DIR/My Macros/hold.dxln"
[[ -f "$workspace" ]] || fail "no workspace file: $(ls "$PROGRAM_DIR/My Macros")"
dxln dump "$workspace" >"$E2E_WORK/saved.json" || fail "dxln cannot read the saved file"
python3 - "$E2E_WORK/saved.json" <<'PY' || fail "the saved recording is not as expected (see above)"
import json, sys
events = [e for e in json.load(open(sys.argv[1]))["events"] if e["kind"] == "mouse" and e["window"] == 1]
buttons = [(e["left"], e["delta"]) for e in events]
if [b for b, _ in buttons] != [1, 2] or buttons[1][1] < 1800:
    print("  the clicks in Notepad (button, delta): %r" % buttons)
    sys.exit(1)
PY
wait_for_window --caption Dexlane --visible --timeout 10000 >/dev/null || fail "the main window did not come back"

kill "$NOTEPAD_PID" 2>/dev/null || true
probe wait-closed "$NOTEPAD_WINDOW" --timeout 10000 >/dev/null || fail "Notepad did not end"
open_text
start_dexlane "$(win_path "$workspace")"
wait_for_status_text successfully 30 >/dev/null || fail "the playback did not complete"
played="$(settled_first_line)"
screenshot "$E2E_WORK/played.xwd"
# The arrow repeats on a timer, whose ticks a busy machine delays: at a load
# of four tests side by side, a quarter of them. A hold cut short scrolls a
# line or two, one kept twice as long twice as far.
slack=$((recorded / 4 > 3 ? recorded / 4 : 3))
((played >= recorded - slack && played <= recorded + slack)) ||
    fail "the playback scrolled to line $played, the recording to line $recorded"
pass "scrolled to line $played at playback, to line $recorded while recording"
