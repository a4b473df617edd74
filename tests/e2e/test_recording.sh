#!/usr/bin/env bash
# A recording on the real desktop: with the hooks of a recording start
# installed, real X input (a move, a click and typing into Wine's Notepad, a
# click on its menu, ESC, fast typing, a click into the recorder's own window) becomes the
# expected records, Notepad's window entry is taken from the live window, and
# the input still reaches Notepad unchanged.
source "$(dirname "$0")/lib/harness.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"
[[ -f "$DRIVER_record_session" ]] || fail "$DRIVER_record_session is missing"

start_notepad
read -r n_left n_top n_right n_bottom < <(probe rect "$NOTEPAD_WINDOW")
edit="$(probe children "$NOTEPAD_WINDOW" | awk -F'\t' '$2 == "Edit" {print $1; exit}')"
[[ -n "$edit" ]] || fail "Notepad has no Edit child"
read -r e_left e_top e_right e_bottom < <(probe rect "$edit")

work_win="$(win_path "$E2E_WORK")"
workspace="$E2E_WORK/session.dxln"
ready="$E2E_WORK/ready"
stop="$E2E_WORK/stop"
wine "$DRIVER_record_session" "$work_win\\session.dxln" "$work_win\\TempZAD.tuvo" "$work_win\\ready" \
    "$work_win\\stop" 90000 >"$E2E_WORK/driver.out" 2>&1 &
driver_pid=$!
HARNESS_PIDS+=("$driver_pid")
for _ in $(seq 300); do
    [[ -e "$ready" ]] && break
    kill -0 "$driver_pid" 2>/dev/null || fail "the driver ended early: $(cat "$E2E_WORK/driver.out")"
    sleep 0.1
done
[[ -e "$ready" ]] || fail "the driver did not install its hooks"
own_window="$(wait_for_window --caption "Record Session" --visible --timeout 10000)" ||
    fail "the driver's own window did not appear"
read -r o_left o_top o_right o_bottom < <(probe rect "$own_window")

click_x=$(((e_left + e_right) / 2))
click_y=$(((e_top + e_bottom) / 2))
menu_x=$((n_left + 20))
menu_y=$((e_top - 8))
own_x=$(((o_left + o_right) / 2))
own_y=$(((o_top + o_bottom) / 2))

input_started_ms=$(date +%s%3N)
xdotool mousemove "$click_x" "$click_y"
sleep 0.3
xdotool click 1
sleep 0.3
xdotool type --delay 120 "hi"
sleep 0.3
xdotool mousemove "$menu_x" "$menu_y" click 1
sleep 0.5
xdotool key Escape
sleep 0.3
xdotool mousemove "$click_x" "$click_y" click 1
sleep 0.3
xdotool type --delay 8 "quickly"
sleep 0.3
xdotool mousemove "$own_x" "$own_y" click 3
sleep 0.5
input_ended_ms=$(date +%s%3N)
touch "$stop"
wait_for_exit "$driver_pid" 20 || fail "the driver did not stop"
wait "$driver_pid" || fail "the driver failed: $(cat "$E2E_WORK/driver.out")"
[[ -f "$workspace" ]] || fail "no workspace file was written"

[[ "$(probe text "$edit")" == "hiquickly" ]] || fail "Notepad did not get the typed text: '$(probe text "$edit")'"

dxln dump "$workspace" >"$E2E_WORK/dump.json" || fail "dxln cannot read the workspace file"

python3 - "$E2E_WORK/dump.json" <<PY || fail "the recording is not as expected (see above)"
import json, sys

doc = json.load(open(sys.argv[1]))
problems = []
def check(ok, what):
    if not ok:
        problems.append(what)

check(doc["version"] == 3 and doc["password"] is None and doc["end"] == "complete", "header or end: %r" % doc)
windows = doc["windows"]
check(len(windows) >= 1, "no window records")
notepad = windows[0] if windows else {}
check(notepad.get("counter") == 1, "first window counter")
check(notepad.get("class") == "Notepad", "class %r" % notepad.get("class"))
check(notepad.get("caption") == "Untitled - Notepad", "caption %r" % notepad.get("caption"))
check((notepad.get("left"), notepad.get("top"), notepad.get("width"), notepad.get("height")) ==
      ($n_left, $n_top, $n_right - $n_left, $n_bottom - $n_top), "rect %r" % notepad)
check(notepad.get("captionAdded") is True and notepad.get("created") is False, "flags %r" % notepad)
check([w["counter"] for w in windows] == list(range(1, len(windows) + 1)), "counters %r" % windows)
check(doc["lockKeys"] is not None, "no lock-key record")

events = doc["events"]
buttons = [e for e in events if e["kind"] == "mouse" and e["window"] != -10]
keys = [e for e in events if e["kind"] == "key"]
moves = [e for e in events if e["kind"] == "mouse" and e["window"] == -10]
check(len(moves) >= 2, "mouse moves: %d" % len(moves))
check(all(e["delta"] >= 0 and e["delta"] < 20000 for e in events), "deltas %r" % [e["delta"] for e in events])
# Every delta is at least the pause the script made before that input, and
# from the first input on they add up to no more than the time the input took.
total = sum(e["delta"] for e in events[1:])
check(2000 <= total <= $input_ended_ms - $input_started_ms, "the deltas add up to %d ms" % total)

# The click into the edit area, then the click on the menu bar: Notepad's.
lefts = [(e["left"], e["x"], e["y"], e["window"]) for e in buttons if e["left"]]
check(lefts[:3] == [(1, $click_x, $click_y, 1), (2, $click_x, $click_y, 1), (1, $menu_x, $menu_y, 1)],
      "left-button events %r" % lefts)
# Nothing of the click into the recorder's own window.
check(not any(e["right"] for e in buttons), "the right click into the own window was recorded")
check(not any($o_left <= e["x"] < $o_right and $o_top <= e["y"] < $o_bottom for e in buttons),
      "a button event inside the own window")

# h and i down and up, ESC down and up, then the fast typing, in order, for Notepad.
def typed(text):
    return [(ord(c.upper()), up) for c in text for up in (0, 1)]
codes = [(e["keyCode"], e["keyUp"]) for e in keys]
check(codes == typed("hi") + [(0x1B, 0), (0x1B, 1)] + typed("quickly"), "key events %r" % codes)
check(all(e["window"] == 1 and e["extra"] == 0 for e in keys), "key windows %r" % keys)
check(len(keys) == 20 and keys[0]["delta"] >= 250 and keys[4]["delta"] >= 450,
      "key deltas %r" % [e["delta"] for e in keys])
# In time order: the edit click before the keys, the keys before the menu click.
order = [("click" if e["kind"] == "mouse" else "key") for e in events if e["kind"] == "key" or e in buttons]
check(order[:2] == ["click", "click"] and order[2:6] == ["key"] * 4, "order %r" % order)

for p in problems:
    print("  " + p)
sys.exit(1 if problems else 0)
PY
grep -q "overflowed=0 timedout=0" "$E2E_WORK/driver.out" || fail "driver summary: $(cat "$E2E_WORK/driver.out")"
pass "$(wc -c <"$workspace") bytes, $(grep -o 'windows=[0-9]*' "$E2E_WORK/driver.out")"
