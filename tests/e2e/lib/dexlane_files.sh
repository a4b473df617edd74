# Helpers for the tests that run dexlane.exe on workspace files of its own
# "My Macros": building files with dxln, reading the status window, the main
# windows and the tray icon. Sourced after harness.sh and copy_program.

PROGRAM_DIR="$E2E_WORK/program"
MACROS="$PROGRAM_DIR/My Macros"

# The macro folder and an empty run log, so that no first-start notices appear.
prepare_program_folder() {
    mkdir -p "$MACROS"
    : >"$PROGRAM_DIR/dxlnlog.txt"
}

# notepad_workspace NAME LEFT TOP WIDTH HEIGHT: NAME.dxln in "My Macros" types
# "hi" into Wine's Notepad after placing it.
notepad_workspace() {
    local name=$1
    cat >"$E2E_WORK/$name.json" <<JSON
{"version": 3, "password": null,
 "windows": [{"counter": 1, "caption": "Untitled - Notepad", "class": "Notepad", "left": $2, "top": $3,
              "height": $5, "width": $4, "created": false, "captionAdded": false}],
 "lockKeys": null,
 "events": [{"kind": "key", "window": 1, "keyCode": 72, "keyUp": 0, "extra": 0, "delta": 200},
            {"kind": "key", "window": 1, "keyCode": 72, "keyUp": 1, "extra": 0, "delta": 0},
            {"kind": "key", "window": 1, "keyCode": 73, "keyUp": 0, "extra": 0, "delta": 150},
            {"kind": "key", "window": 1, "keyCode": 73, "keyUp": 1, "extra": 0, "delta": 0}]}
JSON
    dxln build "$E2E_WORK/$name.json" "$MACROS/$name.dxln" || fail "dxln cannot build $name"
}

# moves_workspace NAME COUNT DELTA: NAME.dxln in "My Macros" moves the mouse
# COUNT times along y = 300, 20 px apart from x = 200, each move DELTA ms after
# the one before it, over no window.
moves_workspace() {
    awk -v count="$2" -v delta="$3" 'BEGIN {
        printf "{\"version\": 3, \"windows\": [], \"lockKeys\": null, \"events\": ["
        for (i = 0; i < count; i++)
            printf "%s{\"kind\": \"mouse\", \"window\": -10, \"x\": %d, \"y\": 300, \"left\": 0, \"middle\": 0, \"right\": 0, \"delta\": %d}",
                (i ? ", " : ""), 200 + 20 * i, delta
        print "]}"
    }' >"$E2E_WORK/$1.json"
    dxln build "$E2E_WORK/$1.json" "$MACROS/$1.dxln" || fail "dxln cannot build $1"
}

notepad_text() {
    local edit
    edit="$(probe children "$1" | awk -F'\t' '$2 == "Edit" {print $1; exit}')"
    [[ -n "$edit" ]] || fail "Notepad has no Edit child"
    probe text "$edit"
}

# The visible windows of Dexlane's process, one handle a line, whose caption is
# exactly "Dexlane" or "Dexlane " (the two main windows).
shown_main_windows() {
    probe list | awk -F'\t' -v pid="$(dexlane_windows_pid)" \
        '$2 == pid && $3 == 1 && $6 == "DexlaneForm" && ($7 == "Dexlane" || $7 == "Dexlane ") {print $1}'
}

# The Windows process id of the running dexlane.exe (the pid the probe lists).
dexlane_windows_pid() {
    probe list | awk -F'\t' '$6 == "DexlaneTrayWindow" {print $2; exit}'
}

# wait_shown_main_window SECONDS: prints the main window once one is shown.
wait_shown_main_window() {
    local deadline=$((SECONDS + $1)) shown
    while ((SECONDS < deadline)); do
        shown="$(shown_main_windows | head -1)"
        [[ -n "$shown" ]] && echo "$shown" && return 0
        sleep 0.2
    done
    return 1
}

# wait_for_status_text WORD SECONDS: the status window once its text holds
# WORD; prints its handle.
wait_for_status_text() {
    local word=$1 deadline=$((SECONDS + $2)) window
    while ((SECONDS < deadline)); do
        for window in $(probe list | awk -F'\t' '$3 == 1 && $6 == "DexlaneForm" && $7 == "" {print $1}'); do
            if probe children "$window" 2>/dev/null | awk -F'\t' -v w="$word" 'index($3, w) {found = 1} END {exit !found}'; then
                echo "$window"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# tray_click [--repeat N] BUTTON: clicks Dexlane's icon in Wine's system tray
# window, the first icon of its row (the only one in a test's own display).
tray_click() {
    local repeat=1
    if [[ $1 == --repeat ]]; then
        repeat=$2
        shift 2
    fi
    local button=${1:-1} tray left top right bottom
    tray="$(wait_for_window --caption "Wine System Tray" --visible --timeout 10000)" ||
        fail "Wine shows no system tray window"
    read -r left top right bottom < <(probe client "$tray")
    xdotool mousemove $((left + 12)) $((top + 12))
    sleep 0.3
    xdotool click --repeat "$repeat" --delay 80 "$button"
}
