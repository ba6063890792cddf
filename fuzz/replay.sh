#!/usr/bin/env bash
# Runs every fuzz target once over each input of its seed corpus and its saved regressions,
# as plain programs: what the targets once found stays fixed, in seconds.
#   fuzz/replay.sh BUILD_FOLDER     (a folder configured with PELMORA_FUZZ=ON, built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: fuzz/replay.sh BUILD_FOLDER}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} # fuzz_entry drives real windows

passed=0
failed=0
for corpus in fuzz/corpus/*/; do
    target=$(basename "$corpus")
    inputs=("$corpus")
    [ -d "fuzz/regressions/$target" ] && inputs+=("fuzz/regressions/$target")
    log=$(mktemp "${TMPDIR:-/tmp}/pelmora-replay.XXXXXX")
    if "$build/fuzz/$target" -runs=0 -rss_limit_mb=1024 -timeout=10 "${inputs[@]}" >"$log" 2>&1; then
        passed=$((passed + 1))
        echo "$target: every saved input passes"
    else
        failed=$((failed + 1))
        echo "$target: FAILED; the end of its log:"
        tail -n 30 "$log" | sed 's/^/    /'
    fi
    rm -f "$log"
done
echo "fuzz corpora: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
