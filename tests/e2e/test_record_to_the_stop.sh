#!/usr/bin/env bash
# A recording keeps everything up to the stop button, and lies on disk as it
# grows. Typed text reaches the temporary file within a second, while the
# recording still runs; then 3000 letters typed 1 ms apart and, as soon as
# they have reached Notepad, a real click on the stop button: the saved file,
# read by dxln, holds every one of them, in order, and nothing of the click on
# the stop button.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

start_notepad
edit="$(notepad_edit "$NOTEPAD_WINDOW")"
start_recording_program
temp_file="$(winepath -u "$(wine cmd /c echo %TEMP% | tr -d '\r')" 2>/dev/null)/TempZAD.tuvo"

click_new
stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"
stop_button="$(probe children "$stop_window" | awk -F'\t' '$2 == "Button" {print $1; exit}')"
click_control "$edit"
sleep 0.3
xdotool type --delay 50 "hello"
sleep 1.5
# Ten key records of 26 bytes and the click's two mouse records of 34 at least.
size=$(stat -c %s "$temp_file" 2>/dev/null || echo missing)
[[ "$size" != missing ]] && ((size >= 10 * 26 + 2 * 34)) ||
    fail "the temporary file holds $size bytes 1.5 s after the typing, not the recording so far"

letters="$(python3 -c 'import string; print((string.ascii_lowercase * 200)[:3000])')"
read -r b_left b_top b_right b_bottom < <(probe rect "$stop_button")
xdotool type --delay 1 "$letters"
# Wine's Notepad takes the keys from the display at its own pace and only then
# hands them to the hooks: the click comes as soon as the last one is there.
for _ in $(seq 600); do (($(probe text "$edit" | wc -c) >= 3005)) && break; sleep 0.1; done
xdotool mousemove $(((b_left + b_right) / 2)) $((b_top + 4)) click 1
dialog="$(wait_for_window --caption Save --visible --timeout 60000)" || fail "no save dialog after the stop button"
save_as "$dialog" "to the stop"
workspace="$PROGRAM_DIR/My Macros/to the stop.dxln"
[[ -f "$workspace" ]] || fail "no workspace file: $(ls "$PROGRAM_DIR/My Macros")"

dxln dump "$workspace" >"$E2E_WORK/saved.json" || fail "dxln cannot read the saved file"
python3 - "$E2E_WORK/saved.json" "hello$letters" <<'PY' || fail "the saved recording lost keys (see above)"
import json, sys

doc = json.load(open(sys.argv[1]))
typed = sys.argv[2].upper()
events = doc["events"]
downs = "".join(chr(e["keyCode"]) for e in events if e["kind"] == "key" and e["keyUp"] == 0)
ups = sum(1 for e in events if e["kind"] == "key" and e["keyUp"] == 1)
clicks = [e for e in events if e["kind"] == "mouse" and e["window"] != -10 and e["left"] != 0]
problems = []
if downs != typed:
    at = next((i for i, (a, b) in enumerate(zip(downs, typed)) if a != b), min(len(downs), len(typed)))
    problems.append("%d of %d key presses kept; they part at %d" % (len(downs), len(typed), at))
if ups != len(typed):
    problems.append("%d key releases, not %d" % (ups, len(typed)))
if len(clicks) != 2:
    problems.append("button events %r: only the click into Notepad belongs here" % clicks)
for p in problems:
    print("  " + p)
sys.exit(1 if problems else 0)
PY
pass "3005 of 3005 key presses in $(wc -c <"$workspace") bytes"
