#!/usr/bin/env bash
# Sets the machine up, builds Dexlane and starts dexlane.exe under Wine.
# Arguments are passed to dexlane.exe (for example the path of a workspace file).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# The native build brings the dxln tool for workspace files.
bash scripts/build.sh linux mingw

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$PWD/build/mingw/wine-prefix}"

xvfb_pid=""
stop_xvfb() { if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi; }
trap stop_xvfb EXIT

if [[ -z "${DISPLAY:-}" ]]; then
    number_file="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    while [[ ! -s "$number_file" ]]; do sleep 0.1; done
    export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
    rm -f "$number_file"
    cat <<MESSAGE
This machine has no display, so Dexlane runs on the virtual display $DISPLAY.
To look at it, from another terminal:
    xwd -root -display $DISPLAY -out dexlane.xwd     (a screenshot; open it with any image viewer)
    x11vnc -display $DISPLAY                          (then connect a VNC viewer, if x11vnc is installed)
Close Dexlane with Ctrl+C here.
MESSAGE
fi

if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    echo "run: preparing the Wine prefix $WINEPREFIX (once, about 15 s)"
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi
# A display without a window manager (this script's own, or a bare Xvfb that
# another program started) draws no frames: Wine then draws them itself. With
# a window manager, the window manager does.
if [[ -n "$xvfb_pid" ]] || ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    managed=N
else
    managed=Y
fi
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d "$managed" /f >/dev/null 2>&1
wineserver -w

echo "run: starting dexlane.exe"
wine build/mingw/src/app/dexlane.exe "$@"
