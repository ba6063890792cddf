#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a while on a copy of its seed corpus and of its saved regressions.
#   fuzz/run.sh [seconds] [target...]     seconds: per target, 20 by default
# Fails when any target finds a crash or a broken promise; the input that did it is kept in
# build-check/fuzz-findings/. New corpus files go to a temporary folder, never into the repo.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-20}
[ $# -gt 0 ] && shift
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: fuzz/run.sh [seconds] [target...]   (seconds: a whole number above 0)" >&2
    exit 2
fi

all=()
for dir in fuzz/corpus/*/; do
    all+=("$(basename "$dir")")
done
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
for target in "${targets[@]}"; do
    if [ ! -d "fuzz/corpus/$target" ]; then
        echo "fuzz/run.sh: no target $target; the targets are: ${all[*]}" >&2
        exit 2
    fi
done

# The sanitizer build of the test command holds the fuzz targets too: after a test run they
# are ready.
build=$root/build-check
jobs=$(nproc 2>/dev/null || echo 2)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset check "${launcher[@]}" >/dev/null
cmake --build --preset check -j "$jobs" --target "${targets[@]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
findings=$build/fuzz-findings

run_one() { # run_one TARGET: fuzz it, leave its exit status in $work/TARGET.status
    local target=$1
    local corpus=$work/corpus/$target
    rm -rf "$findings/$target"
    mkdir -p "$corpus" "$findings/$target"
    cp fuzz/corpus/"$target"/* "$corpus"/
    if [ -d "fuzz/regressions/$target" ]; then
        cp fuzz/regressions/"$target"/* "$corpus"/
    fi
    local status=0
    "$build/fuzz/$target" "$corpus" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=5 \
        -print_final_stats=1 -artifact_prefix="$findings/$target/" \
        >"$work/$target.log" 2>&1 || status=$?
    echo "$status" >"$work/$target.status"
}

# One target per core at a time: each libFuzzer run is single-threaded.
echo "== fuzzing ${#targets[@]} targets for ${seconds} s each, $jobs at a time =="
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    run_one "$target" &
    running=$((running + 1))
done
wait

passed=0
failed=0
for target in "${targets[@]}"; do
    status=$(cat "$work/$target.status" 2>/dev/null || echo 1)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log" | tail -1)
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
        echo "$target: ${runs:-?} inputs, no finding"
        continue
    fi
    failed=$((failed + 1))
    echo "$target: FAILED (exit status $status) after ${runs:-?} inputs; the end of its log:"
    grep -v -E '^#[0-9]+|^(INFO|MERGE-OUTER|stat::)' "$work/$target.log" | tail -n 40 | sed 's/^/    /'
    for input in "$findings/$target"/*; do
        [ -f "$input" ] || continue
        echo "    input kept: $input"
        echo "    base64: $(base64 -w0 <"$input" | cut -c1-400)"
        echo "    again:  $build/fuzz/$target $input"
    done
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
