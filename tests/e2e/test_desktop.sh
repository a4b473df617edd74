#!/usr/bin/env bash
# The Win32 desktop backend against Wine's real services: Notepad is found,
# read, moved and typed into; xdotool input reaches both hooks in order with
# sensible times and windows; files, settings and the system services answer
# as on Windows; the accuracy of Pause is printed.
source "$(dirname "$0")/lib/harness.sh"

SMOKE="$E2E_BIN_DIR/desktop_smoke.exe"
[[ -f "$SMOKE" ]] || fail "$SMOKE is missing: build the mingw preset first"

# smoke STEP ARGS...: runs one step of the driver, showing its report; fails the test on a failed check.
smoke() {
    local report
    report="$(wine "$SMOKE" "$@" 2>&1 | tr -d '\r')" && local status=0 || local status=$?
    printf '%s\n' "$report" | sed "s/^/[$1] /"
    ((status == 0)) || fail "desktop_smoke $1 reported a failure"
}

start_notepad

smoke windows
# The driver has moved Notepad; the probe sees the same place.
read -r left top right bottom < <(probe rect "$NOTEPAD_WINDOW")
[[ "$left $top $right $bottom" == "60 70 560 450" ]] ||
    fail "Notepad is at $left $top $right $bottom after the move, expected 60 70 560 450"

# Hooks: the driver prints "ready" once both hooks are installed; the input
# goes to Notepad's client area (the window now spans 60..560 x 70..450).
hooks_report="$E2E_WORK/hooks.out"
wine "$SMOKE" hooks 200 200 300 250 >"$hooks_report" 2>&1 &
hooks_pid=$!
HARNESS_PIDS+=("$hooks_pid")
for _ in $(seq 200); do
    grep -q '^ready' "$hooks_report" 2>/dev/null && break
    kill -0 "$hooks_pid" 2>/dev/null || break
    sleep 0.1
done
grep -q '^ready' "$hooks_report" || fail "the hooks were not installed: $(tr -d '\r' <"$hooks_report")"
xdotool mousemove 200 200 sleep 0.2 mousemove 300 250 sleep 0.2 click 1 key a key b
wait "$hooks_pid" && hooks_status=0 || hooks_status=$?
tr -d '\r' <"$hooks_report" | sed 's/^/[hooks] /'
((hooks_status == 0)) || fail "desktop_smoke hooks reported a failure"

# The click left the caret in Notepad; the injected keys go after whatever xdotool typed.
smoke inject
text="$(probe text "$NOTEPAD_WINDOW")"
[[ "$text" == *dx* ]] || fail "Notepad's text is \"$text\", expected it to contain \"dx\""

smoke pause
DEXLANE_SMOKE_VALUE="hello world" smoke system "two words" plain
pass
