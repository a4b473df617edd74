#!/usr/bin/env bash
# A recording on the real desktop: with the hooks of a recording start
# installed, real X input (a move, a click and typing into Wine's Notepad, a
# click on its menu, ESC, fast typing, a click into the recorder's own window) becomes the
# expected records, Notepad's window entry is taken from the live window, and
# the input still reaches Notepad unchanged. Input that arrives as a burst
# after the program was busy keeps its order and its true deltas.
source "$(dirname "$0")/lib/harness.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"
[[ -f "$DRIVER_record_session" ]] || fail "$DRIVER_record_session is missing"

start_notepad
read -r n_left n_top n_right n_bottom < <(probe rect "$NOTEPAD_WINDOW")
edit="$(probe children "$NOTEPAD_WINDOW" | awk -F'\t' '$2 == "Edit" {print $1; exit}')"
[[ -n "$edit" ]] || fail "Notepad has no Edit child"
read -r e_left e_top e_right e_bottom < <(probe rect "$edit")

work_win="$(win_path "$E2E_WORK")"

# start_session NAME [BUSY_MS]: a recording session whose files are named
# after NAME; returns once its hooks are installed. Sets SESSION_PID.
start_session() {
    local name=$1 busy=${2:-0}
    wine "$DRIVER_record_session" "$work_win\\$name.dxln" "$work_win\\$name.tuvo" "$work_win\\$name.ready" \
        "$work_win\\$name.stop" 90000 "$busy" >"$E2E_WORK/$name.out" 2>&1 &
    SESSION_PID=$!
    HARNESS_PIDS+=("$SESSION_PID")
    for _ in $(seq 300); do
        [[ -e "$E2E_WORK/$name.ready" ]] && return 0
        kill -0 "$SESSION_PID" 2>/dev/null || fail "the $name driver ended early: $(cat "$E2E_WORK/$name.out")"
        sleep 0.1
    done
    fail "the $name driver did not install its hooks"
}

# stop_session NAME: stops it, checks its summary and dumps its workspace file
# to $E2E_WORK/NAME.json.
stop_session() {
    local name=$1
    touch "$E2E_WORK/$name.stop"
    wait_for_exit "$SESSION_PID" 20 || fail "the $name driver did not stop"
    wait "$SESSION_PID" || fail "the $name driver failed: $(cat "$E2E_WORK/$name.out")"
    grep -q "overflowed=0 timedout=0 reinstalled=0" "$E2E_WORK/$name.out" || fail "$name summary: $(cat "$E2E_WORK/$name.out")"
    dxln dump "$E2E_WORK/$name.dxln" >"$E2E_WORK/$name.json" || fail "dxln cannot read the $name workspace file"
}

start_session session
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
stop_session session
[[ "$(probe text "$edit")" == "hiquickly" ]] || fail "Notepad did not get the typed text: '$(probe text "$edit")'"

python3 - "$E2E_WORK/session.json" <<PY || fail "the recording is not as expected (see above)"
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

# A burst: the program is busy while the pointer moves in 10 ms steps and then
# clicks; the input waits for it and arrives all at once. Every move keeps its
# place and the deltas are those of the input, not of its late delivery.
start_session burst 4000
# The line runs inside Notepad's edit area: Wine sees pointer motion only over
# its own windows, and where Notepad opens depends on where it was last closed.
line_y=$((e_top + 10))
line_x=$((e_left + 5))
line_step=$(((e_right - e_left - 10) / 100))
((line_step >= 1)) || fail "Notepad's edit area is too narrow for the burst"
line_end_x=$((line_x + 99 * line_step))
moves=()
for step in $(seq 0 99); do moves+=(mousemove $((line_x + step * line_step)) "$line_y" sleep 0.01); done
burst_started_ms=$(date +%s%3N)
xdotool "${moves[@]}" mousemove "$click_x" "$click_y" click 1
burst_ended_ms=$(date +%s%3N)
sleep 4
stop_session burst

python3 - "$E2E_WORK/burst.json" <<PY || fail "the burst is not recorded as expected (see above)"
import json, sys

events = json.load(open(sys.argv[1]))["events"]
problems = []
moves = [e for e in events if e["kind"] == "mouse" and e["window"] == -10 and e["y"] == $line_y]
xs = [e["x"] for e in moves]
if len(set(xs)) < 20 or xs != sorted(xs) or xs[-1] != $line_end_x:
    problems.append("moves along the line: %r" % xs)
last_move = events.index(moves[-1]) if moves else 0
clicks = [(e["left"], e["window"]) for e in events[last_move:] if e["kind"] == "mouse" and e["left"]]
if clicks != [(1, 1), (2, 1)]:
    problems.append("the click after the moves: %r" % clicks)
span = sum(e["delta"] for e in events[events.index(moves[0]) + 1:last_move + 1]) if moves else 0
if not 900 <= span <= $burst_ended_ms - $burst_started_ms:
    problems.append("the moves span %d ms" % span)
for p in problems:
    print("  " + p)
sys.exit(1 if problems else 0)
PY
pass "$(wc -c <"$E2E_WORK/session.dxln") bytes, $(grep -o 'windows=[0-9]*' "$E2E_WORK/session.out")"
