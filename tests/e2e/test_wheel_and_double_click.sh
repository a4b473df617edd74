#!/usr/bin/env bash
# The input users make all the time, recorded through dexlane.exe's own windows
# into Wine's Notepad and played back into a fresh Notepad with the same text:
# a double click on a word and a letter typed over it, then five notches of
# the wheel, a click in the scrolled text and a letter. The playback leaves
# the same text as the recording did: the word selection held (no move
# between the clicks), and the letter after the scroll landed in the same
# line (the wheel was played).
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

text_file="$E2E_WORK/words.txt"
{
    printf 'beta beta beta beta beta beta beta beta\r\n'
    for i in $(seq 2 200); do printf 'line %d\r\n' "$i"; done
} >"$text_file"
open_text() {
    start_notepad "$(win_path "$text_file")"
    edit="$(notepad_edit "$NOTEPAD_WINDOW")"
    read -r e_left e_top e_right e_bottom < <(probe rect "$edit")
}

open_text
start_recording_program
click_new
stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"
word_x=$((e_left + 100)) word_y=$((e_top + 8))
xdotool mousemove "$word_x" "$word_y" click --repeat 2 --delay 80 1
sleep 0.5
xdotool type --delay 100 "X"
mid_x=$(((e_left + e_right) / 2)) mid_y=$(((e_top + e_bottom) / 2))
xdotool mousemove "$mid_x" "$mid_y"
for _ in 1 2 3 4 5; do xdotool click 5; sleep 0.1; done
sleep 0.5
xdotool click 1
sleep 0.3
xdotool type --delay 100 "Y"
sleep 0.5
recorded="$(probe text "$edit")"
[[ "$recorded" == *X* && "$recorded" == *Y* ]] || fail "Notepad did not take the recording's input: '${recorded:0:80}'"
[[ "$(head -c 60 <<<"$recorded")" != "beta beta beta beta beta beta beta beta"* ]] ||
    fail "the double click selected nothing"

dialog="$(click_stop "$stop_window")"
save_as "$dialog" "wheel and words"
workspace="$PROGRAM_DIR/My Macros/wheel and words.dxln"
[[ -f "$workspace" ]] || fail "no workspace file: $(ls "$PROGRAM_DIR/My Macros")"
dxln dump "$workspace" >"$E2E_WORK/saved.json" || fail "dxln cannot read the saved file"
python3 - "$E2E_WORK/saved.json" <<'PY' || fail "the saved recording is not as expected (see above)"
import json, sys
events = json.load(open(sys.argv[1]))["events"]
wheels = [e for e in events if e["kind"] == "wheel"]
if [e["amount"] for e in wheels] != [-120] * 5 or any(e["window"] != 1 for e in wheels):
    print("  wheel events %r" % wheels)
    sys.exit(1)
PY
wait_for_window --caption Dexlane --visible --timeout 10000 >/dev/null || fail "the main window did not come back"

kill "$NOTEPAD_PID" 2>/dev/null || true
probe wait-closed "$NOTEPAD_WINDOW" --timeout 10000 >/dev/null || fail "Notepad did not end"
open_text
start_dexlane "$(win_path "$workspace")"
for _ in $(seq 300); do [[ "$(probe text "$edit")" == *Y* ]] && break; sleep 0.1; done
sleep 0.5
played="$(probe text "$edit")"
screenshot "$E2E_WORK/played.xwd"
[[ "$played" == "$recorded" ]] ||
    fail "the playback left other text: $(diff <(tr -d '\r' <<<"$recorded") <(tr -d '\r' <<<"$played") | head -6 | tr '\n' '|')"
pass "the word and the scrolled line as recorded"
