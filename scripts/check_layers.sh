#!/usr/bin/env bash
# Checks that every #include in src/, tools/, fuzz/ and bench/ stays inside what
# its folder may include. Prints each offending line and fails.
#
# What each folder may include, besides its own files:
#   src/         the folders on the floors below its own, from the top down:
#                app > shell > library > {playback, recording} > workspace > base > platform
#                (playback/ and recording/ share a floor: neither includes the other)
#   platform/    its core includes neither platform/sim/ nor platform/win32/, and those two
#                include the core only, never each other; only app/ includes platform/win32/,
#                and nothing in src/ includes platform/sim/
#   tools/       workspace/, base/ and the core of platform/
#   fuzz/        src/ but app/ and platform/win32/, and tools/ (the fuzz targets run on the
#                simulation and reach dxln's readers)
#   bench/       src/ but app/ and platform/win32/
# An include is found the way the compiler finds it, in "quotes" or <angle brackets>:
# beside the including file, under src/, or under tools/dxln/. Others are system headers.
set -euo pipefail
cd "$(dirname "$0")/.."

# The floors from the top down; the folders of one floor include none of each other.
floors=(app shell library "playback recording" workspace base platform)

floor_of() {
    local i folder
    for i in "${!floors[@]}"; do
        for folder in ${floors[$i]}; do
            if [[ "$folder" == "$1" ]]; then
                floor=$i
                return
            fi
        done
    done
    floor=-1
}

# Sets `normal` to the path with its "." and ".." steps taken.
normalise() {
    local part IFS=/
    local -a kept=()
    set -f
    for part in $1; do
        case "$part" in
            "" | .) ;;
            ..) if ((${#kept[@]} > 0)); then unset 'kept[-1]'; else kept+=(..); fi ;;
            *) kept+=("$part") ;;
        esac
    done
    set +f
    normal="${kept[*]}"
}

# Sets `unit` to the part of the tree a file belongs to: a layer of src/,
# platform/sim, platform/win32, tools, fuzz or bench; or "outside".
unit_of() {
    case "$1" in
        src/platform/sim/*) unit=platform/sim ;;
        src/platform/win32/*) unit=platform/win32 ;;
        src/*/*) unit="${1#src/}"; unit="${unit%%/*}" ;;
        tools/* | fuzz/* | bench/*) unit="${1%%/*}" ;;
        *) unit=outside ;;
    esac
}

# Sets `target` to the file an include names, or to "" for a system header.
resolve() {
    local including_file=$1 bracket=$2 name=$3 candidate
    local -a candidates=(src/"$name" tools/dxln/"$name")
    if [[ "$bracket" == '"' ]]; then candidates=("${including_file%/*}/$name" "${candidates[@]}"); fi
    target=""
    for candidate in "${candidates[@]}"; do
        if [[ -f "$candidate" ]]; then
            normalise "$candidate"
            target=$normal
            return
        fi
    done
}

# Whether a file of unit $1 may include a file of unit $2.
allowed() {
    local from=$1 to=$2 from_floor to_floor
    [[ "$from" == "$to" ]] && return 0
    case "$from" in
        platform) return 1 ;;
        platform/sim | platform/win32) [[ "$to" == platform ]]; return ;;
        tools) [[ "$to" == workspace || "$to" == base || "$to" == platform ]]; return ;;
        fuzz) [[ "$to" != app && "$to" != platform/win32 && "$to" != bench && "$to" != outside ]]; return ;;
        bench) [[ "$to" != app && "$to" != platform/win32 && "$to" != tools && "$to" != fuzz && "$to" != outside ]]
               return ;;
    esac
    case "$to" in
        platform/win32) [[ "$from" == app ]]; return ;;
        platform/sim) return 1 ;;
    esac
    floor_of "$from"; from_floor=$floor
    floor_of "$to"; to_floor=$floor
    ((from_floor >= 0 && to_floor > from_floor))
}

include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]+)[">]'
status=0
while IFS=: read -r file line text; do
    [[ "$text" =~ $include_line ]] || continue
    resolve "$file" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    [[ -n "$target" ]] || continue
    unit_of "$file"; including=$unit
    unit_of "$target"; included=$unit
    if ! allowed "$including" "$included"; then
        echo "$file:$line: $including/ may not include $included/: $text"
        status=1
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' src tools fuzz bench \
             --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl')

if ((status == 0)); then echo "check_layers: every include stays inside what its folder may include"; fi
exit "$status"
