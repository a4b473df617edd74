#!/usr/bin/env bash
# A second start during a recording ends the running Dexlane, which keeps the
# recording as "Recovered recording <date> <time>.dxln" in "My Macros"; the
# new Dexlane says so once, with the file's name. The end of the Windows
# session (wineboot --end-session) during a recording keeps it the same way.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

# kept_presses FILE: the letters of the key presses a workspace file holds.
kept_presses() {
    dxln dump "$1" | python3 -c '
import json, sys
print("".join(chr(e["keyCode"]) for e in json.load(sys.stdin)["events"] if e["kind"] == "key" and e["keyUp"] == 0))'
}

# new_recovered_file BEFORE: the one recovered recording of My Macros not in BEFORE.
new_recovered_file() {
    comm -13 <(echo "$1") <(ls "$PROGRAM_DIR/My Macros") |
        grep -E '^Recovered recording [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}\.[0-9]{2}( \([0-9]+\))?\.dxln$'
}

# record_into_notepad TEXT: New in the main window, TEXT typed into Notepad.
record_into_notepad() {
    click_new
    wait_for_window --caption "Recording..." --visible --timeout 10000 >/dev/null || fail "no stop window"
    click_control "$edit"
    sleep 0.3
    xdotool type --delay 50 "$1"
    sleep 0.5
}

start_notepad
edit="$(notepad_edit "$NOTEPAD_WINDOW")"
start_recording_program
first_pid=$DEXLANE_PID
record_into_notepad "kept"

before="$(ls "$PROGRAM_DIR/My Macros")"
start_dexlane
wait_for_exit "$first_pid" 20 || fail "the second start did not end the recording Dexlane"
kept="$(new_recovered_file "$before")" || fail "no recovered recording in My Macros: $(ls "$PROGRAM_DIR/My Macros")"
dxln check "$PROGRAM_DIR/My Macros/$kept" >/dev/null || fail "the recovered recording does not pass dxln check"
presses="$(kept_presses "$PROGRAM_DIR/My Macros/$kept")"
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
click_control "$(button_of "$notice" OK)"
probe wait-closed "$notice" --timeout 10000 >/dev/null || fail "the notice did not close at its OK button"

# The end of the session, in the Dexlane that the second start left.
second_pid=$DEXLANE_PID
MAIN_WINDOW="$(wait_for_window --caption "$MAIN_CAPTION" --visible --timeout 20000)" || fail "no main window"
record_into_notepad "ended"
before="$(ls "$PROGRAM_DIR/My Macros")"
wineboot --end-session >/dev/null 2>&1 &
HARNESS_PIDS+=("$!")
# Notepad asks first whether to save its text: the user answers No.
prompt="$(wait_for_window --class '#32770' --caption Notepad --visible --timeout 20000)" ||
    fail "Notepad did not ask about its text at the end of the session"
click_control "$(button_of "$prompt" "&No")"
wait_for_exit "$second_pid" 30 || fail "the end of the session did not end the recording Dexlane"
ended="$(new_recovered_file "$before")" || fail "the end of the session kept nothing: $(ls "$PROGRAM_DIR/My Macros")"
dxln check "$PROGRAM_DIR/My Macros/$ended" >/dev/null || fail "the file kept at the session's end is damaged"
presses="$(kept_presses "$PROGRAM_DIR/My Macros/$ended")"
[[ "$presses" == ENDED ]] || fail "the file kept at the session's end holds the key presses '$presses'"
pass "$kept, then $ended at the end of the session"
