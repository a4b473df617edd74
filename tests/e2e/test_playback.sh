#!/usr/bin/env bash
# Playback on the real desktop with Wine's Notepad as the recorded application:
# the recorded text arrives, the window gets its recorded place and size, a
# minimized window is restored, a missing window ends with the message naming
# its caption, a real ESC stops the playback, the close command closes the
# Notepad that the playback matched after it was started, not the one that ran
# before, a renamed window of a newly started Notepad is found by its class, and
# a long recording closed by its screen record plays to its end.
source "$(dirname "$0")/lib/harness.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"
[[ -f "$DRIVER_play_workspace" ]] || fail "$DRIVER_play_workspace is missing"

VK_H=72
VK_I=73
CAPTION="Untitled - Notepad"

# workspace NAME WINDOWS_JSON EVENTS_JSON: builds $E2E_WORK/NAME.dxln with dxln.
workspace() {
    local name=$1 windows=$2 events=$3
    cat >"$E2E_WORK/$name.json" <<JSON
{"version": 3, "password": null, "windows": $windows, "lockKeys": null, "events": $events}
JSON
    dxln build "$E2E_WORK/$name.json" "$E2E_WORK/$name.dxln" || fail "dxln cannot build $name"
}

# window_json CAPTION LEFT TOP WIDTH HEIGHT [COUNTER]
window_json() {
    printf '{"counter": %d, "caption": "%s", "class": "Notepad", "left": %d, "top": %d, "height": %d, "width": %d, "created": false, "captionAdded": false}' \
        "${6:-1}" "$1" "$2" "$3" "$5" "$4"
}

# key_json WINDOW VK UP DELTA
key_json() { printf '{"kind": "key", "window": %d, "keyCode": %d, "keyUp": %d, "extra": 0, "delta": %d}' "$@"; }

# click_json WINDOW X Y LEFT DELTA
click_json() {
    printf '{"kind": "mouse", "window": %d, "x": %d, "y": %d, "left": %d, "middle": 0, "right": 0, "delta": %d}' "$@"
}

typing_events() {
    echo "[$(key_json 1 $VK_H 0 200), $(key_json 1 $VK_H 1 0), $(key_json 1 $VK_I 0 150), $(key_json 1 $VK_I 1 0)]"
}

# play NAME [driver options...]: starts the driver on NAME.dxln in the
# background and waits until its hook is installed; sets PLAY_PID and PLAY_OUT.
play() {
    local name=$1
    shift
    PLAY_OUT="$E2E_WORK/$name.out"
    rm -f "$E2E_WORK/$name.ready"
    wine "$DRIVER_play_workspace" "$(win_path "$E2E_WORK")\\$name.dxln" \
        --ready "$(win_path "$E2E_WORK")\\$name.ready" "$@" >"$PLAY_OUT" 2>&1 &
    PLAY_PID=$!
    HARNESS_PIDS+=("$PLAY_PID")
    for _ in $(seq 300); do
        [[ -e "$E2E_WORK/$name.ready" ]] && return 0
        kill -0 "$PLAY_PID" 2>/dev/null || fail "$name: the driver ended early: $(cat "$PLAY_OUT")"
        sleep 0.1
    done
    fail "$name: the driver did not start its playback"
}

# finish SECONDS: waits for the driver; sets OUTCOME to its EscapePlay line.
finish() {
    wait_for_exit "$PLAY_PID" "$1" || fail "the playback did not end within $1 s: $(cat "$PLAY_OUT")"
    wait "$PLAY_PID" || fail "the driver failed: $(cat "$PLAY_OUT")"
    OUTCOME="$(grep -o 'EscapePlay=[01]' "$PLAY_OUT")" || fail "no outcome printed: $(cat "$PLAY_OUT")"
}

notepad_text() {
    local edit
    edit="$(probe children "$1" | awk -F'\t' '$2 == "Edit" {print $1; exit}')"
    [[ -n "$edit" ]] || fail "Notepad has no Edit child"
    probe text "$edit"
}

is_iconic() { probe list | awk -F'\t' -v h="$1" '$1 == h {print $4}'; }

# Ends a Notepad without asking to save (the typed text is not wanted).
end_notepad() { kill "$1" 2>/dev/null || true; probe wait-closed "$2" --timeout 10000 >/dev/null || true; }

# --- 1. The text arrives and the window gets its recorded place and size ---
start_notepad
workspace typing "[$(window_json "$CAPTION" 120 90 500 360)]" "$(typing_events)"
play typing
finish 30
[[ "$OUTCOME" == "EscapePlay=0" ]] || fail "typing: the playback was stopped: $(cat "$PLAY_OUT")"
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hi" ]] || fail "typing: Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
[[ "$(probe rect "$NOTEPAD_WINDOW")" == "120 90 620 450" ]] ||
    fail "typing: Notepad is at $(probe rect "$NOTEPAD_WINDOW"), not 120 90 620 450"

# --- 2. A minimized window is restored before the input ---
probe minimize "$NOTEPAD_WINDOW" >/dev/null
for _ in $(seq 50); do [[ "$(is_iconic "$NOTEPAD_WINDOW")" == "1" ]] && break; sleep 0.1; done
[[ "$(is_iconic "$NOTEPAD_WINDOW")" == "1" ]] || fail "minimize: Notepad did not minimize"
workspace restore "[$(window_json "$CAPTION" 200 150 450 300)]" "$(typing_events)"
play restore
finish 30
[[ "$OUTCOME" == "EscapePlay=0" ]] || fail "restore: the playback was stopped: $(cat "$PLAY_OUT")"
[[ "$(is_iconic "$NOTEPAD_WINDOW")" == "0" ]] || fail "restore: Notepad is still minimized"
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hihi" ]] || fail "restore: Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
[[ "$(probe rect "$NOTEPAD_WINDOW")" == "200 150 650 450" ]] ||
    fail "restore: Notepad is at $(probe rect "$NOTEPAD_WINDOW")"

# --- 3. A real ESC stops the playback before the next input ---
workspace escape "[$(window_json "$CAPTION" 120 90 500 360)]" \
    "[$(key_json 1 $VK_H 0 100), $(key_json 1 $VK_H 1 0), $(key_json 1 $VK_I 0 8000), $(key_json 1 $VK_I 1 0)]"
play escape
sleep 3
xdotool key Escape
finish 30
[[ "$OUTCOME" == "EscapePlay=1" ]] || fail "escape: the playback was not stopped: $(cat "$PLAY_OUT")"
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hihih" ]] ||
    fail "escape: Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")', the key after ESC was replayed or the first lost"
end_notepad "$NOTEPAD_PID" "$NOTEPAD_WINDOW"

# --- 4. A recorded window that does not exist: the message names its caption ---
workspace missing "[$(window_json "Report - WordPad" 0 0 400 300)]" "$(typing_events)"
play missing
box="$(wait_for_window --caption "Dexlane Error" --visible --timeout 30000)" || fail "missing: no error message"
message="$(probe children "$box" | awk -F'\t' '$2 == "Static" && $3 != "" {print $3}')"
expected="Cannot find window or application titled 'Report - WordPad' that was open during recording. See Help section  'Error Messages'  for more information."
[[ "$message" == "$expected" ]] || fail "missing: the message reads '$message'"
probe close "$box" >/dev/null
finish 20
[[ "$OUTCOME" == "EscapePlay=1" ]] || fail "missing: the playback was not reported as stopped"

# --- 5. Closing opened applications: the Notepad started during the playback
# and matched by it is closed; the one that ran before stays ---
start_notepad
old_pid=$NOTEPAD_PID
old_window=$NOTEPAD_WINDOW
read -r o_left o_top _ _ < <(probe rect "$old_window")
workspace close "[$(window_json "$CAPTION" 40 40 400 300 1), $(window_json "$CAPTION" 500 300 400 300 2)]" \
    "[$(click_json 1 60 60 1 100), $(click_json 1 60 60 2 0), $(click_json 2 520 320 1 100), $(click_json 2 520 320 2 0)]"
play close --close-after "$(win_path "$E2E_WORK")\\close.now"
# Window 2 is searched once the first is placed; it appears during the 7 s retry.
sleep 3
start_notepad
new_window=""
for _ in $(seq 100); do
    new_window="$(probe list | awk -F'\t' -v old="$old_window" '$6 == "Notepad" && $1 != old {print $1; exit}')"
    [[ -n "$new_window" ]] && break
    sleep 0.1
done
[[ -n "$new_window" ]] || fail "close: the second Notepad did not open"
wait_for_exit "$PLAY_PID" 1 && fail "close: the driver ended early: $(cat "$PLAY_OUT")"
for _ in $(seq 300); do grep -q 'EscapePlay=' "$PLAY_OUT" && break; sleep 0.1; done
grep -q 'EscapePlay=0' "$PLAY_OUT" || fail "close: the playback failed: $(cat "$PLAY_OUT")"
[[ "$(probe rect "$new_window")" == "500 300 900 600" ]] || fail "close: the new Notepad was not placed"
touch "$E2E_WORK/close.now"
finish 20
grep -q closed "$PLAY_OUT" || fail "close: the close command did not run"
probe wait-closed "$new_window" --timeout 10000 >/dev/null || fail "close: the Notepad opened during the playback is still open"
probe list | awk -F'\t' -v h="$old_window" '$1 == h {found = 1} END {exit !found}' ||
    fail "close: the Notepad open before the playback was closed"
end_notepad "$old_pid" "$old_window"

# --- 6. A window whose caption differs from the recorded one is found by its
# class when its application was started during the playback ---
workspace fallback "[$(window_json "notes.txt - Notepad" 60 70 420 310)]" "$(typing_events)"
play fallback
sleep 2
start_notepad
finish 30
[[ "$OUTCOME" == "EscapePlay=0" ]] || fail "fallback: the new Notepad was not found by its class: $(cat "$PLAY_OUT")"
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hi" ]] || fail "fallback: Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
[[ "$(probe rect "$NOTEPAD_WINDOW")" == "60 70 480 380" ]] || fail "fallback: Notepad is at $(probe rect "$NOTEPAD_WINDOW")"
end_notepad "$NOTEPAD_PID" "$NOTEPAD_WINDOW"

# --- 7. A long recording, closed by the record of the screens it was made on,
# plays to its end: the screen record is read from the end of the file, and
# the events from its start, through the one open file ---
start_notepad
moves="$(for i in $(seq 0 2499); do
    printf '{"kind": "mouse", "window": -10, "x": %d, "y": %d, "left": 0, "middle": 0, "right": 0, "delta": 0}, ' \
        $((200 + i % 300)) $((200 + i % 200))
done)"
cat >"$E2E_WORK/long.json" <<JSON
{"version": 3, "password": null, "windows": [$(window_json "$CAPTION" 120 90 500 360)], "lockKeys": null,
 "events": [$moves $(key_json 1 $VK_H 0 200), $(key_json 1 $VK_H 1 0), $(key_json 1 $VK_I 0 150), $(key_json 1 $VK_I 1 0)],
 "screens": {"monitors": [{"left": 0, "top": 0, "right": 1280, "bottom": 1024, "workLeft": 0, "workTop": 0,
                           "workRight": 1280, "workBottom": 1024, "dpi": 96, "primary": true}],
             "windows": [{"counter": 1, "caption": "$CAPTION", "class": "Notepad", "clientLeft": 124,
                          "clientTop": 132, "clientRight": 616, "clientBottom": 446, "program": "notepad.exe"}]}}
JSON
dxln build "$E2E_WORK/long.json" "$E2E_WORK/long.dxln" || fail "dxln cannot build long"
(($(stat -c %s "$E2E_WORK/long.dxln") > 65536)) || fail "long: the file is not longer than one read from its end"
play long
finish 60
[[ "$OUTCOME" == "EscapePlay=0" ]] || fail "long: the playback was stopped: $(cat "$PLAY_OUT")"
[[ "$(notepad_text "$NOTEPAD_WINDOW")" == "hi" ]] || fail "long: Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
[[ "$(probe rect "$NOTEPAD_WINDOW")" == "120 90 620 450" ]] || fail "long: Notepad is at $(probe rect "$NOTEPAD_WINDOW")"
end_notepad "$NOTEPAD_PID" "$NOTEPAD_WINDOW"

pass "typing, placement, restore, ESC, missing window, close command, class fallback, a long recording"
