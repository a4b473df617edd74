#!/usr/bin/env bash
# One Dexlane at a time, also when it is started many times in quick
# succession: 20 starts 0.2 s apart leave exactly one running, the newest,
# and 50 starts at once leave exactly one, with its main window and its tray
# icon. Each older one ends as at its own exit, with its settings written,
# or gives way before it has shown anything.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

copy_program
prepare_program_folder

# start_many COUNT GAP: COUNT starts GAP seconds apart; sets STARTED to their pids, newest last.
start_many() {
    STARTED=()
    for _ in $(seq "$1"); do
        start_dexlane
        STARTED+=("$DEXLANE_PID")
        sleep "$2"
    done
}

# settle: waits until only one of STARTED runs and shows one tray window; sets SURVIVOR.
settle() {
    local alive pid
    for _ in $(seq 600); do
        alive=()
        for pid in "${STARTED[@]}"; do kill -0 "$pid" 2>/dev/null && alive+=("$pid"); done
        if ((${#alive[@]} <= 1)) && (($(probe list | awk -F'\t' '$6 == "DexlaneTrayWindow"' | wc -l) == 1)); then
            SURVIVOR=${alive[0]:-}
            return 0
        fi
        sleep 0.2
    done
    fail "$1: ${#alive[@]} of the ${#STARTED[@]} Dexlanes still run"
}

started_at=$SECONDS
start_many 20 0.2
settle "20 starts 0.2 s apart"
[[ "$SURVIVOR" == "${STARTED[19]}" ]] || fail "20 starts 0.2 s apart: not the newest Dexlane survived"
wait_shown_main_window 20 >/dev/null || fail "the surviving Dexlane shows no main window"
echo "20 starts 0.2 s apart settled after $((SECONDS - started_at)) s"
[[ -f "$PROGRAM_DIR/SETTINGS.INI" ]] || fail "the Dexlanes that were ended wrote no settings"

started_at=$SECONDS
start_many 50 0
settle "50 starts at once"
[[ -n "$SURVIVOR" ]] || fail "50 starts at once: none survived"
wait_shown_main_window 30 >/dev/null || fail "after 50 starts at once no main window is shown"
owners="$(probe list | awk -F'\t' '$6 == "DexlaneForm" || $6 == "DexlaneTrayWindow" {print $2}' | sort -u | wc -l)"
((owners == 1)) || fail "after 50 starts at once $owners processes own Dexlane windows"
echo "50 starts at once settled after $((SECONDS - started_at)) s"
pass
