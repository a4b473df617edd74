#!/usr/bin/env bash
# The Win32 form toolkit under Wine, driven by the keyboard as a user would:
# typing reaches the text box's model, Tab walks the controls in order, Space
# toggles the check box, arrows pick list entries, Enter presses the focused
# or default button, Esc the cancel button, Alt+F4 closes, menu commands run,
# popup menus run the chosen entry before they return, and the owner is
# disabled exactly while the modal form is open.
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
a popup runs the chosen entry before it returns, hidden ones left out|alt+m Down Return Escape|popup chose first\npopup returned\ncancel\nclosed owner-enabled=1
a popup closed with esc chooses nothing|alt+m Escape Escape|popup returned\ncancel\nclosed owner-enabled=1
CASES
pass
