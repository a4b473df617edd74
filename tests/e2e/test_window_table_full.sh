#!/usr/bin/env bash
# A recording that meets more windows than a workspace file can describe: a
# program of 75 windows, each clicked once through the real user interface.
# The click into the 71st window brings the notice into the stop window at
# once, while the recording runs; stop and save then keep the first 70
# windows and their clicks.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"

# The stop window's notice text, when it shows one.
shown_notice() {
    probe children "$1" | awk -F'\t' '$2 == "Static" && $4 == 1 && $3 != "" {print $3; exit}'
}

start_recording_program
wine "$E2E_BIN_DIR/many_windows.exe" 75 >"$E2E_WORK/centres.txt" 2>/dev/null &
HARNESS_PIDS+=($!)
wait_for_window --caption "Window 75" --visible --timeout 20000 >/dev/null || fail "the 75 windows did not open"
mapfile -t centres < <(tr -d '\r' <"$E2E_WORK/centres.txt")
((${#centres[@]} == 75)) || fail "the windows' program gave ${#centres[@]} places"

click_new
stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"
read -r _ _ narrow_right narrow_bottom < <(probe rect "$stop_window")
for i in $(seq 0 69); do
    # shellcheck disable=SC2086
    xdotool mousemove ${centres[$i]} click 1
done
sleep 0.5
[[ -z "$(shown_notice "$stop_window")" ]] || fail "the notice came with 70 windows: $(shown_notice "$stop_window")"

# shellcheck disable=SC2086
xdotool mousemove ${centres[70]} click 1
for _ in $(seq 30); do [[ -n "$(shown_notice "$stop_window")" ]] && break; sleep 0.1; done
notice="$(shown_notice "$stop_window")"
[[ "$notice" == "This recording has met 70 windows"* ]] || fail "no notice in the stop window: '$notice'"
read -r left top right bottom < <(probe rect "$stop_window")
((right == narrow_right && bottom == narrow_bottom)) ||
    fail "the stop window left its corner: $left $top $right $bottom (was right $narrow_right, bottom $narrow_bottom)"
((right - left > 300)) || fail "the stop window did not widen for the notice: $left $top $right $bottom"
screenshot "$E2E_WORK/notice.xwd"
for i in $(seq 71 74); do
    # shellcheck disable=SC2086
    xdotool mousemove ${centres[$i]} click 1
done

dialog="$(click_stop "$stop_window")"
save_as "$dialog" "many windows"
workspace="$PROGRAM_DIR/My Macros/many windows.dxln"
[[ -f "$workspace" ]] || fail "no workspace file: $(ls "$PROGRAM_DIR/My Macros")"
dxln dump "$workspace" >"$E2E_WORK/saved.json" || fail "dxln cannot read the saved file"
python3 - "$E2E_WORK/saved.json" <<'PY' || fail "the saved recording is not as expected (see above)"
import json, sys
saved = json.load(open(sys.argv[1]))
captions = [w["caption"] for w in saved["windows"]]
if captions != ["Window %d" % n for n in range(1, 71)]:
    print("  windows %r" % captions)
    sys.exit(1)
presses = [e["window"] for e in saved["events"] if e["kind"] == "mouse" and e["left"] == 1]
if presses != list(range(1, 71)):
    print("  presses in windows %r" % presses)
    sys.exit(1)
PY
pass "the notice at the 71st window, and the first 70 saved"
