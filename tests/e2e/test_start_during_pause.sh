#!/usr/bin/env bash
# A second start while the first Dexlane plays a long recorded pause with the
# left button held down in Notepad: the first Dexlane stops the playback as
# ESC does, lets the button go, writes its run-log line and ends by itself;
# one Dexlane, the new one, remains.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
prepare_program_folder
start_notepad
cat >"$E2E_WORK/held.json" <<JSON
{"version": 3, "password": null,
 "windows": [{"counter": 1, "caption": "Untitled - Notepad", "class": "Notepad", "left": 120, "top": 90,
              "height": 360, "width": 500, "created": false, "captionAdded": false}],
 "lockKeys": null,
 "events": [{"kind": "mouse", "window": 1, "x": 300, "y": 250, "left": 1, "middle": 0, "right": 0, "delta": 200},
            {"kind": "mouse", "window": 1, "x": 300, "y": 250, "left": 2, "middle": 0, "right": 0, "delta": 30000}]}
JSON
dxln build "$E2E_WORK/held.json" "$MACROS/held.dxln" || fail "dxln cannot build the file"

start_dexlane "$(win_path "$MACROS/held.dxln")"
first_pid=$DEXLANE_PID
for _ in $(seq 200); do
    [[ "$(probe keys-held)" == *0x01* ]] && break
    sleep 0.1
done
[[ "$(probe keys-held)" == *0x01* ]] || fail "the playback never held the left button: $(probe keys-held)"
started_at=$SECONDS

start_dexlane
second_pid=$DEXLANE_PID
wait_for_exit "$first_pid" 20 || fail "the second start did not end the first Dexlane"
((SECONDS - started_at < 20)) || fail "the first Dexlane ended only after its pause"
held="$(probe keys-held)"
[[ "$held" != *0x01* ]] || fail "the left button stays held after the first Dexlane ended: $held"
run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -qx 'held.dxln,.*,Failed To Open' ||
    fail "the stopped playback left no run-log line: $(run_log_lines "$PROGRAM_DIR/dxlnlog.txt")"

wait_shown_main_window 20 >/dev/null || fail "the second Dexlane shows no main window"
kill -0 "$second_pid" 2>/dev/null || fail "the second Dexlane ended"
trays="$(probe list | awk -F'\t' '$6 == "DexlaneTrayWindow"' | wc -l)"
((trays == 1)) || fail "$trays Dexlane tray windows remain"
pass
