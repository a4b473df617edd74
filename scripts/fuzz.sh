#!/usr/bin/env bash
# Runs the libFuzzer targets of the "fuzz" build (scripts/build.sh fuzz) side by
# side, each over its seed corpus in fuzz/corpus/ for a bounded time. A crash, a
# sanitizer report, a leak or an input that hangs fails; the input that did it
# is kept in build/fuzz/artifacts/.
#   scripts/fuzz.sh                                   # every target, 60 s each
#   FUZZ_SECONDS=3600 scripts/fuzz.sh playback_fuzz   # one target, an hour
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
bin=build/fuzz/fuzz
# Each target and the folder of fuzz/corpus/ that holds its seeds.
declare -A seeds=(
    [workspace_walk_fuzz]=workspace
    [playback_fuzz]=workspace
    [dxln_build_fuzz]=workspace_json
    [run_log_fuzz]=run_log
    [settings_fuzz]=settings
    [look_and_size_fuzz]=settings
    [command_line_fuzz]=command_line
)

targets=("$@")
if ((${#targets[@]} == 0)); then
    mapfile -t targets < <(printf '%s\n' "${!seeds[@]}" | sort)
fi

mkdir -p build/fuzz/artifacts build/fuzz/logs
pids=()
for target in "${targets[@]}"; do
    if [[ ! -x $bin/$target || -z ${seeds[$target]:-} ]]; then
        echo "fuzz: no target $target in $bin (or no seeds for it)" >&2
        exit 2
    fi
    # New inputs go to the build folder; the seeds in the repository stay as they are.
    corpus=build/fuzz/corpus/$target
    mkdir -p "$corpus"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="build/fuzz/artifacts/$target-")
    if [[ -f fuzz/$target.dict ]]; then options+=(-dict="fuzz/$target.dict"); fi
    # libFuzzer lets inputs grow only slowly past the longest seed; a workspace
    # file with more windows than the table holds is several KB.
    if [[ ${seeds[$target]} == workspace ]]; then options+=(-max_len=16384); fi
    "$bin/$target" "${options[@]}" "$corpus" "fuzz/corpus/${seeds[$target]}" \
        >"build/fuzz/logs/$target.log" 2>&1 &
    pids+=($!)
done

failed=()
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    log=build/fuzz/logs/$target.log
    if wait "${pids[$i]}"; then
        echo "fuzz: $target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" |
            grep -o '[0-9]*$') runs in ${seconds} s, nothing found"
    else
        failed+=("$target")
        echo "fuzz: $target FAILED; the end of $log:"
        tail -n 40 "$log"
        echo "fuzz: run the input again with: $bin/$target build/fuzz/artifacts/$target-<name>"
    fi
done
((${#failed[@]} == 0))
