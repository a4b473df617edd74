#!/usr/bin/env bash
# The whole recording cycle through dexlane.exe's own windows: New in the main
# window, typing and a click in Wine's Notepad under the topmost stop window,
# the stop button, a name typed into the save dialog. The saved workspace holds
# Notepad's window, the typed keys and the click and nothing of Dexlane's own
# windows, and playing it back from dexlane.exe's command line, as a shortcut
# does, types the text into a fresh Notepad.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

start_notepad
edit="$(notepad_edit "$NOTEPAD_WINDOW")"
read -r e_left e_top e_right e_bottom < <(probe rect "$edit")
start_recording_program

click_new
stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"
[[ "$(probe find --caption Dexlane --visible 2>/dev/null || true)" == "" ]] || fail "the main window stayed shown"
(($(probe styles "$stop_window" | awk '{print $2}') & 0x8)) || fail "the stop window is not topmost"
screenshot "$E2E_WORK/stop-window.xwd"
# 290 twips (19 pixels) inside the right and bottom edges of the work area,
# here the whole 1280 x 1024 screen, measured from the window's real size:
# its width is Wine's least width of a captioned window.
read -r s_left s_top s_right s_bottom < <(probe rect "$stop_window")
((s_bottom >= 1004 && s_bottom <= 1006)) || fail "the stop window ends at $s_bottom, not 19 pixels above the screen's bottom"
((s_right >= 1260 && s_right <= 1262)) || fail "the stop window ends at $s_right, not 19 pixels left of the screen's right edge"
read -r c_left c_top c_right c_bottom < <(probe client "$stop_window")
((c_bottom - c_top == 52)) || fail "the stop window's client area is $((c_bottom - c_top)) pixels high, not 780 twips"
# The Classic button's region, CreateRoundRectRgn(1, 1, 46, 36, 30, 30): its box
# leaves out the last column and row.
stop_button="$(probe children "$stop_window" | awk -F'\t' '$2 == "Button" {print $1; exit}')"
[[ "$(probe region "$stop_button")" == "1 1 45 35" ]] ||
    fail "the Classic stop button's region is $(probe region "$stop_button")"
# Alt+F4 does not close it, and minimised it comes straight back.
activate_window "$stop_window"
xdotool key alt+F4
sleep 0.5
[[ "$(probe find --caption "Recording..." --visible)" == "$stop_window" ]] || fail "Alt+F4 closed the stop window"
probe minimize "$stop_window" >/dev/null
sleep 0.5
[[ "$(probe list | awk -F'\t' -v h="$stop_window" '$1 == h {print $4}')" == "0" ]] ||
    fail "the minimised stop window did not come back"

click_x=$(((e_left + e_right) / 2))
click_y=$(((e_top + e_bottom) / 2))
xdotool mousemove "$click_x" "$click_y" click 1
sleep 0.5
xdotool type --delay 120 "hello"
sleep 0.5
[[ "$(probe text "$edit")" == "hello" ]] || fail "Notepad did not get the typed text: '$(probe text "$edit")'"
[[ "$(probe find --caption "Recording..." --visible)" == "$stop_window" ]] || fail "the stop window went away"

dialog="$(click_stop "$stop_window")"
screenshot "$E2E_WORK/save-dialog.xwd"
save_as "$dialog" "hello notepad"
workspace="$PROGRAM_DIR/My Macros/hello notepad.dxln"
[[ -f "$workspace" ]] || fail "no workspace file: $(ls "$PROGRAM_DIR/My Macros")"
main="$(wait_for_window --caption Dexlane --visible --timeout 10000)" || fail "the main window did not come back"
probe items "$(probe children "$main" | awk -F'\t' '$2 == "ComboBox" {print $1; exit}')" | grep -qx "hello notepad.dxln" ||
    fail "the new file is not listed"

dxln dump "$workspace" >"$E2E_WORK/saved.json" || fail "dxln cannot read the saved file"
python3 - "$E2E_WORK/saved.json" <<PY || fail "the saved recording is not as expected (see above)"
import json, sys

doc = json.load(open(sys.argv[1]))
problems = []
def check(ok, what):
    if not ok:
        problems.append(what)

check(doc["version"] == 3 and doc["password"] is None and doc["end"] == "complete", "header or end: %r" % doc)
windows = doc["windows"]
check([(w["class"], w["caption"]) for w in windows] == [("Notepad", "Untitled - Notepad")],
      "windows %r" % windows)
check(doc["lockKeys"] is not None, "no lock-key record")
events = doc["events"]
buttons = [(e["window"], e["x"], e["y"], e["left"]) for e in events if e["kind"] == "mouse" and e["window"] != -10]
check(buttons == [(1, $click_x, $click_y, 1), (1, $click_x, $click_y, 2)], "button events %r" % buttons)
codes = [(e["window"], e["keyCode"], e["keyUp"]) for e in events if e["kind"] == "key"]
check(codes == [(1, ord(c), up) for c in "HELLO" for up in (0, 1)], "key events %r" % codes)
for p in problems:
    print("  " + p)
sys.exit(1 if problems else 0)
PY

# The playback types the text into a fresh Notepad. The new dexlane.exe ends
# the running one.
kill "$NOTEPAD_PID" 2>/dev/null || true
probe wait-closed "$NOTEPAD_WINDOW" --timeout 10000 >/dev/null || fail "Notepad did not end"
start_notepad
start_dexlane "$(win_path "$workspace")"
edit="$(notepad_edit "$NOTEPAD_WINDOW")"
for _ in $(seq 200); do [[ "$(probe text "$edit")" == "hello" ]] && break; sleep 0.1; done
[[ "$(probe text "$edit")" == "hello" ]] || fail "the played-back Notepad holds '$(probe text "$edit")'"
pass "$(wc -c <"$workspace") bytes"
