#!/usr/bin/env bash
# The save dialog's other ways out, through dexlane.exe's own windows, in the
# Aqua look: a name that exists asks before overwriting, naming the file; Esc
# and No leave the old file and show the dialog again as the user left it,
# Yes replaces it. Do Not Save, Esc and Alt+F4 ask whether to discard the
# recording: No goes back to the dialog, Yes writes nothing. The stop window
# takes the Aqua look, and the Aqua window comes back after each recording.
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
# The password box keeps out what a workspace file cannot keep, with a
# balloon tip where the user types; clearing the tick empties the box again.
activate_window "$dialog"
click_control "$(button_of "$dialog" "Password Protection")"
password_box="$(probe children "$dialog" | awk -F'\t' '$2 == "Edit" && ++seen == 2 {print $1; exit}')"
click_control "$password_box"
sleep 0.3
xdotool type --delay 80 "aé"
dexlane_pid="$(probe list | awk -F'\t' -v h="$dialog" '$1 == h {print $2}')"
balloon=""
for _ in $(seq 50); do
    balloon="$(probe list | awk -F'\t' -v p="$dexlane_pid" '$6 == "tooltips_class32" && $2 == p && $3 == 1 {print $1; exit}')"
    [[ -n "$balloon" ]] && break
    sleep 0.1
done
[[ -n "$balloon" ]] || fail "no balloon tip after a refused character"
sleep 0.3
screenshot "$E2E_WORK/password-balloon.xwd"
[[ "$(probe text "$password_box")" == "a" ]] || fail "the password box holds '$(probe text "$password_box")'"
xdotool type --delay 80 "b"
probe wait-closed "$balloon" --timeout 1 >/dev/null 2>&1 || true
[[ "$(probe list | awk -F'\t' -v h="$balloon" '$1 == h {print $3}')" != 1 ]] || fail "the balloon tip stayed after the next key"
[[ "$(probe text "$password_box")" == "ab" ]] || fail "the password box holds '$(probe text "$password_box")'"
click_control "$(button_of "$dialog" "Password Protection")"

save_as "$dialog" "kept"
prompt="$(wait_for_overwrite_prompt)"
screenshot "$E2E_WORK/overwrite-prompt.xwd"
question="$(probe children "$prompt" | awk -F'\t' '$2 == "Static" && $3 != "" {print $3}')"
[[ "$question" == "You are about to overwrite the existing file 'kept.dxln'. Would you like to continue?" ]] ||
    fail "the prompt reads '$question'"
activate_window "$prompt"
xdotool key Escape
probe wait-closed "$prompt" --timeout 10000 >/dev/null || fail "the prompt did not close on Esc"
dialog="$(wait_for_window --caption Save --visible --timeout 10000)" || fail "Esc did not show the dialog again"
is_old_file || fail "Esc changed the old file"
name_box="$(probe children "$dialog" | awk -F'\t' '$2 == "Edit" {print $1; exit}')"
[[ "$(probe text "$name_box")" == "kept" ]] || fail "the dialog came back with '$(probe text "$name_box")'"
save_as "$dialog" "kept"
prompt="$(wait_for_overwrite_prompt)"
click_control "$(button_of "$prompt" No)"
probe wait-closed "$prompt" --timeout 10000 >/dev/null || fail "the prompt did not close on No"
dialog="$(wait_for_window --caption Save --visible --timeout 10000)" || fail "No did not show the dialog again"
is_old_file || fail "No changed the old file"
# The name comes back selected: what is typed replaces it.
activate_window "$dialog"
xdotool type --delay 50 "kept"
name_box="$(probe children "$dialog" | awk -F'\t' '$2 == "Edit" {print $1; exit}')"
[[ "$(probe text "$name_box")" == "kept" ]] || fail "typing did not replace the kept name: '$(probe text "$name_box")'"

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

# answer_discard BUTTON: answers the question whether to discard the recording.
answer_discard() {
    local box text
    box="$(wait_for_window --caption Dexlane --class "#32770" --visible --timeout 10000)" || fail "no question"
    text="$(probe children "$box" | awk -F'\t' '$2 == "Static" && $3 != "" {print $3}')"
    [[ "$text" == "Discard this recording?" ]] || fail "the question reads '$text'"
    [[ -n "${DISCARD_SHOT:-}" ]] && sleep 1.5 && screenshot "$DISCARD_SHOT"
    click_control "$(button_of "$box" "$1")"
    probe wait-closed "$box" --timeout 5000 >/dev/null || fail "the question stayed"
}

# Do Not Save, then Esc, then Alt+F4: each asks; No keeps the dialog, Yes writes nothing.
before="$(ls "$macros")"
dialog="$(record_typing "c")"
activate_window "$dialog"
click_control "$(button_of "$dialog" "Do Not Save")"
DISCARD_SHOT="$E2E_WORK/discard-question.xwd" answer_discard "&No"
[[ -n "$(probe find --caption Save --visible)" ]] || fail "No to the question closed the dialog"
activate_window "$dialog"
click_control "$(button_of "$dialog" "Do Not Save")"
answer_discard "&Yes"
probe wait-closed "$dialog" --timeout 10000 >/dev/null || fail "Do Not Save did not close the dialog"
dialog="$(record_typing "d")"
activate_window "$dialog"
xdotool type --delay 50 "not wanted"
xdotool key Escape
answer_discard "&No"
name_box="$(probe children "$dialog" | awk -F'\t' '$2 == "Edit" {print $1; exit}')"
[[ "$(probe text "$name_box")" == "not wanted" ]] || fail "after No the name is '$(probe text "$name_box")'"
activate_window "$dialog"
xdotool key alt+F4
answer_discard "&Yes"
probe wait-closed "$dialog" --timeout 10000 >/dev/null || fail "Alt+F4 did not close the dialog"
sleep 0.5
[[ "$(ls "$macros")" == "$before" ]] || fail "a file was written without Save: $(ls "$macros")"
[[ "$(probe find --caption "$MAIN_CAPTION" --visible)" == "$MAIN_WINDOW" ]] || fail "the Aqua window did not come back"
pass
