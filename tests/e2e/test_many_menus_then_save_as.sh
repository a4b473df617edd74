#!/usr/bin/env bash
# Eighty menu commands and then a Save As, recorded through dexlane.exe's own
# windows into Wine's Notepad and played back into a fresh Notepad with the
# same text. A letter is typed first, and each command is Edit > Undo, chosen
# with the mouse (every popup menu a window of its own), so the eighty undo
# and redo the letter in turn and leave it in. The Save As dialog after them
# is still in the recording: the playback saves the same file again.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

text_file="$E2E_WORK/notes.txt"
printf 'first line\r\nsecond line\r\n' >"$text_file"
saved_file="$E2E_WORK/notes copy.txt"
open_text() {
    start_notepad "$(win_path "$text_file")"
    edit="$(notepad_edit "$NOTEPAD_WINDOW")"
    read -r c_left c_top _ _ < <(probe client "$NOTEPAD_WINDOW")
    menu_y=$((c_top - 10))  # the menu bar, above the client area
}
# The popup menu shown now: "left top" of the visible window of the menus' class.
open_popup() { probe list | awk -F'\t' '$6 == "#32768" && $3 == 1 {split($8, r, " "); print r[1], r[2]; exit}'; }
# wait_popup shown|gone COMMAND: until a menu of Notepad's is on the screen, or none
# is (asked of the X server, which answers at once, unlike a Windows program).
popup_shown() {
    local id
    for id in $(xdotool search --onlyvisible --classname notepad.exe 2>/dev/null); do
        [[ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ]] && return 0
    done
    return 1
}
wait_popup() {
    for _ in $(seq 250); do
        if popup_shown; then [[ $1 == shown ]] && return 0; else [[ $1 == gone ]] && return 0; fi
        sleep 0.02
    done
    fail "the menu of command $2 is not $1 after 5 s"
}

open_text
start_recording_program
click_new
stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"
xdotool mousemove $((c_left + 60)) $((c_top + 6)) click 1
sleep 0.3
xdotool key End type Q
sleep 0.3
# Edit is the menu bar's second item; Undo the first item of its menu.
for command in $(seq 80); do
    xdotool mousemove $((c_left + 41)) "$menu_y" click 1
    wait_popup shown "$command"
    if ((command == 1)); then
        read -r popup_left popup_top < <(open_popup)
        [[ -n "${popup_top:-}" ]] || fail "no menu opened from the menu bar"
        ((popup_left > c_left + 20 && popup_left < c_left + 60)) || fail "the menu opened is not Edit's: at $popup_left"
    fi
    xdotool mousemove $((popup_left + 30)) $((popup_top + 12)) click 1
    wait_popup gone "$command"
done
recorded="$(probe text "$edit")"
[[ "$recorded" == "first lineQ"* ]] || fail "the eighty undos did not leave the letter: '${recorded:0:40}'"
xdotool mousemove $((c_left + 14)) "$menu_y" click 1
sleep 0.3
xdotool key a  # Save As
save_as_dialog="$(wait_for_window --caption "Save As" --visible --timeout 10000)" || fail "no Save As dialog"
sleep 0.3
# The whole path: the dialog opens in whatever folder Notepad was started in.
xdotool key ctrl+a type --delay 40 "$(win_path "$saved_file")"
xdotool key Return
probe wait-closed "$save_as_dialog" --timeout 10000 >/dev/null || fail "the Save As dialog did not close"
for _ in $(seq 50); do [[ -f "$saved_file" ]] && break; sleep 0.1; done
[[ "$(cat "$saved_file" 2>/dev/null)" == "$(cat "$text_file" | sed '1s/first line/first lineQ/')" ]] ||
    fail "Notepad did not save the text while recording: $(ls "$E2E_WORK")"

dialog="$(click_stop "$stop_window")"
save_as "$dialog" "menus"
workspace="$PROGRAM_DIR/My Macros/menus.dxln"
[[ -f "$workspace" ]] || fail "no workspace file: $(ls "$PROGRAM_DIR/My Macros")"
dxln dump "$workspace" >"$E2E_WORK/saved.json" || fail "dxln cannot read the saved file"
python3 - "$E2E_WORK/saved.json" <<'PY' || fail "the saved recording is not as expected (see above)"
import json, sys
saved = json.load(open(sys.argv[1]))
classes = [w["class"] for w in saved["windows"]]
if classes.count("#32768") > 2 or "#32770" not in classes:
    print("  windows %r" % [(w["class"], w["caption"]) for w in saved["windows"]])
    sys.exit(1)
PY
wait_for_window --caption Dexlane --visible --timeout 10000 >/dev/null || fail "the main window did not come back"

kill "$NOTEPAD_PID" 2>/dev/null || true
probe wait-closed "$NOTEPAD_WINDOW" --timeout 10000 >/dev/null || fail "Notepad did not end"
rm -f "$saved_file"
open_text
start_dexlane "$(win_path "$workspace")"
wait_for_status_text successfully 90 >/dev/null || fail "the playback did not complete"
for _ in $(seq 50); do [[ -f "$saved_file" ]] && break; sleep 0.1; done
screenshot "$E2E_WORK/played.xwd"
[[ -f "$saved_file" ]] || fail "the playback saved no file: $(ls "$E2E_WORK")"
[[ "$(cat "$saved_file")" == "$(cat "$text_file" | sed '1s/first line/first lineQ/')" ]] ||
    fail "the playback saved other text: '$(head -c 60 "$saved_file")'"
pass "eighty menu commands, then the Save As, as recorded"
