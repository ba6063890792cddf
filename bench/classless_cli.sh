#!/usr/bin/env bash
# pelmora-cli split beside plan listing the same 4,194,304 networks (10.0.0.0/8 in /30 steps),
# and an IPv6 split of 16,777,216 lines, output thrown away. Prints the rows of the performance page's
# table, with the machine's load.
#
#   bench/classless_cli.sh [path/to/pelmora-cli]      (default: build/cli/pelmora-cli)
#   RUNS=21 bench/classless_cli.sh
#
# hyperfine (Debian: apt-get install hyperfine) runs the commands in turn, without a shell,
# each RUNS times; a figure is the mean CPU time (user + system), which a busy machine
# disturbs far less than the wall time.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/cli/pelmora-cli}
runs=${RUNS:-11}
if [ ! -x "$cli" ]; then
    echo "pelmora-cli not found at $cli: build it first (cmake --build build --target pelmora-cli)" >&2
    exit 2
fi
command -v hyperfine >/dev/null || { echo "hyperfine is needed: apt-get install hyperfine" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
plan="$cli plan 10 0 0 4194304"
split4="$cli split 10.0.0.0/8 4194304"
split6="$cli split 2001:db8::/32 16777216"
v6_bytes=$($split6 | wc -c)

load=$(cut -d' ' -f1-3 /proc/loadavg)
hyperfine -N --style none --warmup 2 --runs "$runs" --export-csv "$work/times.csv" \
    "$plan" "$split4" "$split6" >/dev/null
cpu() { # cpu COMMAND: seconds, from hyperfine's CSV (command,mean,stddev,median,user,system,...)
    awk -F, -v c="$1" '$1 == c { print $5 + $6 }' "$work/times.csv"
}
t_plan=$(cpu "$plan")
t_split4=$(cpu "$split4")
t_split6=$(cpu "$split6")
awk -v p="$t_plan" -v s="$t_split4" -v v="$t_split6" -v b="$v6_bytes" -v l="$load" -v n="$runs" 'BEGIN {
    printf "| `split 10.0.0.0/8 4194304` beside `plan 10 0 0 4194304`, CPU time (%d runs each, load %s) | %.1f ms / %.1f ms | %.2f× |\n", n, l, s * 1000, p * 1000, s / p
    printf "| `split 2001:db8::/32 16777216` (%.0f MB) to /dev/null, CPU time (%d runs, load %s) | %.2f s | %.0f MB/s |\n", b / 1e6, n, l, v, b / 1e6 / v
}'
