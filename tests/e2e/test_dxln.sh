#!/usr/bin/env bash
# The Windows build of dxln under Wine: it builds the same bytes from a JSON
# document as the native tool, dumps them back to the same document, and its
# check and error exits are those of the native tool; an event of a type the
# playback skips is dumped, rebuilt as it was and named by check.
source "$(dirname "$0")/lib/harness.sh"

dxln_exe="$MINGW_BUILD/tools/dxln/dxln.exe"
[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"
[[ -f "$dxln_exe" ]] || fail "$dxln_exe is missing"
windows_dxln() { wine "$dxln_exe" "$@"; }

# A caption with characters beyond ASCII travels as Windows-1252.
cat >"$E2E_WORK/doc.json" <<'JSON'
{"version": 3, "password": {"length": 2, "scrambled": [195, 197]},
 "windows": [{"counter": 1, "caption": "Café – Notepad", "class": "Notepad", "left": 10, "top": 20,
              "height": 480, "width": 640, "created": false, "captionAdded": true}],
 "lockKeys": {"capsLock": false, "numLock": true},
 "events": [{"kind": "mouse", "window": 1, "x": 300, "y": 300, "left": 1, "middle": 0, "right": 0, "delta": 100},
            {"kind": "key", "window": 1, "keyCode": 65, "keyUp": 0, "extra": 0, "delta": 40},
            {"kind": "mouse", "window": -10, "x": 310, "y": 305, "left": 0, "middle": 0, "right": 0, "delta": 16}],
 "end": "complete"}
JSON
work_win="$(win_path "$E2E_WORK")"

dxln build "$E2E_WORK/doc.json" "$E2E_WORK/native.dxln" || fail "the native dxln cannot build the document"
windows_dxln build "$work_win\\doc.json" "$work_win\\windows.dxln" || fail "dxln.exe cannot build the document"
cmp -s "$E2E_WORK/native.dxln" "$E2E_WORK/windows.dxln" || fail "dxln.exe wrote other bytes than the native tool"

windows_dxln dump "$work_win\\windows.dxln" | tr -d '\r' >"$E2E_WORK/windows.json" || fail "dxln.exe cannot dump its file"
dxln dump "$E2E_WORK/native.dxln" >"$E2E_WORK/native.json" || fail "the native dxln cannot dump the file"
cmp -s "$E2E_WORK/native.json" "$E2E_WORK/windows.json" || fail "dxln.exe dumps the file differently"
grep -q '"Café – Notepad"' "$E2E_WORK/windows.json" || fail "the caption did not survive: $(cat "$E2E_WORK/windows.json")"

windows_dxln check "$work_win\\windows.dxln" || fail "dxln.exe finds fault with a sound file"
head -c 100 "$E2E_WORK/native.dxln" >"$E2E_WORK/cut.dxln"
status=0
windows_dxln check "$work_win\\cut.dxln" 2>/dev/null || status=$?
((status == 1)) || fail "dxln.exe check of a cut file exits $status, not 1"
status=0
windows_dxln dump "$work_win\\missing.dxln" >/dev/null 2>&1 || status=$?
((status == 2)) || fail "dxln.exe dump of a missing file exits $status, not 2"

# An event of a type the playback skips: shown for what it is, written back as
# it was, and named by check with its offset (8 + 12 after the lock keys).
cat >"$E2E_WORK/unknown.json" <<'JSON'
{"version": 3, "windows": [], "lockKeys": {"capsLock": false, "numLock": false},
 "events": [{"kind": "unknown", "eventType": 9},
            {"kind": "mouse", "window": -10, "x": 1, "y": 2, "left": 0, "middle": 0, "right": 0, "delta": 5}]}
JSON
dxln build "$E2E_WORK/unknown.json" "$E2E_WORK/unknown.dxln" || fail "the native dxln cannot build an unknown event"
windows_dxln dump "$work_win\\unknown.dxln" | tr -d '\r' >"$E2E_WORK/unknown-dump.json" || fail "dxln.exe cannot dump it"
grep -q '{"kind": "unknown", "eventType": 9}' "$E2E_WORK/unknown-dump.json" || fail "no unknown event: $(cat "$E2E_WORK/unknown-dump.json")"
grep -q '"end": "complete"' "$E2E_WORK/unknown-dump.json" || fail "the dump stopped at the unknown event"
windows_dxln build "$work_win\\unknown-dump.json" "$work_win\\unknown-again.dxln" || fail "dxln.exe cannot build its dump"
cmp -s "$E2E_WORK/unknown.dxln" "$E2E_WORK/unknown-again.dxln" || fail "the unknown event was not written back as it was"
status=0
problem="$(windows_dxln check "$work_win\\unknown.dxln" 2>&1)" || status=$?
((status == 1)) && [[ "$problem" == *"unknown type 9"*"offset 20"* ]] || fail "check of the unknown event: $status $problem"

pass "same bytes and the same dump as the native tool; check and errors as expected"
