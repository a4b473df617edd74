#!/usr/bin/env bash
# The Win32 form toolkit under Wine, driven by the keyboard as a user would:
# typing reaches the text box's model, Tab walks the controls in order, Space
# toggles the check box, arrows pick list entries, Enter presses the focused
# or default button, Esc the cancel button, Alt+F4 closes, menu commands run,
# popup menus show their default item and run the chosen entry before they
# return, and the owner is disabled exactly while the modal form is open.
# Then a form built like the
# main windows: its file grid shows the model's headers and cells and hands
# real clicks, double clicks and keys to the model; its size is its client
# area, it is translucent, its picture buttons have rounded regions, its menu
# shows the items added at run time; and a status strip is borderless,
# topmost and without a taskbar button.
source "$(dirname "$0")/lib/harness.sh"

OUTPUT="$E2E_WORK/driver.out"

# Starts the driver and waits for its modal form; sets FORM.
start_driver() {
    wine "$DRIVER_toolkit_forms" >"$OUTPUT" 2>&1 &
    DRIVER_PID=$!
    HARNESS_PIDS+=("$DRIVER_PID")
    FORM="$(wait_for_window --caption "Toolkit Test" --visible --timeout 20000)" || fail "the test form did not open"
    activate_window "$FORM"
    sleep 0.3  # the form's thread puts the focus into its first control
}

# keys: xdotool words; "type:TEXT" types TEXT. expect: the lines the driver must print.
run_case() {
    local name=$1 keys=$2 expect=$3 word
    start_driver
    for word in $keys; do
        if [[ "$word" == type:* ]]; then xdotool type --delay 40 "${word#type:}"; else xdotool key "$word"; fi
        sleep 0.2
    done
    wait_for_exit "$DRIVER_PID" 15 || fail "$name: the test form is still open; printed: $(cat "$OUTPUT")"
    local printed
    printed="$(tr -d '\r' <"$OUTPUT" | grep -v '^shown$')"
    [[ "$printed" == "$expect" ]] || fail "$name: printed \"$printed\", expected \"$expect\""
    echo "ok: $name"
}

# The password character is the model's and the edit control hides the text.
start_driver
edit_style="$(probe children "$FORM" | awk -F'\t' '$2 == "Edit" {print $6}')"
(((edit_style & 0x20) != 0)) || fail "the text box is not a password box (style $edit_style)"
probe close "$FORM"
wait_for_exit "$DRIVER_PID" 15 || fail "the close message did not close the form"

while IFS='|' read -r name keys expect; do
    run_case "$name" "$keys" "$(printf '%b' "$expect")"
done <<'CASES'
enter presses the default button with what the user entered|type:abc Tab space Tab Down Return|choice index=0 text=alpha\nok text=abc checked=1 index=0 owner-enabled=0\nclosed owner-enabled=1
backspace edits what was typed|type:a1 BackSpace type:2 Return|ok text=a2 checked=0 index=-1 owner-enabled=0\nclosed owner-enabled=1
enter presses the focused button|Tab Tab Tab Tab Return|cancel\nclosed owner-enabled=1
space presses the focused button|Tab Tab Tab space|ok text= checked=0 index=-1 owner-enabled=0\nclosed owner-enabled=1
esc presses the cancel button|Escape|cancel\nclosed owner-enabled=1
alt+f4 closes without a button|alt+F4|closed owner-enabled=1
the mnemonic moves to its control|alt+o Return|ok text= checked=1 index=-1 owner-enabled=0\nclosed owner-enabled=1
menu commands run their handler|alt+t Return alt+t Return Escape|menu toggle checked=1\nmenu toggle checked=0\ncancel\nclosed owner-enabled=1
a popup runs the chosen entry before it returns, hidden ones left out|alt+m Down Return Escape|popup default second\npopup chose first\npopup returned\ncancel\nclosed owner-enabled=1
a popup closed with esc chooses nothing|alt+m Escape Escape|popup default second\npopup returned\ncancel\nclosed owner-enabled=1
CASES
# ----- The form built like the main windows -----

MAIN_OUTPUT="$E2E_WORK/main-form.out"
SAID=0  # lines of MAIN_OUTPUT checked so far

# expect_said LINE...: the driver's next lines are these, in this order.
expect_said() {
    local line got deadline
    for line in "$@"; do
        deadline=$((SECONDS + 10))
        while (($(tr -d '\r' <"$MAIN_OUTPUT" | wc -l) <= SAID)); do
            ((SECONDS < deadline)) ||
                fail "the driver did not say \"$line\"; it said: $(tail -n +$((SAID + 1)) "$MAIN_OUTPUT")"
            sleep 0.1
        done
        SAID=$((SAID + 1))
        got="$(tr -d '\r' <"$MAIN_OUTPUT" | sed -n "${SAID}p")"
        [[ "$got" == "$line" ]] || fail "the driver said \"$got\", expected \"$line\""
    done
}

# The centre of grid cell (item, sub-item) on the screen: "x y".
cell_centre() {
    local left top right bottom
    read -r left top right bottom < <(probe cell "$GRID" "$1" "$2") || fail "no cell $1,$2"
    echo "$(((left + right) / 2)) $(((top + bottom) / 2))"
}

# The handle of the main form's control of that class and caption.
control_of() {
    probe children "$MAIN" | awk -F'\t' -v class="$1" -v caption="$2" '$2 == class && $3 == caption {print $1}'
}

# click_control HWND: a real click at the middle of the control.
click_control() {
    local left top right bottom
    read -r left top right bottom < <(probe rect "$1")
    xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) sleep 0.2 click 1
    sleep 0.3
}

# keys KEY...: xdotool key presses at a pace the menus follow.
keys() {
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.25
    done
}

# click_cell ITEM SUBITEM [xdotool click arguments]
click_cell() {
    local item=$1 sub=$2
    shift 2
    # shellcheck disable=SC2046
    xdotool mousemove $(cell_centre "$item" "$sub") sleep 0.2 click "$@"
    sleep 0.3
}

wine "$DRIVER_toolkit_main_form" >"$MAIN_OUTPUT" 2>&1 &
HARNESS_PIDS+=("$!")
MAIN="$(wait_for_window --caption "Toolkit Main" --visible --timeout 20000)" ||
    fail "the main test form did not open"
activate_window "$MAIN"
expect_said "shown"
GRID="$(probe children "$MAIN" | awk -F'\t' '$2 == "SysListView32" {print $1}')"
[[ -n "$GRID" ]] || fail "the form has no list view for its grid"

# Headers from row 0 with the header alignment, data rows as items.
grid_dump="$(probe grid "$GRID")"
columns="$(grep '^column' <<<"$grid_dump" | cut -f3-5)"
[[ "$columns" == "$(printf 'File Name\tcenter\tleft\nLast Run Time\tcenter\tleft\nStatus\tcenter\tleft')" ]] ||
    fail "grid columns: $columns"
[[ "$(grep -c '^item' <<<"$grid_dump")" == 62 ]] || fail "the grid does not list 62 rows: $grid_dump"
[[ "$(grep $'^item\t61\t' <<<"$grid_dump" | cut -f3-)" == "$(printf 'file62.dxln\trun 62\tSuccess')" ]] ||
    fail "the last row reads: $(grep $'^item\t61\t' <<<"$grid_dump")"
echo "ok: the grid shows the model's headers and rows"

click_cell 2 1 1
expect_said "down button=1 row=3 col=1 mouse=3,1 text=run 3"
click_cell 4 0 --repeat 2 --delay 80 1
expect_said "down button=1 row=5 col=0 mouse=5,0 text=file5.dxln" \
    "down button=1 row=5 col=0 mouse=5,0 text=file5.dxln" "double row=5 col=0 mouse=5,0 text=file5.dxln"
echo "ok: a click makes a cell current, a double click raises the event"

for key in Return Delete Down Right; do
    xdotool key "$key"
    sleep 0.2
done
expect_said "key 13 row=5 col=0 mouse=5,0 text=file5.dxln" "key 46 row=5 col=0 mouse=5,0 text=file5.dxln" \
    "key 40 row=6 col=0 mouse=5,0 text=file6.dxln" "key 39 row=6 col=1 mouse=5,0 text=run 6"
echo "ok: Enter, Delete and the arrows reach the grid's key handler"

click_cell 3 0 3
expect_said "down button=2 row=4 col=0 mouse=4,0 text=file4.dxln"
echo "ok: a right click makes its cell current, as a list selects the item a context menu opens on"

# The header is row 0: reported under the mouse, never the current cell.
read -r _ grid_top _ _ < <(probe client "$GRID")
read -r x _ < <(cell_centre 0 1)
xdotool mousemove "$x" $((grid_top + 6)) sleep 0.2 click --repeat 2 --delay 80 1
sleep 0.3
expect_said "down button=1 row=4 col=0 mouse=0,1 text=file4.dxln" "down button=1 row=4 col=0 mouse=0,1 text=file4.dxln" \
    "double row=4 col=0 mouse=0,1 text=file4.dxln"
echo "ok: the header row reports row 0 and stays out of the current cell"

# shellcheck disable=SC2046
xdotool mousemove $(cell_centre 1 0) sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove $(cell_centre 3 0) sleep 0.3 mouseup 1
expect_said "down button=1 row=2 col=0 mouse=2,0 text=file2.dxln" "rowsel 4 row=2"
echo "ok: dragging with the left button stretches the selection"

# The window is as large as its client area needs: 7080 x 2790 twips at 96 dpi.
read -r left top right bottom < <(probe client "$MAIN")
[[ "$((right - left)) $((bottom - top))" == "472 186" ]] || fail "client area $left $top $right $bottom"
styles="$(probe styles "$MAIN")"
(((${styles#* } & 0x80000) != 0)) || fail "the main form is not layered: $styles"
[[ "$(probe alpha "$MAIN")" == 229 ]] || fail "the main form's alpha is $(probe alpha "$MAIN")"
[[ "$(probe region "$(control_of Button Open)")" != none ]] || fail "the Open button has no window region"
STATUS="$(probe find --caption "Toolkit Status")" || fail "no status strip"
read -r style extended < <(probe styles "$STATUS")
(((style & 0x80000000) != 0 && (style & 0x00C00000) == 0)) || fail "the status strip has a caption: $style"
(((extended & 0x88) == 0x88)) || fail "the status strip is not a topmost tool window: $extended"
label_style="$(probe children "$STATUS" | awk -F'\t' '$2 == "Static" {print $6}')"
(((label_style & 0x00800000) != 0)) || fail "the status label has no border (style $label_style)"
echo "ok: client size, translucency, regions and the status strip's frame"

click_control "$(control_of Button Open)"
click_control "$(control_of Button Close)"  # disabled: nothing happens
click_control "$(control_of Button New)"
expect_said "openButton clicked" "newButton clicked"
echo "ok: picture buttons take clicks, a disabled one does not"

# Basic hides the grid and shortens the window by it; the Toggle button returns.
keys alt+e b
expect_said "basic"
[[ "$(probe children "$MAIN" | awk -F'\t' '$2 == "SysListView32" {print $4}')" == 0 ]] || fail "the grid is still shown"
read -r left top right bottom < <(probe client "$MAIN")
(((bottom - top) == 186 - 133)) || fail "the Basic client area is $((bottom - top)) high"
click_control "$(control_of Button "")"
expect_said "advanced"
echo "ok: the grid hides and shows with the window's height"

# The Files menu: a greyed placeholder while empty, the names once filled,
# the placeholder again once emptied. Edit's separator is passed over.
keys alt+f Return Escape Escape alt+e Return alt+f Return
expect_said "chose one.dxln"
keys alt+f Down Return
expect_said "chose two.dxln"
keys alt+e Down Return alt+f Return Escape Escape alt+e Return alt+f Return
expect_said "chose one.dxln"
echo "ok: menu items added and removed at run time show each time the menu opens"

probe minimize "$MAIN"
expect_said "state minimized"
probe restore "$MAIN"
expect_said "state normal"
echo "ok: the user's minimizing and restoring reach the form"

# The program minimizes the form (no event: the program knows), the user restores it.
keys alt+e m
sleep 0.5
[[ "$(probe list | awk -F'\t' -v w="$MAIN" '$1 == w {print $4}')" == 1 ]] || fail "the form did not minimize"
probe restore "$MAIN"
expect_said "state normal"
echo "ok: the program's minimizing shows on screen"

screenshot "$E2E_WORK/main-form.xwd"
probe close "$MAIN"
expect_said "close requested by user" "closed"
pass
