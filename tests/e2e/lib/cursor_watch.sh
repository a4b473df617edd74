# Watching the cursor the way a user's eye would, with cursor_watcher.exe, and
# finding the Linux process that runs a Windows program. Sourced after harness.sh.

# start_cursor_watch: starts the watcher and waits until it watches; sets WATCHER_PID.
start_cursor_watch() {
    local work_win
    work_win="$(win_path "$E2E_WORK")"
    rm -f "$E2E_WORK/watch.ready" "$E2E_WORK/watch.stop" "$E2E_WORK/watch.out"
    wine "$DRIVER_cursor_watcher" "$work_win\\watch.out" "$work_win\\watch.ready" "$work_win\\watch.stop" \
        120000 >/dev/null 2>&1 &
    WATCHER_PID=$!
    HARNESS_PIDS+=("$WATCHER_PID")
    for _ in $(seq 300); do
        [[ -e "$E2E_WORK/watch.ready" ]] && return 0
        sleep 0.05
    done
    fail "the cursor watcher did not start"
}

# stop_cursor_watch COUNT: ends the watch and writes the times in microseconds
# of the last COUNT changes of the cursor position into $E2E_WORK/watch.times;
# false when the watcher saw fewer (two moves between two of its looks).
stop_cursor_watch() {
    local count=$1
    : >"$E2E_WORK/watch.stop"
    wait "$WATCHER_PID" || fail "the cursor watcher failed"
    tail -n "$count" "$E2E_WORK/watch.out" | awk '{ print $1 }' >"$E2E_WORK/watch.times"
    (($(wc -l <"$E2E_WORK/watch.times") == count))
}

# program_process PID NAME: the Linux pid of the Windows program NAME.exe that
# `wine` started as PID (wine execs into the program, or a child of it holds it).
program_process() {
    local candidate
    for candidate in "$1" $(pgrep -P "$1" 2>/dev/null); do
        if tr '\0' ' ' <"/proc/$candidate/cmdline" 2>/dev/null | grep -qi "$2\.exe"; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}
