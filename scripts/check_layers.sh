#!/usr/bin/env bash
# Checks that every #include in src/ runs down the layers: a folder includes
# only itself and the folders below it. Prints each offending line and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# From the top down; platform/win32 and platform/sim belong to platform.
layers=(app shell library playback recording workspace base platform)

rank() {
    local i
    for i in "${!layers[@]}"; do
        if [[ "${layers[$i]}" == "$1" ]]; then
            echo "$i"
            return
        fi
    done
    echo -1
}

status=0
while IFS=: read -r file line text; do
    including="${file#src/}"
    including="${including%%/*}"
    included="$(sed -E 's/^#include "([^/"]+)\/.*/\1/' <<<"$text")"
    from="$(rank "$including")"
    to="$(rank "$included")"
    if ((to < 0)); then continue; fi  # a file of the same folder, or a generated header
    if ((from < 0 || to < from)); then
        echo "$file:$line: $including/ may not include $included/: $text"
        status=1
    fi
done < <(grep -rnE '^#include "[^"]+/' src --include='*.h' --include='*.cpp')

if ((status == 0)); then echo "check_layers: every include runs down"; fi
exit "$status"
