#!/usr/bin/env bash
# pelmora-cli's block commands on lists of a million lines, beside split writing as many lines
# (the speed they are meant to keep), beside Python's ipaddress doing the same work, and, for
# what they also do, beside Debian's ipcalc, ipcalc-ng and sipcalc. Prints rows of the
# classless table (what | figure | ratio), with the machine's load.
#
#   bench/blocks_cli.sh [path/to/pelmora-cli]      (default: build/cli/pelmora-cli)
#   BEFORE=path/to/older/pelmora-cli bench/blocks_cli.sh    also an older build, side by side
#   RUNS=7 PY_RUNS=3 bench/blocks_cli.sh           rounds; Python is slow, so fewer
#
# The lists: the 1,048,576 /28 networks of 10.0.0.0/8, shuffled (aggregate reads them all
# back into one block; exclude takes every other one out of 10.0.0.0/8), and their first
# addresses (contains finds each in 10.0.0.0/8). range and a bare address answer one question
# each, so a run there is 20 calls in a row, each a whole process, as a script makes them.
# Runs are paired: each round runs every command once, in turn, so a change in the machine's
# load falls on all alike. A figure is the median CPU time (user + system) of its runs,
# output thrown away. A peer that is not installed is skipped (./pelmora.sh bench installs
# them).
set -euo pipefail
unset PYTHONUNBUFFERED
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/cli/pelmora-cli}
before=${BEFORE:-}
runs=${RUNS:-7}
py_runs=${PY_RUNS:-3}
calls=20
if [ ! -x "$cli" ]; then
    echo "pelmora-cli not found at $cli: build it first (cmake --build build --target pelmora-cli)" >&2
    exit 2
fi
if [ -n "$before" ] && [ ! -x "$before" ]; then
    echo "BEFORE: no program at $before" >&2
    exit 2
fi
python=$(command -v /usr/bin/python3 python3 2>/dev/null | head -1 || true)
have() { command -v "$1" >/dev/null; }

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
py_range='import ipaddress
a, b = ipaddress.ip_address("10.0.0.5"), ipaddress.ip_address("10.255.255.250")
print(*ipaddress.summarize_address_range(a, b), sep="\n")'
range_args="10.0.0.5 10.255.255.250"
info_arg="192.168.1.77/27"

names=() commands=() rounds=()
add() { # add NAME ROUNDS COMMAND (a shell line)
    names+=("$1")
    rounds+=("$2")
    commands+=("$3")
}
q() { printf '%q' "$1"; }
repeated() { echo "for i in \$(seq $calls); do $1; done"; }
lists() { # lists NAME-PREFIX PROGRAM: the three list commands of one build
    add "$1aggregate" "$runs" "$(q "$2") aggregate <$(q "$work/prefixes.txt")"
    add "$1exclude" "$runs" "$(q "$2") exclude 10.0.0.0/8 <$(q "$work/half.txt")"
    add "$1contains" "$runs" "$(q "$2") contains --quiet 10.0.0.0/8 <$(q "$work/addresses.txt")"
}
add split "$runs" "$(q "$cli") split 10.0.0.0/8 1048576"
# Floors of what split does not do: reading the list, and sorting it as text.
add "wc" "$runs" "wc -l <$(q "$work/prefixes.txt")"
add "sort" "$py_runs" "LC_ALL=C sort -u <$(q "$work/prefixes.txt")"
lists "" "$cli"
[ -z "$before" ] || lists "before " "$before"
add range "$runs" "$(repeated "$(q "$cli") range $range_args")"
add info "$runs" "$(repeated "$(q "$cli") $info_arg")"
if [ -n "$python" ]; then
    add "py aggregate" "$py_runs" "$(q "$python") -c $(q "$py_aggregate") <$(q "$work/prefixes.txt")"
    add "py contains" "$py_runs" "$(q "$python") -c $(q "$py_contains") <$(q "$work/addresses.txt")"
    add "py range" "$runs" "$(repeated "$(q "$python") -c $(q "$py_range")")"
fi
have ipcalc && add "ipcalc range" "$runs" "$(repeated "ipcalc -n ${range_args/ / - }")"
have ipcalc-ng && add "ipcalc-ng range" "$runs" "$(repeated "ipcalc-ng -d ${range_args/ /-}")"
have ipcalc && add "ipcalc info" "$runs" "$(repeated "ipcalc -n $info_arg")"
have ipcalc-ng && add "ipcalc-ng info" "$runs" "$(repeated "ipcalc-ng --all-info $info_arg")"
have sipcalc && add "sipcalc info" "$runs" "$(repeated "sipcalc -a $info_arg")"

command_of() { # command_of NAME
    local i
    for i in "${!names[@]}"; do [ "${names[$i]}" = "$1" ] && echo "${commands[$i]}"; done
    return 0
}
# Each answers right before it is timed: aggregate gives back the whole /8, range the same
# blocks everywhere.
check() { # check NAME EXPECTED
    local command got
    command=$(command_of "$1")
    [ -n "$command" ] || return 0
    got=$(eval "$command")
    [ "$got" = "$2" ] || { echo "$1 gave a wrong answer: ${got:0:200}" >&2; exit 1; }
}
check aggregate "10.0.0.0/8"
check "before aggregate" "10.0.0.0/8"
check "py aggregate" "10.0.0.0/8"
one_range=$("$cli" range $range_args)
[ "$(echo "$one_range" | wc -l)" -gt 40 ] || { echo "range gave too few blocks" >&2; exit 1; }
[ -z "$python" ] || [ "$("$python" -c "$py_range")" = "$one_range" ] ||
    { echo "range and Python disagree" >&2; exit 1; }
! have ipcalc || [ "$(ipcalc -n ${range_args/ / - } | grep -E '^[0-9.]+/[0-9]+$')" = "$one_range" ] ||
    { echo "range and ipcalc disagree" >&2; exit 1; }
! have ipcalc-ng || [ "$(ipcalc-ng -d ${range_args/ /-} | awk '/^Network:/ { print $2 }')" = "$one_range" ] ||
    { echo "range and ipcalc-ng disagree" >&2; exit 1; }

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

median() { # median NAME: empty when it was not run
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
peer_row() { # peer_row WHAT PEER_NAME OURS_NAME: the peer's time and how many times ours
    local theirs ours
    theirs=$(median "$2") ours=$(median "$3")
    if [ -z "$theirs" ]; then
        echo "| $1 | skipped: not installed | |"
        return
    fi
    awk -v w="$1" -v a="$ours" -v b="$theirs" 'BEGIN {
        printf "| %s | %.0f ms | it takes %.1f× as long as Pelmora (%.0f ms) |\n", w, b, b / a, a }'
}
split=$(median split)
where="$lines lines, CPU time, $runs runs, load $load_before before, $load_after after"
echo "| \`bench/blocks_cli.sh\`: $where | | |"
row "\`aggregate\` of the shuffled list" "$(median aggregate)" "$split" "split writing as many lines"
row "\`exclude 10.0.0.0/8\` less every other one (half the list)" "$(median exclude)" "$split" "split writing as many lines"
row "\`contains --quiet 10.0.0.0/8\` of every first address" "$(median contains)" "$split" "split writing as many lines"
row "reading the list alone (\`wc -l\`), a floor" "$(median wc)" "$split" "split writing as many lines"
peer_row "\`LC_ALL=C sort -u\` of the same list (sorts, merges nothing; $py_runs runs)" sort aggregate
if [ -n "$before" ]; then
    for command in aggregate exclude contains; do
        awk -v w="\`$command\` before this build (\`BEFORE=$before\`)" -v a="$(median "before $command")" \
            -v b="$(median "$command")" -v s="$split" 'BEGIN {
            printf "| %s | %.0f ms | %.2f× split; this build %.1f× as fast |\n", w, a, a / s, a / b }'
    done
fi
peer_row "Python's \`collapse_addresses\` on the same list ($py_runs runs)" "py aggregate" aggregate
peer_row "Python's \`in\` for every address ($py_runs runs)" "py contains" contains
echo "| \`range $range_args\` ($(echo "$one_range" | wc -l) blocks), $calls calls | $(median range | awk '{ printf "%.0f", $1 }') ms | |"
peer_row "Python's \`summarize_address_range\`, $calls calls" "py range" range
peer_row "Debian's \`ipcalc\` (deaggregate), $calls calls" "ipcalc range" range
peer_row "\`ipcalc-ng -d\`, $calls calls" "ipcalc-ng range" range
echo "| \`pelmora-cli $info_arg\` (info), $calls calls | $(median info | awk '{ printf "%.0f", $1 }') ms | |"
peer_row "Debian's \`ipcalc\`, $calls calls" "ipcalc info" info
peer_row "\`ipcalc-ng --all-info\`, $calls calls" "ipcalc-ng info" info
peer_row "\`sipcalc -a\`, $calls calls" "sipcalc info" info
