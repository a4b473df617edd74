#!/usr/bin/env bash
# At 144 dots per inch (LogPixels 144), where the strip's 4335 twips are 433.5
# pixels, the status strip of a playback fills the bottom right corner of the
# work area and ends exactly at its right and bottom edges, wholly on screen.
#
# The test changes its Wine prefix's DPI, so it boots a prefix of its own.
unset E2E_SHARED_PREFIX
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/dexlane_files.sh"

[[ -x "$DXLN" ]] || fail "$DXLN is missing: build the linux preset first"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -w
[[ "$(probe dpi)" == 144 ]] || fail "the prefix runs at $(probe dpi) dpi, not 144"

copy_program
prepare_program_folder
start_notepad
notepad_workspace "High dpi" 120 90 500 360
start_dexlane "$(win_path "$MACROS/High dpi.dxln")"
status="$(wait_for_status_text "successfully" 30)" || fail "no success text after the playback"
screenshot "$E2E_WORK/strip-144-dpi.xwd"
read -r left top right bottom < <(probe rect "$status")
read -r _ _ area_right area_bottom < <(probe work-area)
# 4335 and 375 twips at 144 dpi, each rounded once: 434 by 38 pixels.
[[ "$left $top $right $bottom" == "$((area_right - 434)) $((area_bottom - 38)) $area_right $area_bottom" ]] ||
    fail "the strip lies at $left $top $right $bottom in the work area ending at $area_right $area_bottom"
pass "the strip at $left $top $right $bottom"
