#!/usr/bin/env bash
# dexlane.exe starts under Wine and shows its Classic main window, captioned
# "Dexlane", at its designed size; closing that window ends the program.
source "$(dirname "$0")/lib/harness.sh"

copy_program
start_dexlane
window="$(wait_for_window --caption Dexlane --visible --timeout 20000)" ||
    fail "no visible window captioned \"Dexlane\""

shown="$(probe list | awk -F'\t' '$3 == 1 && $7 == "Dexlane"' | wc -l)"
((shown == 1)) || fail "$shown visible windows captioned \"Dexlane\", expected one"

# 7080 x 2790 twips at (4065, 4245), at Wine's 96 dots per inch (15 twips per pixel).
read -r left top right bottom < <(probe rect "$window")
((left == 271 && top == 283 && right - left == 472 && bottom - top == 186)) ||
    fail "window is $((right - left)) x $((bottom - top)) at ($left, $top), expected 472 x 186 at (271, 283)"

children="$(probe children "$window")"
grep -q $'\tComboBox\t' <<<"$children" || fail "no drop-down list in the main window: $children"
grep -q $'\tButton\t' <<<"$children" || fail "no button in the main window: $children"

probe close "$window"
wait_for_exit "$DEXLANE_PID" 15 || fail "dexlane.exe still runs after its window was closed"
probe find --caption Dexlane >/dev/null 2>&1 && fail "the \"Dexlane\" window outlived its process"
pass
