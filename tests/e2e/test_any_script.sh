#!/usr/bin/env bash
# Names outside the ANSI code page (Windows-1252 under Wine): dexlane.exe in a
# folder named in CJK characters starts cleanly and lists "café é.dxln",
# "emoji 😀.dxln" and "中文.dxln" by their names (read back with the wide
# messages); each plays into Notepad from the grid, from the command line and
# from a desktop shortcut made by Dexlane, is logged under its name, and is
# deleted from the grid. dxln.exe takes such a path too.
export LANG=C.UTF-8  # Wine passes command lines in the Unix charset
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

PROGRAM_DIR="$E2E_WORK/用户/Dexlane"
MACROS="$PROGRAM_DIR/My Macros"
mkdir -p "$PROGRAM_DIR"
cp "$DEXLANE_EXE" "$(dirname "$DEXLANE_EXE")/Help.htm" "$MINGW_BUILD/tools/dxln/dxln.exe" "$PROGRAM_DIR/"
export DEXLANE_PROGRAM="$PROGRAM_DIR/dexlane.exe"
prepare_program_folder
printf '[Settings]\r\nViewCategory=Classic\r\nViewType=Advanced\r\n' >"$PROGRAM_DIR/SETTINGS.INI"

NAMES=("café é.dxln" "emoji 😀.dxln" "中文.dxln")  # the order NTFS lists them in
for name in "${NAMES[@]}"; do notepad_workspace "${name%.dxln}" 760 560 400 300; done
wine "$(win_path "$PROGRAM_DIR")\\dxln.exe" dump "$(win_path "$MACROS/中文.dxln")" | grep -q '"Untitled - Notepad"' ||
    fail "dxln.exe cannot read a workspace file in a CJK folder"

# Deleted files go to the desktop's trash folder, under Wine: this test's own.
export XDG_DATA_HOME="$E2E_WORK/xdg-data"
start_notepad
PLAYED=0
# expect_played WHAT NAME: the success text came and went, Notepad got one
# more "hi", and the run log holds NAME's line with "Complete".
expect_played() {
    local status
    status="$(wait_for_status_text "successfully" 30)" || fail "$1 $2: no success text"
    probe wait-closed "$status" --timeout 10000 >/dev/null || fail "$1 $2: the success text stayed"
    PLAYED=$((PLAYED + 1))
    local expected="" i
    for ((i = 0; i < PLAYED; i++)); do expected+="hi"; done
    [[ "$(notepad_text "$NOTEPAD_WINDOW")" == "$expected" ]] ||
        fail "$1 $2: Notepad holds '$(notepad_text "$NOTEPAD_WINDOW")'"
    run_log_lines "$PROGRAM_DIR/dxlnlog.txt" |
        awk -F, -v n="$2" '$1 == n && $3 == "Complete" {found = 1} END {exit !found}' ||
        fail "$1 $2: the run log reads: $(cat "$PROGRAM_DIR/dxlnlog.txt")"
}
child() { probe children "$main" | awk -F'\t' -v c="$1" '$2 == c {print $1; exit}'; }
click_at() { xdotool mousemove $1 $2 && sleep 0.2 && xdotool click ${3:-1}; }
# grid_row NAME: the grid's row (from 0) that shows NAME.
grid_row() { probe grid "$grid" | awk -F'\t' -v n="$1" '$1 == "item" && $3 == n {print $2; exit}'; }
row_centre() {
    local row left top right bottom
    row="$(grid_row "$1")"
    [[ -n "$row" ]] || fail "the grid does not list $1: $(probe grid "$grid")"
    read -r left top right bottom < <(probe cell "$grid" "$row" 0)
    echo "$(((left + right) / 2)) $(((top + bottom) / 2))"
}
centre() {
    local left top right bottom
    read -r left top right bottom < <(probe rect "$1")
    echo "$(((left + right) / 2)) $(((top + bottom) / 2))"
}
# start_main: dexlane.exe without a file (ending the one that runs); sets main, combo and grid.
start_main() {
    start_dexlane
    main="$(wait_shown_main_window 30)" || fail "no main window"
    combo="$(child ComboBox)"
    grid="$(child SysListView32)"
    [[ -n "$combo" && -n "$grid" ]] || fail "no drop-down list or grid: $(probe children "$main")"
}

# --- A clean start that lists every name ---
start_main
sleep 1
probe find --caption "Dexlane Error" --visible >/dev/null 2>&1 && fail "the start showed an error"
[[ "$(probe items "$combo" | paste -sd'|')" == "$(IFS='|'; echo "${NAMES[*]}")" ]] ||
    fail "the drop-down list holds: $(probe items "$combo" | paste -sd'|')"
listed="$(probe grid "$grid" | awk -F'\t' '$1 == "item" && $3 != "" {print $3}' | paste -sd'|')"
[[ "$listed" == "$(IFS='|'; echo "${NAMES[*]}")" ]] || fail "the grid lists: $listed"
screenshot "$E2E_WORK/listed.xwd"

# --- Each plays from the grid and gets a desktop shortcut from its context menu ---
for name in "${NAMES[@]}"; do
    main="$(wait_shown_main_window 10)" || fail "the main window did not come back before $name"
    activate_window "$main"
    xdotool mousemove $(row_centre "$name")
    sleep 0.2
    xdotool click --repeat 2 --delay 80 1
    expect_played grid "$name"

    main="$(wait_shown_main_window 10)" || fail "the main window did not come back after $name"
    activate_window "$main"
    click_at $(row_centre "$name")
    click_at $(row_centre "$name") 3
    menu="$(wait_for_window --class "#32768" --visible --timeout 5000)" || fail "no context menu for $name"
    read -r left top right bottom < <(probe rect "$menu")
    click_at $((left + 30)) $((bottom - 10))  # "Create Shortcut on Desktop", the last item
    for _ in $(seq 50); do
        link="$(driver read_shortcut "Shortcut to $name.lnk")" && break
        sleep 0.2
    done
    [[ "$(awk -F'\t' '$1 == "arguments" {print $2}' <<<"$link")" == "\"$(win_path "$MACROS")\\$name\"" ]] ||
        fail "the shortcut to $name: $link"
    LINKS+=("$(awk -F'\t' '$1 == "link" {print $2}' <<<"$link")")
done

# --- Each plays from the command line (each start ends the Dexlane before) ---
for name in "${NAMES[@]}"; do
    start_dexlane "$(win_path "$MACROS/$name")"
    expect_played "command line" "$name"
done

# --- Each plays from its desktop shortcut ---
for i in "${!NAMES[@]}"; do
    wine start "${LINKS[$i]}" || fail "the shortcut to ${NAMES[$i]} does not start"
    expect_played shortcut "${NAMES[$i]}"
    rm -f "$(winepath -u "${LINKS[$i]}" 2>/dev/null)"
done

# --- Each is deleted from the grid, and its line leaves the log ---
start_main
for name in "${NAMES[@]}"; do
    activate_window "$main"
    click_at $(row_centre "$name")
    xdotool key Delete
    box="$(wait_for_window --caption Dexlane --class "#32770" --visible --timeout 10000)" || fail "no question for $name"
    question="$(probe children "$box" | awk -F'\t' '$2 == "Static" && $3 != "" {print $3}')"
    [[ "$question" == "Are you sure you want to delete '$name'?" ]] ||
        fail "the question reads '$question'"
    yes="$(probe children "$box" | awk -F'\t' '$2 == "Button" && $3 == "&Yes" {print $1; exit}')"
    click_at $(centre "$yes")
    probe wait-closed "$box" --timeout 5000 >/dev/null || fail "the question for $name stayed"
    for _ in $(seq 50); do [[ -e "$MACROS/$name" ]] || break; sleep 0.1; done
    [[ ! -e "$MACROS/$name" ]] || fail "Yes left $name"
    sleep 0.5
    [[ -z "$(grid_row "$name")" ]] || fail "the grid still lists $name"
    run_log_lines "$PROGRAM_DIR/dxlnlog.txt" | grep -qF "$name," && fail "the run log still has $name"
done
screenshot "$E2E_WORK/deleted.xwd"
pass
