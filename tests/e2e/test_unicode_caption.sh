#!/usr/bin/env bash
# Two Notepads whose file names are in a script the ANSI code page lacks
# ("资料.txt" and "文档.txt"): to GetWindowTextA both captions are the same row
# of "?". Typing recorded through dexlane.exe's windows into the one of
# "资料.txt" plays back into that one, found by its real title, though the
# other lies in front.
export LANG=C.UTF-8  # Wine passes command lines in the Unix charset
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"
printf 'notes\r\n' >"$E2E_WORK/资料.txt"
printf 'draft\r\n' >"$E2E_WORK/文档.txt"

# open_notepad FILE: sets NOTEPAD_WINDOW to a Notepad showing that file.
open_notepad() {
    start_wine notepad "$(win_path "$E2E_WORK/$1")"
    NOTEPAD_WINDOW="$(wait_for_window --caption "$1 - Notepad" --visible --timeout 20000)" ||
        fail "Notepad did not open $1"
}

open_notepad 资料.txt
notes_caption="资料.txt - Notepad"
start_recording_program
dialog="$(record_typing "Z")"
save_as "$dialog" "unicode caption"
workspace="$PROGRAM_DIR/My Macros/unicode caption.dxln"
dxln dump "$workspace" >"$E2E_WORK/saved.json" || fail "dxln cannot read the saved file"
python3 - "$E2E_WORK/saved.json" "$notes_caption" <<'PY' || fail "the recording does not hold the captions as expected"
import json, sys
dump = json.load(open(sys.argv[1]))
ansi = dump["windows"][0]["caption"]
full = dump["screens"]["windows"][0]["caption"]
if full != sys.argv[2] or "资料" in ansi:
    print("  window record %r, screen record %r" % (ansi, full))
    sys.exit(1)
PY

# Another day: both files open, the one not recorded in front.
restart_display 1280x1024x24
open_notepad 资料.txt
notes="$NOTEPAD_WINDOW"
open_notepad 文档.txt
draft="$NOTEPAD_WINDOW"
[[ "$(probe foreground)" == "$draft" ]] || activate_window "$draft"
: >"$PROGRAM_DIR/dxlnlog.txt"
start_dexlane "$(win_path "$workspace")"
for _ in $(seq 300); do
    run_log_lines "$PROGRAM_DIR/dxlnlog.txt" 2>/dev/null | grep -q "^unicode caption.dxln,.*,Complete$" && break
    sleep 0.1
done
run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -q "^unicode caption.dxln,.*,Complete$" ||
    fail "the run log reads: $(cat "$PROGRAM_DIR/dxlnlog.txt")"
screenshot "$E2E_WORK/played.xwd"
[[ "$(probe text "$(notepad_edit "$notes")")" == *Z* ]] || fail "the Notepad of 资料.txt holds '$(probe text "$(notepad_edit "$notes")")'"
[[ "$(probe text "$(notepad_edit "$draft")")" != *Z* ]] || fail "the typing went into the other Notepad"
pass
