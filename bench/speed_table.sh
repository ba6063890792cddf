#!/usr/bin/env bash
# The README's speed table, measured in one run: every figure beside its floor (the bare cost
# of the same work) or its peer (another program doing it), run side by side so that both
# see the same machine, and the ratio of the two.
#
#   bench/speed_table.sh [build folder]      (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
load() { cut -d' ' -f1-3 /proc/loadavg; }
load_before=$(load)

echo "| What | Pelmora | Floor or peer | Ratio | Command |"
echo "|---|---|---|---|---|"

# Medians of interleaved repetitions, CPU time.
"$build/bench/listing_bench" --benchmark_format=csv --benchmark_repetitions=9 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    2>/dev/null | awk -F, '
    $1 ~ /_median"?$/ { name = $1; gsub(/"|_median/, "", name); cpu[name] = $4 }
    END {
        split("char_crlf:char, CR LF|char_lf:char, LF|utf16_crlf:UTF-16, CR LF", forms, "|")
        for (i = 1; i <= 3; i++) {
            split(forms[i], f, ":")
            w = cpu["Listing/" f[1]]; c = cpu["CopyFloor/" f[1]]
            printf "| Writing the 2^22-line list into a ready buffer (%s), CPU time | %.2f ms | copying the finished text: %.2f ms | %.2f× the floor | `build/bench/listing_bench` |\n", f[2], w, c, w / c
        }
    }'
"$here/cli_vs_peers.sh" "$build/cli/pelmora-cli"
if [ -x "$build/bench/startup_driver" ]; then
    QT_QPA_PLATFORM=offscreen "$build/bench/startup_driver" --table
    QT_QPA_PLATFORM=offscreen "$build/bench/ui_listing_driver" --table
    QT_QPA_PLATFORM=offscreen "$build/bench/export_driver" --table
fi

echo
echo "$(nproc) cores; load average $load_before before, $(load) after (1, 5, 15 minutes)."
