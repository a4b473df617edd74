#!/usr/bin/env bash
# A long recorded pause keeps Dexlane answering and ESC ends it at once.
# During a pause of 20 seconds a message sent to Dexlane's window (the
# probe's WM_GETTEXT) is answered at once, not when the pause is over; a
# typed ESC stops the playback at once: the run log says "Failed To Open"
# and the key recorded after the pause never reaches Notepad.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

now_ms() { date +%s%3N; }

copy_program
prepare_program_folder
start_notepad
cat >"$E2E_WORK/pause.json" <<JSON
{"version": 3, "password": null,
 "windows": [{"counter": 1, "caption": "Untitled - Notepad", "class": "Notepad", "left": 120, "top": 90,
              "height": 360, "width": 500, "created": false, "captionAdded": false}],
 "lockKeys": null,
 "events": [{"kind": "key", "window": 1, "keyCode": 72, "keyUp": 0, "extra": 0, "delta": 200},
            {"kind": "key", "window": 1, "keyCode": 72, "keyUp": 1, "extra": 0, "delta": 0},
            {"kind": "key", "window": 1, "keyCode": 73, "keyUp": 0, "extra": 0, "delta": 20000},
            {"kind": "key", "window": 1, "keyCode": 73, "keyUp": 1, "extra": 0, "delta": 0}]}
JSON
dxln build "$E2E_WORK/pause.json" "$MACROS/pause.dxln" || fail "dxln cannot build the file"
start_dexlane "$(win_path "$MACROS/pause.dxln")"

for _ in $(seq 200); do
    [[ "$(notepad_text "$NOTEPAD_WINDOW")" == "h" ]] && break
    sleep 0.1
done
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "h" ]] || fail "the playback typed no 'h' before its pause"
paused_at=$(now_ms)
sleep 1
main="$(probe list | awk -F'\t' -v pid="$(dexlane_windows_pid)" '$2 == pid && $6 == "DexlaneForm" && $7 == "Dexlane" {print $1; exit}')"
[[ -n "$main" ]] || fail "no Classic main window: $(probe list)"
asked=$(now_ms)
answer="$(probe text "$main")"
answered_ms=$(($(now_ms) - asked))
echo "a message sent during the pause was answered after $answered_ms ms"
[[ "$answer" == "Dexlane" ]] || fail "during the pause the main window answered '$answer'"
(($(now_ms) - paused_at < 15000)) || fail "the message was answered only when the pause ended (after $answered_ms ms)"

activate_window "$NOTEPAD_WINDOW"
typed=$(now_ms)
xdotool key Escape
for _ in $(seq 300); do
    run_log_lines "$PROGRAM_DIR/dxlnlog.txt" 2>/dev/null | grep -qx 'pause.dxln,.*,Failed To Open' && break
    sleep 0.05
done
stopped_ms=$(($(now_ms) - typed))
run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -qx 'pause.dxln,.*,Failed To Open' || fail "ESC did not stop the playback: $(cat "$PROGRAM_DIR/dxlnlog.txt")"
echo "ESC stopped the playback after $stopped_ms ms"
(($(now_ms) - paused_at < 15000)) || fail "ESC stopped the playback only when the pause ended (after $stopped_ms ms)"
sleep 1
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "h" ]] || fail "after ESC Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
pass
