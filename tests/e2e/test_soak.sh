#!/usr/bin/env bash
# A long playback from the command line, with long pauses, while the user types
# at another window: the playback's ESC watch still stops it at the end, in a
# pause with Shift held down by the playback, and no key or mouse button is
# left held. (Shift is pressed only after the user's typing: Wine takes the
# modifier states from the X server whenever the focus changes.)
source "$(dirname "$0")/lib/harness.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

VK_SHIFT=16
VK_A=65
VK_Z=90
PRESSES=8
PAUSE_MS=4000  # between the presses: 8 of them make the playback last over 30 s
# Before Z, the pause ESC is typed in: the test sees the last press only once
# its look at both windows comes round, which took over 13 s on a busy
# machine. ESC ends the pause, so its length costs nothing otherwise.
LAST_PAUSE_MS=40000

copy_program
PROGRAM_DIR="$E2E_WORK/program"
mkdir -p "$PROGRAM_DIR/My Macros"
RUN_LOG="$PROGRAM_DIR/dxlnlog.txt"
: >"$RUN_LOG"

# The recorded Notepad, and the user's own Notepad with a file of its own (so
# that its caption differs).
start_notepad
TARGET_PID=$NOTEPAD_PID
TARGET_WINDOW=$NOTEPAD_WINDOW
: >"$E2E_WORK/typing.txt"
start_wine notepad "$(win_path "$E2E_WORK/typing.txt")"
USER_PID=$STARTED_PID
USER_WINDOW="$(wait_for_window --caption "typing.txt - Notepad" --visible --timeout 20000)" ||
    fail "the user's Notepad did not open"

key_json() { printf '{"kind": "key", "window": 1, "keyCode": %d, "keyUp": %d, "extra": 0, "delta": %d}' "$@"; }
events="$(key_json $VK_A 0 500), $(key_json $VK_A 1 0)"
for ((i = 1; i < PRESSES; i++)); do events+=", $(key_json $VK_A 0 $PAUSE_MS), $(key_json $VK_A 1 0)"; done
# ESC comes in the pause before Z, with Shift held.
events+=", $(key_json $VK_SHIFT 0 300), $(key_json $VK_Z 0 $LAST_PAUSE_MS), $(key_json $VK_Z 1 0), $(key_json $VK_SHIFT 1 0)"
cat >"$E2E_WORK/soak.json" <<JSON
{"version": 3, "windows": [{"counter": 1, "caption": "Untitled - Notepad", "class": "Notepad", "left": 40,
  "top": 40, "height": 300, "width": 500, "created": false, "captionAdded": false}],
 "lockKeys": {"capsLock": false, "numLock": false}, "events": [$events]}
JSON
dxln build "$E2E_WORK/soak.json" "$PROGRAM_DIR/My Macros/soak.dxln" || fail "dxln cannot build the soak file"

window_text() {
    local edit
    edit="$(probe children "$1" | awk -F'\t' '$2 == "Edit" {print $1; exit}')"
    [[ -n "$edit" ]] || fail "window $1 has no Edit child"
    probe text "$edit"
}

# What the playback typed: a press that comes while the user has the other
# window in front lands there, so both windows count. The user types no a or z.
played_text() { { window_text "$TARGET_WINDOW"; window_text "$USER_WINDOW"; } | tr -cd 'AaZz'; }

start_dexlane "$(win_path "$PROGRAM_DIR/My Macros/soak.dxln")"
started=$SECONDS

# The user types at the other window in the long pauses, until the last press arrived.
typed_bursts=0
until [[ "$(played_text | tr -cd 'Aa' | wc -c)" -ge $PRESSES ]]; do
    ((SECONDS - started < 90)) || fail "the playback did not type its $PRESSES presses: '$(played_text)'"
    kill -0 "$DEXLANE_PID" 2>/dev/null || fail "dexlane.exe ended during the playback: $(cat "$RUN_LOG")"
    probe activate "$USER_WINDOW" >/dev/null 2>&1 || true
    xdotool type --delay 25 "typing test "
    typed_bursts=$((typed_bursts + 1))
    sleep 0.5
done
((typed_bursts >= 10)) || fail "only $typed_bursts bursts were typed during the playback"

# ESC, typed for real, in the last pause, once Shift is down.
sleep 1.5
xdotool key Escape
deadline=$((SECONDS + 20))
until run_log_lines "$RUN_LOG" | grep -q '^soak.dxln,'; do
    ((SECONDS < deadline)) || fail "the playback did not end after ESC"
    sleep 0.2
done
run_log_lines "$RUN_LOG" | grep -q '^soak.dxln,.*,Failed To Open' || fail "ESC did not stop the playback: $(cat "$RUN_LOG")"
((SECONDS - started >= 30)) || fail "the playback lasted only $((SECONDS - started)) s"
[[ "$(played_text)" != *[Zz]* ]] || fail "the event after ESC was played: '$(played_text)'"
[[ "$(window_text "$USER_WINDOW")" == *"typing test"* ]] || fail "the user's typing did not arrive"

# Nothing the playback pressed is held now, Shift included, and no button.
# The playback's activations move the focus while xdotool types the user's
# letters; Wine then takes the X server's key map at that moment, which can
# leave one of those letters (never pressed by the playback) marked as down.
# Such a letter is Wine's to account for and is reported, not judged.
user_keys=" 0x20 0x45 0x47 0x49 0x4e 0x50 0x53 0x54 0x59 "  # "typing test "
held="$(probe keys-held)"
stuck=""
for key in $held; do
    [[ "$key" == none || "$user_keys" == *" $key "* ]] || stuck+=" $key"
done
[[ -z "$stuck" ]] || fail "keys still held after the playback:$stuck (all held: $held)"
[[ "$held" == "none" ]] || echo "test_soak: Wine left the user's own keys marked as held: $held" >&2

kill "$USER_PID" "$TARGET_PID" 2>/dev/null || true
pass "$((SECONDS - started)) s, $typed_bursts bursts typed meanwhile"
