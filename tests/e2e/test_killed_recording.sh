#!/usr/bin/env bash
# A Dexlane killed (kill -9) during a recording leaves its temporary files;
# the next start asks whether to keep the recording, and Yes keeps it as
# "Recovered recording <date> <time>.dxln" in "My Macros", with every key
# typed up to the last write-through.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

# wait_for_box TEXT: the visible window captioned "Dexlane" that shows TEXT.
wait_for_box() {
    local window
    for _ in $(seq 100); do
        for window in $(probe list | awk -F'\t' '$3 == 1 && $7 == "Dexlane" {print $1}'); do
            probe children "$window" | grep -qF "$1" && echo "$window" && return 0
        done
        sleep 0.2
    done
    return 1
}

start_notepad
edit="$(notepad_edit "$NOTEPAD_WINDOW")"
start_recording_program
click_new
wait_for_window --caption "Recording..." --visible --timeout 10000 >/dev/null || fail "no stop window"
click_control "$edit"
sleep 0.3
xdotool type --delay 50 "lost"
sleep 1.5  # more than a write-through
kill -9 "$DEXLANE_PID"
wait_for_exit "$DEXLANE_PID" 10 || fail "kill -9 did not end Dexlane"
probe wait-closed "$(probe list | awk -F'\t' '$7 == "Recording..." {print $1; exit}')" --timeout 10000 \
    >/dev/null 2>&1 || true

start_dexlane
question="$(wait_for_box "Dexlane was ended while it recorded")" || fail "the next start did not ask about the recording"
screenshot "$E2E_WORK/question.xwd"
yes="$(button_of "$question" "&Yes")"
[[ -n "$yes" && -n "$(button_of "$question" "&No")" ]] || fail "the question has no Yes and No: $(probe children "$question")"
click_control "$yes"
notice="$(wait_for_box "was kept as")" || fail "no notice of where the recording was kept"
kept="$(ls "$PROGRAM_DIR/My Macros" | grep -E '^Recovered recording [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}\.[0-9]{2}\.dxln$')" ||
    fail "no recovered recording in My Macros: $(ls "$PROGRAM_DIR/My Macros")"
probe children "$notice" | grep -qF "\"$kept\"" || fail "the notice does not name $kept"
dxln check "$PROGRAM_DIR/My Macros/$kept" >/dev/null || fail "the recovered recording does not pass dxln check"
presses="$(dxln dump "$PROGRAM_DIR/My Macros/$kept" | python3 -c '
import json, sys
print("".join(chr(e["keyCode"]) for e in json.load(sys.stdin)["events"] if e["kind"] == "key" and e["keyUp"] == 0))')"
[[ "$presses" == LOST ]] || fail "the recovered recording holds the key presses '$presses'"
[[ ! -e "$PROGRAM_DIR/TempZAD.windows" ]] || fail "the journal of the recording is still there"
pass "$kept"
