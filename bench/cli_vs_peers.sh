#!/usr/bin/env bash
# pelmora-cli side by side with its floor and with other tools that list the same 4,194,304
# subnets: 10.0.0.0/8 cut into /30 networks, output thrown away. Prints rows of the speed
# table (what | pelmora | floor or peer | ratio | command).
#
#   bench/cli_vs_peers.sh [path/to/pelmora-cli]      (default: build/cli/pelmora-cli)
#   RUNS=11 PY_RUNS=3 bench/cli_vs_peers.sh          rounds; Python is slow, so fewer
#
# Runs are paired: each round runs every command once, in turn, so a change in the machine's
# load falls on all of them alike. A figure is the median CPU time (user + system) of its
# runs. The kernel counts a process's CPU time in ticks of about a millisecond, so a command
# that takes only milliseconds is run ten times back to back in each of its runs, and its
# time divided by ten. Floors: cat of the same text (a tool that only copies it), and the plain list for
# --json. Peers: Python's ipaddress module (its output buffered, as a user runs it),
# ipcalc-ng and sipcalc (Debian: apt-get install ipcalc-ng sipcalc); a peer that is not
# installed is skipped.
set -euo pipefail
# Python would otherwise write every line unbuffered when the caller's shell asks for it.
unset PYTHONUNBUFFERED
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/cli/pelmora-cli}
runs=${RUNS:-11}
py_runs=${PY_RUNS:-3}

if [ ! -x "$cli" ]; then
    echo "pelmora-cli not found at $cli: build it first (cmake --build build --target pelmora-cli)" >&2
    exit 2
fi
python=$(command -v /usr/bin/python3 python3 2>/dev/null | head -1 || true)

work=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$cli" plan 10 0 0 4194304 >"$work/list.txt"

py_script='import ipaddress, sys
sys.stdout.writelines(f"{n.network_address}\n"
                      for n in ipaddress.ip_network("10.0.0.0/8").subnets(new_prefix=30))'

names=() commands=() rounds=() repeats=()
add() { # add NAME ROUNDS REPEATS COMMAND...
    names+=("$1")
    rounds+=("$2")
    repeats+=("$3")
    shift 3
    commands+=("$(printf '%q ' "$@")")
}
add plain "$runs" 10 "$cli" plan 10 0 0 4194304
add json "$runs" 10 "$cli" plan 10 0 0 4194304 --json
add cat "$runs" 10 cat "$work/list.txt"
[ -n "$python" ] && add "Python ipaddress" "$py_runs" 1 "$python" -c "$py_script"
for peer in "ipcalc-ng -S 30 10.0.0.0/8" "sipcalc -s 30 10.0.0.0/8"; do
    tool=${peer%% *}
    # shellcheck disable=SC2086
    command -v "$tool" >/dev/null && add "$tool" "$runs" 1 $peer
done

# A peer that does not list every network would win a race that means nothing. This run
# also warms the caches.
for i in "${!names[@]}"; do
    if ! eval "${commands[$i]}" 2>/dev/null | grep -q '10\.255\.255\.252'; then
        echo "${names[$i]} did not list 10.255.255.252: dropped" >&2
        unset 'names[i]' 'commands[i]' 'rounds[i]' 'repeats[i]'
    fi
done

cpu_ms() { # cpu_ms COMMAND REPEATS: user + system CPU time of one run in ms, output thrown away
    local TIMEFORMAT='%3U %3S' times
    times=$({ time for ((r = 0; r < $2; r++)); do eval "$1"; done >/dev/null 2>&1; } 2>&1)
    awk -v t="$times" -v n="$2" 'BEGIN { split(t, a, " "); printf "%.2f\n", (a[1] + a[2]) * 1000 / n }'
}

declare -A samples
for ((round = 0; round < runs; round++)); do
    for i in "${!names[@]}"; do
        ((round < rounds[i])) && samples[$i]+="$(cpu_ms "${commands[$i]}" "${repeats[$i]}") "
    done
done

median() { # median INDEX
    # shellcheck disable=SC2086
    printf '%s\n' ${samples[$1]} | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
index_of() { # index_of NAME
    for i in "${!names[@]}"; do [ "${names[$i]}" = "$1" ] && echo "$i"; done
    return 0
}
ms() { awk -v v="$1" 'BEGIN { printf(v >= 1000 ? "%.2f s" : "%.1f ms", v >= 1000 ? v / 1000 : v) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf(a / b >= 10 ? "%.0f×" : "%.2f×", a / b) }'; }

plain=$(median "$(index_of plain)")
json=$(median "$(index_of json)")
floor=$(median "$(index_of cat)")
echo "| Listing 10.0.0.0/8 in /30 steps (57 MB) to /dev/null, CPU time | $(ms "$plain") | cat of the same text: $(ms "$floor") | $(ratio "$plain" "$floor") the floor | \`bench/cli_vs_peers.sh\` |"
echo "| The same list with \`--json\` | $(ms "$json") | the plain list: $(ms "$plain") | $(ratio "$json" "$plain") the plain list | \`bench/cli_vs_peers.sh\` |"
for peer in "Python ipaddress" ipcalc-ng sipcalc; do
    i=$(index_of "$peer")
    if [ -z "$i" ]; then
        echo "| The same list by $peer | $(ms "$plain") | skipped: not installed | | \`bench/cli_vs_peers.sh\` |"
        continue
    fi
    t=$(median "$i")
    echo "| The same list by $peer (${rounds[$i]} runs) | $(ms "$plain") | $peer: $(ms "$t") | the peer takes $(ratio "$t" "$plain") as long | \`bench/cli_vs_peers.sh\` |"
done
