#!/usr/bin/env bash
# A second start during a recording ends the running Dexlane, which keeps the
# recording as "Recovered recording <date> <time>.dxln" in "My Macros"; the
# new Dexlane says so once, with the file's name.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

start_notepad
edit="$(notepad_edit "$NOTEPAD_WINDOW")"
start_recording_program
first_pid=$DEXLANE_PID
click_new
wait_for_window --caption "Recording..." --visible --timeout 10000 >/dev/null || fail "no stop window"
click_control "$edit"
sleep 0.3
xdotool type --delay 50 "kept"
sleep 0.5

start_dexlane
wait_for_exit "$first_pid" 20 || fail "the second start did not end the recording Dexlane"
kept="$(ls "$PROGRAM_DIR/My Macros" | grep -E '^Recovered recording [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}\.[0-9]{2}\.dxln$')" ||
    fail "no recovered recording in My Macros: $(ls "$PROGRAM_DIR/My Macros")"
dxln check "$PROGRAM_DIR/My Macros/$kept" >/dev/null || fail "the recovered recording does not pass dxln check"
presses="$(dxln dump "$PROGRAM_DIR/My Macros/$kept" | python3 -c '
import json, sys
print("".join(chr(e["keyCode"]) for e in json.load(sys.stdin)["events"] if e["kind"] == "key" and e["keyUp"] == 0))')"
[[ "$presses" == KEPT ]] || fail "the recovered recording holds the key presses '$presses'"

notice=""
for _ in $(seq 100); do
    for window in $(probe list | awk -F'\t' '$3 == 1 && $7 == "Dexlane" {print $1}'); do
        probe children "$window" | grep -q "was kept as \"$kept\"" && notice=$window
    done
    [[ -n "$notice" ]] && break
    sleep 0.2
done
[[ -n "$notice" ]] || fail "the new Dexlane did not say where the recording was kept"
screenshot "$E2E_WORK/notice.xwd"
pass "$kept"
