#!/usr/bin/env bash
# The file grid and the drop-down list behave as Windows controls, with real
# clicks and keys in the Classic window's advanced view: the columns fill the
# grid without a horizontal scroll bar, and its three rows, which fit, need no
# vertical one; a right click on a row that is not the current one selects the
# whole row and opens the context menu there, and chooses its file in the
# drop-down list, which a click on the header undoes; the focused drop-down
# list with no entry chosen shows no selection bar; its open list is as wide as its
# longest name; F1 opens the help (here missing, so its error tells).
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
rm -f "$PROGRAM_DIR/Help.htm"
prepare_program_folder
printf '[Settings]\r\nViewCategory=Classic\r\nViewType=Advanced\r\n' >"$PROGRAM_DIR/SETTINGS.INI"
for name in "First" "Second" "A workspace file whose name is far longer than the list box"; do
    notepad_workspace "$name" 760 560 400 300
done
start_dexlane
main="$(wait_shown_main_window 30)" || fail "no main window"
child() { probe children "$main" | awk -F'\t' -v c="$1" '$2 == c {print $1; exit}'; }
grid="$(child SysListView32)"
combo="$(child ComboBox)"
[[ -n "$grid" && -n "$combo" ]] || fail "no grid or drop-down list: $(probe children "$main")"
centre() {
    local left top right bottom
    read -r left top right bottom < <(probe "$@")
    echo "$(((left + right) / 2)) $(((top + bottom) / 2))"
}
# pixel X Y: the colour on the screen there, as ImageMagick names it.
pixel() {
    screenshot "$E2E_WORK/screen.xwd"
    convert "$E2E_WORK/screen.xwd" -format "%[pixel:p{$1,$2}]" info:
}
# A point in the empty right part of a cell of the grid (item, column).
cell_point() {
    local left top right bottom
    read -r left top right bottom < <(probe cell "$grid" "$1" "$2")
    echo "$((right - 4)) $(((top + bottom) / 2))"
}

# --- Scroll bars only where needed; the columns fill the client area.
for _ in $(seq 30); do
    read -r style _ < <(probe styles "$grid")
    ((style & 0x00100000)) || break
    sleep 0.2
done
((style & 0x00100000)) && fail "the grid shows a horizontal scroll bar (style $style)"
((style & 0x00200000)) && fail "the grid's three rows show a vertical scroll bar (style $style)"
read -r left _ right _ < <(probe client "$grid")
columns=$(probe grid "$grid" | awk -F'\t' '$1 == "column" {sum += $6} END {print sum}')
((columns == right - left)) || fail "the columns are $columns pixels wide in a client area of $((right - left))"

# --- A right click on a row that is not the current row selects it and opens the context menu.
row="$(probe grid "$grid" | awk -F'\t' '$1 == "item" && $3 == "Second.dxln" {print $2}')"
[[ -n "$row" ]] || fail "the grid does not list Second.dxln: $(probe grid "$grid")"
[[ "$(probe selection "$grid")" != *"selected $row "* ]] || fail "row $row is selected before the click"
activate_window "$main"
xdotool mousemove $(centre cell "$grid" "$row" 0)
sleep 0.2
xdotool click 3
menu="$(wait_for_window --class "#32768" --visible --timeout 5000)" ||
    fail "a right click on a row that was not current opened no context menu"
[[ "$(probe selection "$grid")" == "selected $row focused $row" ]] ||
    fail "the right click did not select its row: $(probe selection "$grid")"
xdotool key Escape
probe wait-closed "$menu" --timeout 5000 >/dev/null || fail "Esc left the context menu open"
sleep 0.3
# The whole row shows as selected: its empty last cell in the colour of its first.
selected=$(pixel $(cell_point "$row" 0))
[[ "$(pixel $(cell_point "$row" 2))" == "$selected" ]] || fail "only part of the selected row is highlighted"
other=$((row == 0 ? 1 : 0))
[[ "$(pixel $(cell_point "$other" 2))" != "$selected" ]] || fail "a row that is not selected looks selected"

# The file selected in the grid is chosen in the drop-down list too; a click
# on the header leaves none chosen in either.
[[ "$(probe text "$combo")" == "Second.dxln" ]] || fail "the right click chose '$(probe text "$combo")' in the list"
read -r left top right _ < <(probe rect "$grid")
xdotool mousemove $(((left + right) / 2)) $((top + 10))
sleep 0.2
xdotool click 1
sleep 0.3
[[ "$(probe text "$combo")" == "" ]] || fail "a click on the header left '$(probe text "$combo")' chosen"
[[ "$(probe selection "$grid")" == "selected focused $row" ]] ||
    fail "a click on the header left the grid's selection: $(probe selection "$grid")"

# --- The drop-down list: no selection bar while empty, an open list as wide as the longest name.
xdotool mousemove $(centre rect "$combo")
sleep 0.2
xdotool click 1
list="$(wait_for_window --class ComboLBox --visible --timeout 5000)" || fail "the drop-down list did not open"
read -r list_left _ list_right _ < <(probe rect "$list")
read -r box_left box_top box_right box_bottom < <(probe rect "$combo")
dropped=$(probe dropped-width "$combo")
((dropped >= box_right - box_left + 100 && list_right - list_left == dropped)) ||
    fail "the open list is $((list_right - list_left)) pixels wide (dropped width $dropped) for a box of $((box_right - box_left))"
xdotool key Escape
for _ in $(seq 50); do
    probe list | awk -F'\t' -v h="$list" '$1 == h && $3 == 0 {found = 1} END {exit !found}' && break
    sleep 0.1
done
probe list | awk -F'\t' -v h="$list" '$1 == h && $3 == 1 {found = 1} END {exit !found}' && fail "Esc left the list open"
sleep 0.3
[[ "$(probe foreground)" == "$main" ]] || fail "the main window lost the focus"
field=$(pixel $((box_left + 20)) $(((box_top + box_bottom) / 2)))
[[ "$field" != "$selected" ]] || fail "the empty drop-down list shows a selection bar ($field)"

# --- F1 opens the help, whichever control has the focus.
xdotool mousemove $(centre cell "$grid" "$row" 1)
sleep 0.2
xdotool click 1
sleep 0.3
xdotool key F1
box="$(wait_for_window --caption "Dexlane Error" --visible --timeout 10000)" || fail "F1 did not open the help"
text="$(probe children "$box" | awk -F'\t' '$2 == "Static" && $3 != "" {print $3}')"
[[ "$text" == "Dexlane could not open its help \"$(win_path "$PROGRAM_DIR")\\Help.htm\""* ]] || fail "F1 showed \"$text\""
probe close "$box"
pass
