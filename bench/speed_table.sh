#!/usr/bin/env bash
# The performance page's speed table, measured in one run: every figure beside its floor (the bare cost
# of the same work) or its peer (another program doing it), run side by side so that both
# see the same machine, and the ratio of the two. Then the performance page's two other
# tables, each row measured by the command it names: classless planning (split, vlsm and the block
# commands) and the version check against hostile servers.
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

echo
echo "Classless planning:"
echo
echo "| What | Figure | Ratio or rate |"
echo "|---|---|---|"
"$here/classless_cli.sh" "$build/cli/pelmora-cli"
"$here/blocks_cli.sh" "$build/cli/pelmora-cli"
"$here/needs_memory.sh" "$build/cli/pelmora-cli"
"$build/bench/classless_bench" --benchmark_format=csv --benchmark_repetitions=9 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    2>/dev/null | awk -F, -v load="$(load)" '
    # name,iterations,real_time,cpu_time,time_unit,bytes_per_second,...
    $1 ~ /_median"?$/ { name = $1; gsub(/"|_median|BM_/, "", name); wall[name] = $3; cpu[name] = $4; rate[name] = $6 }
    END {
        s = cpu["SplitList_10_0_0_0_8_4194304"]; p = cpu["PlanList_10_0_0_4194304"]
        printf "| The same two lists written into a buffer (`build/bench/classless_bench`, load %s): split / plan, 4,194,304 lines | %.2f ms / %.2f ms CPU | %.2f× |\n", load, s, p, s / p
        v = "SplitList_2001_db8_32_16777216"
        printf "| 16,777,216 IPv6 lines through a 256 KiB buffer (`build/bench/classless_bench`) | %.0f ms CPU | %.0f MB/s |\n", cpu[v], rate[v] / 1e6
        n = "Vlsm_10000_Needs"
        printf "| VLSM of 10,000 needs (1 to 1,000 hosts) in 10.0.0.0/8 (`build/bench/classless_bench`) | %.2f ms CPU (%.1f ms wall) | budget 50 ms |\n", cpu[n], wall[n]
    }'
if [ -x "$build/bench/planner_split_driver" ]; then
    QT_QPA_PLATFORM=offscreen "$build/bench/planner_split_driver" --table
    echo
    echo "The version check against hostile servers (\`build/bench/hostile_driver\`):"
    echo
    QT_QPA_PLATFORM=offscreen "$build/bench/hostile_driver" --table
fi
echo
echo "The address plan (\`build/bench/plan_file_driver\`, load $(load)):"
echo
"$build/bench/plan_file_driver"
if [ -x "$build/bench/plan_window_driver" ]; then
    echo
    echo "The address plan window (\`build/bench/plan_window_driver\`, load $(load)):"
    echo
    QT_QPA_PLATFORM=offscreen "$build/bench/plan_window_driver"
    echo
    "$build/bench/plan_start_driver"
fi
