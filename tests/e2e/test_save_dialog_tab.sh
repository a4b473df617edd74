#!/usr/bin/env bash
# The save dialog's password box is a Tab stop only while it takes a password:
# read-only (the "Password Protection" box unticked) Tab passes it by; a real
# click on the tick makes it one, a second click leaves it out again.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/recording_ui.sh"

readonly WS_TABSTOP=0x10000 ES_PASSWORD=0x20

# is_tab_stop EDIT: whether the edit control has WS_TABSTOP.
is_tab_stop() {
    local style
    style="$(probe styles "$1" | awk '{print $1}')"
    (((style & WS_TABSTOP) != 0))
}

# expect_tab_stop EDIT yes|no WHEN: waits a moment for the dialog to follow the click.
expect_tab_stop() {
    local tries
    for tries in $(seq 20); do
        if is_tab_stop "$1"; then [[ "$2" == yes ]] && return; else [[ "$2" == no ]] && return; fi
        sleep 0.1
    done
    fail "$3: the password box is $([[ "$2" == yes ]] && echo "no Tab stop" || echo "a Tab stop")"
}

start_recording_program
click_new
stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"
dialog="$(click_stop "$stop_window")"
password=""
while IFS=$'\t' read -r handle class _; do
    [[ "$class" == Edit ]] || continue
    style="$(probe styles "$handle" | awk '{print $1}')"
    if (((style & ES_PASSWORD) != 0)); then password=$handle; fi
done < <(probe children "$dialog")
[[ -n "$password" ]] || fail "no password box in the save dialog: $(probe children "$dialog")"
tick="$(probe children "$dialog" | awk -F'\t' '$2 == "Button" && $3 == "Password Protection" {print $1; exit}')"
[[ -n "$tick" ]] || fail "no \"Password Protection\" box in the save dialog"

expect_tab_stop "$password" no "at first, unticked"
activate_window "$dialog"
click_control "$tick"
expect_tab_stop "$password" yes "ticked"
sleep 1  # not a double click
click_control "$tick"
expect_tab_stop "$password" no "unticked again"

pass "the read-only password box takes no Tab stop"
