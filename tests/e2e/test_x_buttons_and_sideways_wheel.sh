#!/usr/bin/env bash
# The back and forward buttons of the mouse and its sideways wheel, recorded
# through dexlane.exe's own windows into a window that writes down what it
# receives, and played back into a fresh one: the saved file names each by
# kind, with its button or amount, and the fresh window receives the same
# messages in the same order.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

# open_log FILE: the window that writes down its input into FILE; sets LOG_WINDOW and LOG_PID.
open_log() {
    start_wine "$E2E_BIN_DIR/input_log.exe" "$(win_path "$1")"
    LOG_PID=$STARTED_PID
    LOG_WINDOW="$(wait_for_window --caption "Input Log" --visible --timeout 20000)" || fail "no Input Log window"
}
logged() { tr -d '\r' <"$1" | tr '\n' '|'; }

open_log "$E2E_WORK/recorded.log"
start_recording_program
click_new
stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"
read -r c_left c_top c_right c_bottom < <(probe client "$LOG_WINDOW")
xdotool mousemove $(((c_left + c_right) / 2)) $(((c_top + c_bottom) / 2)) click 1
for button in 8 9 6 7; do
    sleep 0.2
    xdotool click "$button"
done
sleep 0.5
expected="left down|left up|x down 1|x up 1|x down 2|x up 2|sideways wheel -120|sideways wheel 120|"
[[ "$(logged "$E2E_WORK/recorded.log")" == "$expected" ]] ||
    fail "the window received other input while recording: $(logged "$E2E_WORK/recorded.log")"

dialog="$(click_stop "$stop_window")"
save_as "$dialog" "buttons"
workspace="$PROGRAM_DIR/My Macros/buttons.dxln"
[[ -f "$workspace" ]] || fail "no workspace file: $(ls "$PROGRAM_DIR/My Macros")"
dxln dump "$workspace" >"$E2E_WORK/saved.json" || fail "dxln cannot read the saved file"
python3 - "$E2E_WORK/saved.json" <<'PY' || fail "the saved recording is not as expected (see above)"
import json, sys
events = json.load(open(sys.argv[1]))["events"]
named = [(e["kind"], e.get("button", e.get("amount"))) for e in events if e["kind"] != "mouse" and e["window"] == 1]
expected = [("xButtonDown", 1), ("xButtonUp", 1), ("xButtonDown", 2), ("xButtonUp", 2),
            ("horizontalWheel", -120), ("horizontalWheel", 120)]
if named != expected:
    print("  the pointer events of the window: %r" % named)
    sys.exit(1)
PY
wait_for_window --caption Dexlane --visible --timeout 10000 >/dev/null || fail "the main window did not come back"

probe close "$LOG_WINDOW" >/dev/null
probe wait-closed "$LOG_WINDOW" --timeout 10000 >/dev/null || fail "the Input Log window did not close"
open_log "$E2E_WORK/played.log"
start_dexlane "$(win_path "$workspace")"
wait_for_status_text successfully 30 >/dev/null || fail "the playback did not complete"
sleep 0.3
[[ "$(logged "$E2E_WORK/played.log")" == "$expected" ]] ||
    fail "the playback gave other input: $(logged "$E2E_WORK/played.log")"
pass "each X button and sideways turn as recorded"
