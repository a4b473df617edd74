#!/usr/bin/env bash
# Tests scripts/check_layers.sh: in a copy of the tree, plants one include that
# breaks a rule at a time and expects the check to fail naming that line; the
# clean copy must pass.
set -euo pipefail
cd "$(dirname "$0")/.."

copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/scripts"
cp -r src tools fuzz bench "$copy/"
cp scripts/check_layers.sh "$copy/scripts/"

# file to plant in | the planted line
plants=(
    'src/base/app_state.h|#include "shell/program.h"'
    'src/base/app_state.h|#include <shell/program.h>'
    'src/base/app_state.h|#include "../shell/program.h"'
    'src/base/app_state.h|  #  include "shell/program.h"'
    'src/workspace/workspace_reader.h|#include "recording/input_hooks.h"'
    'src/playback/playback.h|#include "recording/input_hooks.h"'
    'src/recording/input_hooks.h|#include <playback/playback.h>'
    'src/platform/types.h|#include "platform/sim/sim_desktop.h"'
    'src/platform/types.h|#include <platform/win32/handles.h>'
    'src/platform/sim/sim_clock.h|#include "platform/win32/handles.h"'
    'src/platform/win32/foreground.cpp|#include "platform/sim/sim_clock.h"'
    'src/platform/win32/foreground.cpp|#include "base/app_state.h"'
    'src/shell/program.cpp|#include "platform/win32/handles.h"'
    'src/library/run_log_file.cpp|#include "platform/sim/sim_desktop.h"'
    'src/workspace/workspace_reader.h|#include "workspace_check.h"'
    'tools/dxln/workspace_check.h|#include "playback/playback.h"'
    'tools/dxln/workspace_check.h|#include "platform/sim/sim_clock.h"'
    'tools/dxln/workspace_check.h|#include <shell/program.h>'
    'fuzz/sim_program.h|#include "app/application.h"'
    'fuzz/sim_program.h|#include "platform/win32/handles.h"'
    'bench/allocation_count.h|#include "app/application.h"'
    'bench/allocation_count.h|#include <platform/win32/handles.h>'
    'bench/allocation_count.h|#include "workspace_check.h"'
)

failures=0
if ! bash "$copy/scripts/check_layers.sh" >/dev/null; then
    echo "FAIL: the clean tree does not pass"
    failures=1
fi
for plant in "${plants[@]}"; do
    file="${plant%%|*}"
    planted="${plant#*|}"
    cp "$copy/$file" "$copy/$file.orig"
    echo "$planted" >>"$copy/$file"
    line="$(wc -l <"$copy/$file")"
    if output="$(bash "$copy/scripts/check_layers.sh" 2>&1)"; then
        echo "FAIL: passed with '$planted' in $file"
        failures=$((failures + 1))
    elif ! grep -qF "$file:$line:" <<<"$output"; then
        echo "FAIL: with '$planted' in $file, the check did not name $file:$line:"
        echo "$output"
        failures=$((failures + 1))
    fi
    mv "$copy/$file.orig" "$copy/$file"
done

if ((failures > 0)); then exit 1; fi
echo "check_layers_test: every planted include fails the check, the clean tree passes"
