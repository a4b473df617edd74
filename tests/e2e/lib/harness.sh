# Shared set-up of the end-to-end tests; sourced by every tests/e2e/test_*.sh.
#
# On sourcing, a test gets its own Xvfb display, a Wine prefix (the one booted
# by run_all.sh, else a fresh one of its own), a fresh work folder, and a trap
# that ends the test's Wine processes and its display however the test ends.
#
# Exports: DEXLANE_EXE, PROBE_EXE, DXLN, E2E_BIN_DIR (driver exes; also one
# DRIVER_<name> per tests/e2e/drivers/<name>.cpp), E2E_WORK (fresh folder for
# the test's files), WINEPREFIX, DISPLAY.
#
# Set E2E_SCREEN (default 1280x1024x24) before sourcing for a screen of
# another size; restart_display changes it during the test.
#
# Helpers: probe, wait_for_window, activate_window, start_notepad, start_dexlane,
# start_wine, wait_for_exit, dxln, driver, win_path, copy_program, screenshot,
# restart_display, fail, pass.
#
# Set HARNESS_NO_INIT=1 before sourcing to get the functions only (run_all.sh).

set -euo pipefail

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
REPO_ROOT="$(cd "$E2E_DIR/../.." && pwd)"
MINGW_BUILD="${DEXLANE_MINGW_BUILD:-$REPO_ROOT/build/mingw}"
LINUX_BUILD="${DEXLANE_LINUX_BUILD:-$REPO_ROOT/build/linux}"

export DEXLANE_EXE="$MINGW_BUILD/src/app/dexlane.exe"
export E2E_BIN_DIR="$MINGW_BUILD/tests/e2e"
export PROBE_EXE="$E2E_BIN_DIR/probe.exe"
export DXLN="$LINUX_BUILD/tools/dxln/dxln"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

for _source in "$E2E_DIR"/drivers/*.cpp; do
    [[ -e "$_source" ]] || continue
    _name="$(basename "$_source" .cpp)"
    export "DRIVER_${_name//[^A-Za-z0-9_]/_}=$E2E_BIN_DIR/$_name.exe"
done
unset _source _name

TEST_NAME="$(basename "$0" .sh)"
HARNESS_PIDS=()
HARNESS_XVFB_PID=""

harness_log() { echo "[$TEST_NAME] $*" >&2; }

# Starts Xvfb on a display it picks itself (-displayfd), so that parallel runs
# never fight over a display number, with a screen of E2E_SCREEN (width x
# height x depth). Sets DISPLAY and HARNESS_XVFB_PID.
start_xvfb() {
    local number_file
    number_file="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    HARNESS_XVFB_PID=$!
    local tries=0
    while [[ ! -s "$number_file" ]]; do
        if ! kill -0 "$HARNESS_XVFB_PID" 2>/dev/null || ((++tries > 100)); then
            rm -f "$number_file"
            echo "Xvfb did not start" >&2
            return 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
    rm -f "$number_file"
}

stop_xvfb() {
    if [[ -n "$HARNESS_XVFB_PID" ]]; then
        kill "$HARNESS_XVFB_PID" 2>/dev/null || true
        wait "$HARNESS_XVFB_PID" 2>/dev/null || true
        HARNESS_XVFB_PID=""
    fi
}

# restart_display SIZE: ends the test's Wine programs and starts its display
# anew with a screen of SIZE (as 1280x1024x24), in the same Wine prefix: the
# desk of another day.
restart_display() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    stop_xvfb
    E2E_SCREEN=$1 start_xvfb
}

# Creates a fresh prefix at $1 and waits until Wine has finished setting it up.
# Bare Xvfb has no window manager, so Wine is told to draw the title bars and
# frames itself and to manage activation and focus as Windows does.
boot_prefix() {
    export WINEPREFIX="$1"
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
    wineserver -w
}

harness_cleanup() {
    local status=$?
    local pid
    for pid in "${HARNESS_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    if [[ -n "${WINEPREFIX:-}" ]]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
    for pid in "${HARNESS_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    stop_xvfb
    exit "$status"
}

# Ends the script when the Windows programs the tests need are not built.
require_mingw_build() {
    local required
    for required in "$DEXLANE_EXE" "$PROBE_EXE"; do
        if [[ ! -f "$required" ]]; then
            echo "[$TEST_NAME] $required is missing: build the mingw preset first" \
                "(cmake --preset mingw && cmake --build --preset mingw)" >&2
            exit 1
        fi
    done
}

harness_init() {
    require_mingw_build
    trap harness_cleanup EXIT
    trap 'exit 130' INT TERM
    start_xvfb
    if [[ -n "${E2E_SHARED_PREFIX:-}" ]]; then
        export WINEPREFIX="$E2E_SHARED_PREFIX"
    else
        harness_log "booting a fresh Wine prefix"
        boot_prefix "$MINGW_BUILD/e2e/prefix-$TEST_NAME"
    fi
    export E2E_WORK="$MINGW_BUILD/e2e/work-$TEST_NAME"
    rm -rf "$E2E_WORK"
    mkdir -p "$E2E_WORK"
}

# --- helpers for the tests ---

fail() {
    echo "FAIL: $TEST_NAME: $*" >&2
    screenshot "$MINGW_BUILD/e2e/$TEST_NAME-failure.xwd" 2>/dev/null || true
    exit 1
}

pass() {
    echo "PASS: $TEST_NAME${1:+: $*}"
    exit 0
}

# Runs probe.exe with the given arguments; prints its output without CRs.
probe() { wine "$PROBE_EXE" "$@" | tr -d '\r'; }

# wait_for_window [--class C] [--caption T] [--visible] [--timeout ms]: prints the handle.
wait_for_window() { probe wait "$@"; }

# activate_window HWND: brings the window to the front and waits until it is
# the foreground window, so that keys sent next reach it even on a busy machine
# (a single SetForegroundWindow may be refused or take effect late).
activate_window() {
    local window=$1 tries
    for tries in $(seq 50); do
        probe activate "$window" >/dev/null 2>&1 || true
        [[ "$(probe foreground)" == "$window" ]] && return 0
        sleep 0.1
    done
    fail "window $window did not come to the front (foreground: $(probe foreground))"
}

# Starts a Windows program in the background; sets STARTED_PID.
start_wine() {
    wine "$@" >/dev/null 2>&1 &
    STARTED_PID=$!
    HARNESS_PIDS+=("$STARTED_PID")
}

# Starts Wine's Notepad and waits for its window; sets NOTEPAD_PID and
# NOTEPAD_WINDOW (not printed: a $(...) around it would lose the pid).
start_notepad() {
    start_wine notepad "$@"
    NOTEPAD_PID=$STARTED_PID
    NOTEPAD_WINDOW="$(wait_for_window --class Notepad --visible --timeout 20000)" ||
        fail "Notepad did not open"
}

# Starts a dexlane.exe (the built one unless DEXLANE_PROGRAM names a copy) with
# the given arguments; sets DEXLANE_PID.
start_dexlane() {
    start_wine "${DEXLANE_PROGRAM:-$DEXLANE_EXE}" "$@"
    DEXLANE_PID=$STARTED_PID
}

# wait_for_exit PID [seconds]: true when the process ended in time.
wait_for_exit() {
    local pid=$1 deadline=$((SECONDS + ${2:-10}))
    while kill -0 "$pid" 2>/dev/null; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# Copies dexlane.exe and its help file into a program folder of its own under
# E2E_WORK (files the program keeps beside itself then stay with the test) and
# sets DEXLANE_PROGRAM.
copy_program() {
    mkdir -p "$E2E_WORK/program"
    cp "$DEXLANE_EXE" "$(dirname "$DEXLANE_EXE")/Help.htm" "$E2E_WORK/program/"
    export DEXLANE_PROGRAM="$E2E_WORK/program/dexlane.exe"
}

dxln() { "$DXLN" "$@"; }

# run_log_lines FILE: the lines of a run log without the UTF-8 byte-order mark
# that Dexlane writes first and without their CRs.
run_log_lines() { sed '1s/^\xEF\xBB\xBF//' "$1" | tr -d '\r'; }

# driver NAME ARGS...: runs tests/e2e/drivers/NAME.cpp's exe in the foreground.
driver() {
    local name=$1
    shift
    wine "$E2E_BIN_DIR/$name.exe" "$@" | tr -d '\r'
}

# The Windows form of a Unix path ("Z:\...").
win_path() { winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# screenshot FILE: the whole virtual screen as an X window dump.
screenshot() { xwd -root -silent -display "$DISPLAY" -out "$1"; }

if [[ -z "${HARNESS_NO_INIT:-}" ]]; then
    harness_init
fi
