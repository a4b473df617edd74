#!/usr/bin/env bash
# The main windows of dexlane.exe in a program folder of their own: the two
# notices of a first start, the drop-down list filled from "My Macros" by name
# without regard to case, the Basic and Advanced sizes switched by a click on
# Toggle, the look switched from the View menu (the Aqua window at the place
# the user dragged the Classic window to, layered), and "SETTINGS.INI" written at every close and
# read at the next start. Closing a window leaves the program in the tray; the
# next start ends it. Without a usable macro folder the program ends after its
# notice, its run log kept. A screenshot of each look in each size is kept in
# the build folder.
source "$(dirname "$0")/lib/harness.sh"

copy_program
PROGRAM_FOLDER="$E2E_WORK/program"
SHOTS="$MINGW_BUILD/e2e/mainwindow"
mkdir -p "$SHOTS"

# Client area of a window: sets WIDTH and HEIGHT (pixels).
client_size() {
    local left top right bottom
    read -r left top right bottom < <(probe client "$1")
    WIDTH=$((right - left))
    HEIGHT=$((bottom - top))
}

# The text of a message box: its static control's caption.
notice_text() { probe children "$1" | awk -F'\t' '$2 == "Static" && $3 != "" {print $3}'; }

# Starts dexlane.exe and waits for the main window of the look; sets WINDOW.
# The new Dexlane ends the one left running in the tray.
start_look() {
    local caption=$1 previous=${DEXLANE_PID:-}
    start_dexlane
    WINDOW="$(wait_for_window --caption "$caption" --class DexlaneForm --visible --timeout 20000)" ||
        fail "no visible window captioned \"$caption\""
    [[ -z "$previous" ]] || wait_for_exit "$previous" 15 || fail "the Dexlane started before still runs"
}

# Closes the shown window as its close box does: it hides, the program stays in the tray.
close_window() {
    probe close "$WINDOW"
    local tries
    for tries in $(seq 50); do
        probe list | awk -F'\t' -v h="$WINDOW" '$1 == h && $3 == 0 {found = 1} END {exit !found}' && return
        sleep 0.1
    done
    fail "the window is still shown after its close box"
}

expect_size() {
    local what=$1 width=$2 height=$3
    client_size "$WINDOW"
    ((WIDTH == width && HEIGHT == height)) ||
        fail "$what: client area $WIDTH x $HEIGHT, expected $width x $height"
}

expect_setting() {
    local key=$1 value=$2 ini="$PROGRAM_FOLDER/SETTINGS.INI" tries
    for tries in $(seq 30); do
        [[ -f "$ini" ]] && tr -d '\r' <"$ini" | grep -qx "$key=$value" && break
        sleep 0.1
    done
    [[ -f "$ini" ]] || fail "no SETTINGS.INI beside the program"
    tr -d '\r' <"$ini" | grep -qx "$key=$value" || fail "SETTINGS.INI lacks $key=$value: $(cat "$ini")"
    tr -d '\r' <"$ini" | grep -qx '\[Settings\]' || fail "SETTINGS.INI lacks its section: $(cat "$ini")"
}

# A real click at the middle of a control of the window.
click_control() {
    local left top right bottom
    read -r left top right bottom < <(probe rect "$1")
    xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
}

# The Toggle button: the main window's only button without a caption.
toggle_button() { probe children "$WINDOW" | awk -F'\t' '$2 == "Button" && $3 == "" {print $1; exit}'; }

# drag_by_caption HWND DX DY: a press on the caption, a move in steps, a release.
# Sets window_left and window_top to the place before the drag.
drag_by_caption() {
    local window=$1 dx=$2 dy=$3 right bottom
    read -r window_left window_top right bottom < <(probe rect "$window")
    activate_window "$window"
    xdotool mousemove $((window_left + 150)) $((window_top + 8)) mousedown 1
    sleep 0.3
    xdotool mousemove $((window_left + 150 + dx / 2)) $((window_top + 8 + dy / 2))
    sleep 0.3
    xdotool mousemove $((window_left + 150 + dx)) $((window_top + 8 + dy))
    sleep 0.3
    xdotool mouseup 1
    sleep 0.5
}

grid_visible() { probe children "$WINDOW" | awk -F'\t' '$2 == "SysListView32" {print $4; exit}'; }

shot() {
    sleep 0.5
    screenshot "$SHOTS/$1.xwd"
    convert "$SHOTS/$1.xwd" "$SHOTS/$1.png" 2>/dev/null || true
}

# --- First start: the folder and the run log are made, each with its notice.
start_dexlane
program_win="$(win_path "$PROGRAM_FOLDER")"
expected=("Could not find folder: '$program_win\\My Macros'. Created a new one."
          "Could not find file: '$program_win\\dxlnlog.txt'. Created a new one.")
for text in "${expected[@]}"; do
    box="$(wait_for_window --caption "Dexlane Error" --visible --timeout 20000)" || fail "no notice: expected \"$text\""
    shown="$(notice_text "$box")"
    [[ "$shown" == "$text" ]] || fail "notice \"$shown\", expected \"$text\""
    probe close "$box"
    probe wait-closed "$box" --timeout 5000 || fail "the notice did not close"
done
[[ -d "$PROGRAM_FOLDER/My Macros" && -f "$PROGRAM_FOLDER/dxlnlog.txt" ]] || fail "folder or run log not made"
WINDOW="$(wait_for_window --caption Dexlane --class DexlaneForm --visible --timeout 20000)" ||
    fail "no Classic window after the notices"
# Without settings: Classic and Basic, 7080 x (2790 - 1995) twips at 15 twips per pixel.
expect_size "Classic, Basic" 472 53
close_window
# The first close that only hides says so in a balloon at the tray icon.
balloon=""
for _ in $(seq 50); do
    balloon="$(probe list | awk -F'\t' '$6 == "tooltips_class32" && $3 == 1 {print $1; exit}')"
    [[ -n "$balloon" ]] && break
    sleep 0.1
done
sleep 0.5
screenshot "$E2E_WORK/tray-balloon.xwd"
[[ -n "$balloon" ]] || fail "the first close showed no balloon at the tray icon"
expect_setting TrayBalloonShown 1
expect_setting ViewCategory Classic
expect_setting ViewType Basic
echo "ok: first start"

# --- The files of "My Macros", by name without regard to case; folders are not listed.
# They and the run log are put there by hand while no Dexlane runs: one asked
# to end at the next start prunes the run log against the lists it read at
# its own start, which know nothing of them.
wine taskkill /f /pid "$(probe list | awk -F"\t" '$6 == "DexlaneTrayWindow" {print $2; exit}')" >/dev/null 2>&1
wait_for_exit "$DEXLANE_PID" 15 || fail "the Dexlane in the tray did not end"
for name in zeta.dxln Alpha.dxln notes.txt Gamma.DXLN beta.dxln README mid.dxln; do
    printf 'x' >"$PROGRAM_FOLDER/My Macros/$name"
done
mkdir -p "$PROGRAM_FOLDER/My Macros/Old"
printf 'Alpha.dxln,12/20/2026 9:30:00 AM,Complete\r\n' >"$PROGRAM_FOLDER/dxlnlog.txt"
start_look Dexlane
combo="$(probe children "$WINDOW" | awk -F'\t' '$2 == "ComboBox" {print $1; exit}')"
items="$(probe items "$combo" | paste -sd,)"
[[ "$items" == "Alpha.dxln,beta.dxln,Gamma.DXLN,mid.dxln,notes.txt,README,zeta.dxln" ]] ||
    fail "drop-down entries: $items"
[[ -z "$(probe text "$combo")" ]] || fail "the drop-down list has a selection: $(probe text "$combo")"
echo "ok: drop-down entries"
shot classic-basic

# --- Toggle, clicked: Advanced shows the grid below the strip, and back.
[[ "$(grid_visible)" == 0 ]] || fail "the grid is shown in Basic"
activate_window "$WINDOW"
click_control "$(toggle_button)"
sleep 0.5
expect_size "Classic, Advanced" 472 186
[[ "$(grid_visible)" == 1 ]] || fail "the grid is hidden in Advanced"
shot classic-advanced
click_control "$(toggle_button)"
sleep 0.5
expect_size "Classic, Basic again" 472 53
click_control "$(toggle_button)"
sleep 0.5
close_window
expect_setting ViewType Advanced
echo "ok: toggle"

# --- Advanced is read back; View > Aqua shows the Aqua window at the Classic window's place.
start_look Dexlane
expect_size "Classic, Advanced at start" 472 186
# The user drags the window by its caption first: the model follows.
drag_by_caption "$WINDOW" 60 40
read -r classic_left classic_top _ < <(probe rect "$WINDOW")
((classic_left == window_left + 60 && classic_top == window_top + 40)) || fail "the drag did not move the window"
activate_window "$WINDOW"
xdotool key alt+f
sleep 0.4
xdotool key Right  # the View menu, opened at its first item, "Aqua"
sleep 0.4
xdotool key Return
AQUA="$(wait_for_window --caption "Dexlane " --class DexlaneForm --visible --timeout 10000)" ||
    fail "View > Aqua showed no window captioned \"Dexlane \""
sleep 0.5
[[ "$(probe list | awk -F'\t' -v w="$WINDOW" '$1 == w {print $3}')" == 0 ]] || fail "the Classic window is still shown"
WINDOW="$AQUA"
read -r aqua_left aqua_top _ < <(probe rect "$WINDOW")
((aqua_left == classic_left && aqua_top == classic_top)) ||
    fail "the Aqua window is at ($aqua_left, $aqua_top), the Classic window was at ($classic_left, $classic_top)"
expect_size "Aqua, Advanced" 472 183
alpha="$(probe alpha "$WINDOW")"
[[ "$alpha" == 229 ]] || fail "the Aqua window's alpha is $alpha, expected 229"
shot aqua-advanced
activate_window "$WINDOW"
click_control "$(toggle_button)"
sleep 0.5
expect_size "Aqua, Basic" 472 50
read -r left top _ < <(probe rect "$WINDOW")
((left == aqua_left && top == aqua_top)) || fail "Toggle moved the Aqua window to ($left, $top)"
shot aqua-basic
close_window
expect_setting ViewCategory Funky
expect_setting ViewType Basic
echo "ok: aqua"

# --- The stored look is read back: the Aqua window, layered, at its start.
start_look "Dexlane "
alpha="$(probe alpha "$WINDOW")"
[[ "$alpha" == 229 ]] || fail "the Aqua window started with alpha $alpha, expected 229"
expect_size "Aqua, Basic at start" 472 50
close_window
run_log_lines "$PROGRAM_FOLDER/dxlnlog.txt" | grep -qx 'Alpha.dxln,12/20/2026 9:30:00 AM,Complete' ||
    fail "the run log lost its line: $(cat "$PROGRAM_FOLDER/dxlnlog.txt")"
echo "ok: aqua at start"

# --- A file named "My Macros" where the folder should be: one notice, then the
# program ends (before it would look for another Dexlane, so the one in the tray goes first).
kill "$DEXLANE_PID"
wait_for_exit "$DEXLANE_PID" 15 || fail "the Dexlane in the tray did not end"
rm -rf "$PROGRAM_FOLDER/My Macros"
printf 'not a folder' >"$PROGRAM_FOLDER/My Macros"
start_dexlane
box="$(wait_for_window --caption "Dexlane Error" --visible --timeout 20000)" || fail "no notice for the unusable folder"
shown="$(notice_text "$box")"
[[ "$shown" == "Please make sure you have a Directory 'My Macros' at $program_win" ]] || fail "notice \"$shown\""
probe close "$box"
wait_for_exit "$DEXLANE_PID" 15 || fail "dexlane.exe still runs without its macro folder"
run_log_lines "$PROGRAM_FOLDER/dxlnlog.txt" | grep -qx 'Alpha.dxln,12/20/2026 9:30:00 AM,Complete' ||
    fail "the run log was pruned against the empty lists: $(cat "$PROGRAM_FOLDER/dxlnlog.txt")"
pass
