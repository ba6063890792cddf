#!/usr/bin/env bash
# pelmora-cli's block commands on lists of a million lines, beside split writing as many lines
# (the speed they are meant to keep) and beside Python's ipaddress doing the same work. Prints
# rows of the classless table (what | figure | ratio), with the machine's load.
#
#   bench/blocks_cli.sh [path/to/pelmora-cli]      (default: build/cli/pelmora-cli)
#   RUNS=7 PY_RUNS=3 bench/blocks_cli.sh           rounds; Python is slow, so fewer
#
# The lists: the 1,048,576 /28 networks of 10.0.0.0/8, shuffled (aggregate reads them all
# back into one block; exclude takes every other one out of 10.0.0.0/8), and their first
# addresses (contains finds each in 10.0.0.0/8). Runs are paired: each round runs every
# command once, in turn, so a change in the machine's load falls on all alike. A figure is
# the median CPU time (user + system) of its runs, output thrown away. Python is skipped
# when it is not installed.
set -euo pipefail
unset PYTHONUNBUFFERED
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/cli/pelmora-cli}
runs=${RUNS:-7}
py_runs=${PY_RUNS:-3}
if [ ! -x "$cli" ]; then
    echo "pelmora-cli not found at $cli: build it first (cmake --build build --target pelmora-cli)" >&2
    exit 2
fi
python=$(command -v /usr/bin/python3 python3 2>/dev/null | head -1 || true)

work=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$cli" split 10.0.0.0/8 1048576 | grep -E "^[0-9.]+/28$" >"$work/ordered.txt"
shuf --random-source=<(yes) "$work/ordered.txt" >"$work/prefixes.txt"
awk 'NR % 2 == 0' "$work/prefixes.txt" >"$work/half.txt"
sed 's|/28$||' "$work/prefixes.txt" >"$work/addresses.txt"
lines=$(wc -l <"$work/prefixes.txt")

py_aggregate='import ipaddress, sys
nets = [ipaddress.ip_network(l.strip()) for l in sys.stdin]
sys.stdout.writelines(f"{n}\n" for n in ipaddress.collapse_addresses(nets))'
py_contains='import ipaddress, sys
p = ipaddress.ip_network("10.0.0.0/8")
sys.exit(0 if all(ipaddress.ip_address(l.strip()) in p for l in sys.stdin) else 1)'

names=() commands=() rounds=()
add() { # add NAME ROUNDS COMMAND (a shell line)
    names+=("$1")
    rounds+=("$2")
    commands+=("$3")
}
q() { printf '%q' "$1"; }
add split "$runs" "$(q "$cli") split 10.0.0.0/8 1048576"
add aggregate "$runs" "$(q "$cli") aggregate <$(q "$work/prefixes.txt")"
add exclude "$runs" "$(q "$cli") exclude 10.0.0.0/8 <$(q "$work/half.txt")"
add contains "$runs" "$(q "$cli") contains --quiet 10.0.0.0/8 <$(q "$work/addresses.txt")"
if [ -n "$python" ]; then
    add "py aggregate" "$py_runs" "$(q "$python") -c $(q "$py_aggregate") <$(q "$work/prefixes.txt")"
    add "py contains" "$py_runs" "$(q "$python") -c $(q "$py_contains") <$(q "$work/addresses.txt")"
fi

# Each answers right before it is timed: aggregate gives back the whole /8.
[ "$(eval "${commands[1]}")" = "10.0.0.0/8" ] || { echo "aggregate gave a wrong answer" >&2; exit 1; }
[ -z "$python" ] || [ "$(eval "${commands[4]}")" = "10.0.0.0/8" ] ||
    { echo "Python gave a wrong answer" >&2; exit 1; }

cpu_ms() { # cpu_ms COMMAND: user + system CPU time of one run in ms, output thrown away
    local TIMEFORMAT='%3U %3S' times
    times=$({ time eval "$1" >/dev/null 2>&1; } 2>&1)
    awk -v t="$times" 'BEGIN { split(t, a, " "); printf "%.2f\n", (a[1] + a[2]) * 1000 }'
}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
declare -A samples
for ((round = 0; round < runs; round++)); do
    for i in "${!names[@]}"; do
        ((round < rounds[i])) && samples[$i]+="$(cpu_ms "${commands[$i]}") "
    done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

median() { # median NAME
    local i
    for i in "${!names[@]}"; do
        [ "${names[$i]}" = "$1" ] || continue
        # shellcheck disable=SC2086
        printf '%s\n' ${samples[$i]} | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
    done
}
row() { # row WHAT OURS BASE BASE_NAME
    awk -v w="$1" -v a="$2" -v b="$3" -v n="$4" 'BEGIN {
        printf "| %s | %.0f ms | %.2f× %s (%.0f ms) |\n", w, a, a / b, n, b }'
}
split=$(median split)
where="\`bench/blocks_cli.sh\`, $lines lines, CPU time, $runs runs, load $load_before before, $load_after after"
row "\`aggregate\` of the shuffled list ($where)" "$(median aggregate)" "$split" "split writing as many lines"
row "\`exclude 10.0.0.0/8\` less every other one (half the list, $where)" "$(median exclude)" "$split" "split writing as many lines"
row "\`contains --quiet 10.0.0.0/8\` of every first address ($where)" "$(median contains)" "$split" "split writing as many lines"
if [ -n "$python" ]; then
    awk -v w="Python's \`collapse_addresses\` on the same list ($py_runs runs)" -v a="$(median aggregate)" \
        -v b="$(median "py aggregate")" 'BEGIN { printf "| %s | %.0f ms | Python takes %.0f× as long (%.0f ms) |\n", w, b, b / a, b }'
    awk -v w="Python's \`in\` for every address ($py_runs runs)" -v a="$(median contains)" \
        -v b="$(median "py contains")" 'BEGIN { printf "| %s | %.0f ms | Python takes %.0f× as long (%.0f ms) |\n", w, b, b / a, b }'
else
    echo "| Python's ipaddress on the same lists | skipped: python3 not installed | |"
fi
