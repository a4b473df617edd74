# Steps of a recording through dexlane.exe's windows, for the tests that
# record from the user interface; sourced after harness.sh.

# notepad_edit WINDOW: the handle of Notepad's edit area.
notepad_edit() {
    local edit
    edit="$(probe children "$1" | awk -F'\t' '$2 == "Edit" {print $1; exit}')"
    [[ -n "$edit" ]] || fail "Notepad has no Edit child"
    echo "$edit"
}

# click_control WINDOW: a real click on a control, near its top edge: the
# bottom of a control low in its window may lie under the window's frame.
click_control() {
    local left top right bottom
    read -r left top right bottom < <(probe rect "$1")
    xdotool mousemove $(((left + right) / 2)) $((top + 4)) click 1
}

# start_recording_program [Classic|Funky]: starts a copy of dexlane.exe in
# that look (Classic unless told), whose macro folder and run log exist
# already (no first-start notices); sets PROGRAM_DIR, MAIN_CAPTION and MAIN_WINDOW.
start_recording_program() {
    local view=${1:-Classic}
    copy_program
    PROGRAM_DIR="$E2E_WORK/program"
    mkdir -p "$PROGRAM_DIR/My Macros"
    : >"$PROGRAM_DIR/dxlnlog.txt"
    printf '[Settings]\r\nViewCategory=%s\r\nViewType=Basic\r\n' "$view" >"$PROGRAM_DIR/SETTINGS.INI"
    MAIN_CAPTION="Dexlane"
    [[ "$view" == Funky ]] && MAIN_CAPTION="Dexlane "
    start_dexlane
    MAIN_WINDOW="$(wait_for_window --caption "$MAIN_CAPTION" --visible --timeout 20000)" || fail "no main window"
}

# choose_file_new: File > New of the main window, from the keyboard.
choose_file_new() {
    activate_window "$MAIN_WINDOW"
    xdotool key alt+f
    sleep 0.5
    xdotool key Return  # New is the File menu's first command
}

# click_new: the main window's New button.
click_new() {
    local button
    button="$(probe children "$MAIN_WINDOW" | awk -F'\t' '$2 == "Button" && $3 == "New" {print $1; exit}')"
    [[ -n "$button" ]] || fail "no New button in the main window: $(probe children "$MAIN_WINDOW")"
    activate_window "$MAIN_WINDOW"
    click_control "$button"
}

# click_stop STOP_WINDOW: the stop button; prints the save dialog's handle.
click_stop() {
    local button
    button="$(probe children "$1" | awk -F'\t' '$2 == "Button" {print $1; exit}')"
    [[ -n "$button" ]] || fail "no button in the stop window"
    click_control "$button"
    wait_for_window --caption Save --visible --timeout 10000 || fail "no save dialog after the stop button"
}

# save_as DIALOG NAME: clicks into the file name box, types the name and
# presses Enter. Under a loaded machine the first keys can still reach the
# window that had the focus before the dialog; the box is read back and the
# name typed again when it did not arrive.
save_as() {
    local box tries
    box="$(probe children "$1" | awk -F'\t' '$2 == "Edit" {print $1; exit}')"
    [[ -n "$box" ]] || fail "the save dialog has no file name box"
    for tries in 1 2 3; do
        activate_window "$1"
        click_control "$box"
        sleep 0.3
        xdotool key ctrl+a BackSpace
        xdotool type --delay 50 "$2"
        [[ "$(probe text "$box")" == "$2" ]] && break
        ((tries < 3)) || fail "the name did not arrive in the save dialog: '$(probe text "$box")'"
    done
    xdotool key Return
    probe wait-closed "$1" --timeout 10000 >/dev/null || fail "the save dialog did not close"
}

# button_of WINDOW CAPTION: the handle of the window's button of that caption.
button_of() {
    probe children "$1" | awk -F'\t' -v caption="$2" '$2 == "Button" && $3 == caption {print $1; exit}'
}

# wait_for_overwrite_prompt: prints the handle of the visible window that asks
# before overwriting (captioned "Dexlane" like the main window, with Yes and No).
wait_for_overwrite_prompt() {
    local window
    for _ in $(seq 100); do
        for window in $(probe list | awk -F'\t' '$3 == 1 && $7 == "Dexlane" {print $1}'); do
            [[ -n "$(button_of "$window" Yes)" ]] && echo "$window" && return 0
        done
        sleep 0.1
    done
    fail "no overwrite prompt"
}

# record_typing TEXT: the New button, a click into Notepad's edit area and TEXT
# typed there, then the stop button; prints the save dialog's handle.
record_typing() {
    local edit stop_window left top right bottom
    edit="$(notepad_edit "$NOTEPAD_WINDOW")"
    click_new
    stop_window="$(wait_for_window --caption "Recording..." --visible --timeout 10000)" || fail "no stop window"
    [[ -n "${STOP_SHOT:-}" ]] && screenshot "$STOP_SHOT"
    STOP_REGION="$(probe region "$(probe children "$stop_window" | awk -F'\t' '$2 == "Button" {print $1; exit}')")"
    click_control "$edit"
    sleep 0.3
    xdotool type --delay 80 "$1"
    sleep 0.3
    click_stop "$stop_window"
}
