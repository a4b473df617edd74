#!/usr/bin/env bash
# A second copy of Dexlane in the same program folder (another file name, so
# that neither ends the other) is asked to record while the first records: it
# says "Another Dexlane is recording" and records nothing, and the first
# one's recording is saved whole.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

visible_count() { probe list | awk -F'\t' -v caption="$1" '$3 == 1 && $7 == caption' | wc -l; }

start_notepad
edit="$(notepad_edit "$NOTEPAD_WINDOW")"
start_recording_program
click_new
stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"
click_control "$edit"
sleep 0.3
xdotool type --delay 50 "first"

cp "$DEXLANE_PROGRAM" "$PROGRAM_DIR/dexlane copy.exe"
DEXLANE_PROGRAM="$PROGRAM_DIR/dexlane copy.exe" start_dexlane
MAIN_WINDOW="$(wait_for_window --caption Dexlane --visible --timeout 20000)" || fail "the copy shows no main window"
click_new
refusal=""
for _ in $(seq 100); do
    for window in $(probe list | awk -F'\t' '$3 == 1 && $7 == "Dexlane Error" {print $1}'); do
        probe children "$window" | grep -q "Another Dexlane is recording" && refusal=$window
    done
    [[ -n "$refusal" ]] && break
    sleep 0.2
done
[[ -n "$refusal" ]] || fail "the copy did not say that another Dexlane is recording"
screenshot "$E2E_WORK/another-copy-records.xwd"
[[ "$(visible_count "Recording...")" == 1 ]] || fail "the copy shows a stop window of its own"
click_control "$(button_of "$refusal" OK)"
probe wait-closed "$refusal" --timeout 10000 >/dev/null || fail "the message did not close at its OK button"

save_dialog="$(click_stop "$stop_window")"
save_as "$save_dialog" first
presses="$(dxln dump "$PROGRAM_DIR/My Macros/first.dxln" | python3 -c '
import json, sys
print("".join(chr(e["keyCode"]) for e in json.load(sys.stdin)["events"] if e["kind"] == "key" and e["keyUp"] == 0))')"
[[ "$presses" == FIRST ]] || fail "the first copy saved the key presses '$presses'"
pass "the copy refused, the recording kept its keys"
