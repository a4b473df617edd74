#!/usr/bin/env bash
# The save dialog's other ways out, through dexlane.exe's own windows, in the
# Aqua look: a name that exists asks before overwriting; No leaves the old
# file and shows the dialog again, Yes replaces it. Do Not Save and Alt+F4
# write nothing. The stop window takes the Aqua look, and the Aqua window
# comes back after each recording.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

start_notepad
start_recording_program Funky
macros="$PROGRAM_DIR/My Macros"
printf 'the old workspace' >"$macros/kept.dxln"
cp "$macros/kept.dxln" "$E2E_WORK/old.dxln"
is_old_file() { cmp -s "$macros/kept.dxln" "$E2E_WORK/old.dxln"; }

STOP_SHOT="$E2E_WORK/stop-window-aqua.xwd" record_typing "ab" >"$E2E_WORK/dialog"
dialog="$(cat "$E2E_WORK/dialog")"
# The Aqua button's region: CreateRoundRectRgn(1, 1, 46, 35, 25, 25), whose box leaves
# out the last column and row.
[[ "$STOP_REGION" == "1 1 45 34" ]] || fail "the Aqua stop button's region is $STOP_REGION"
save_as "$dialog" "kept"
prompt="$(wait_for_overwrite_prompt)"
screenshot "$E2E_WORK/overwrite-prompt.xwd"
click_control "$(button_of "$prompt" No)"
probe wait-closed "$prompt" --timeout 10000 >/dev/null || fail "the prompt did not close on No"
dialog="$(wait_for_window --caption Save --visible --timeout 10000)" || fail "No did not show the dialog again"
is_old_file || fail "No changed the old file"
[[ "$(probe text "$(probe children "$dialog" | awk -F'\t' '$2 == "Edit" {print $1; exit}')")" == "" ]] ||
    fail "the dialog opened again with a name in it"

save_as "$dialog" "kept"
prompt="$(wait_for_overwrite_prompt)"
click_control "$(button_of "$prompt" Yes)"
probe wait-closed "$prompt" --timeout 10000 >/dev/null || fail "the prompt did not close on Yes"
for _ in $(seq 50); do is_old_file || break; sleep 0.1; done
dxln dump "$macros/kept.dxln" >"$E2E_WORK/kept.json" || fail "the replaced file is not a workspace file"
python3 - "$E2E_WORK/kept.json" <<'PY' || fail "the replaced file does not hold the recording"
import json, sys
doc = json.load(open(sys.argv[1]))
codes = [(e["keyCode"], e["keyUp"]) for e in doc["events"] if e["kind"] == "key"]
sys.exit(0 if codes == [(65, 0), (65, 1), (66, 0), (66, 1)] and doc["end"] == "complete" else 1)
PY

# Do Not Save, then Alt+F4: nothing is written.
before="$(ls "$macros")"
dialog="$(record_typing "c")"
activate_window "$dialog"
click_control "$(button_of "$dialog" "Do Not Save")"
probe wait-closed "$dialog" --timeout 10000 >/dev/null || fail "Do Not Save did not close the dialog"
dialog="$(record_typing "d")"
activate_window "$dialog"
xdotool type --delay 50 "not wanted"
xdotool key alt+F4
probe wait-closed "$dialog" --timeout 10000 >/dev/null || fail "Alt+F4 did not close the dialog"
sleep 0.5
[[ "$(ls "$macros")" == "$before" ]] || fail "a file was written without Save: $(ls "$macros")"
[[ "$(probe find --caption "$MAIN_CAPTION" --visible)" == "$MAIN_WINDOW" ]] || fail "the Aqua window did not come back"
pass
