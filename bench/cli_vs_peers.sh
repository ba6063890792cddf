#!/usr/bin/env bash
# pelmora-cli side by side with other tools that list the same 4,194,304 subnets: 10.0.0.0/8
# cut into /30 networks, output thrown away. A peer that is not installed is skipped.
#
#   bench/cli_vs_peers.sh [path/to/pelmora-cli]      (default: build/cli/pelmora-cli)
#   RUNS=10 PY_RUNS=3 bench/cli_vs_peers.sh          runs per tool; Python is slow, so fewer
#
# Peers: Python's ipaddress module, ipcalc-ng and sipcalc (Debian: apt-get install ipcalc-ng
# sipcalc; hyperfine too, for its statistics; without it a plain timing loop is used).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/cli/pelmora-cli}
runs=${RUNS:-10}
py_runs=${PY_RUNS:-3}

if [ ! -x "$cli" ]; then
    echo "pelmora-cli not found at $cli: build it first (cmake --build build --target pelmora-cli)" >&2
    exit 2
fi

py_script='import ipaddress, sys
sys.stdout.writelines(f"{n.network_address}\n"
                      for n in ipaddress.ip_network("10.0.0.0/8").subnets(new_prefix=30))'

names=()
commands=()
counts=()
add() { # add NAME RUNS COMMAND...
    names+=("$1")
    counts+=("$2")
    shift 2
    commands+=("$(printf '%q ' "$@")")
}
add "pelmora-cli" "$runs" "$cli" plan 10 0 0 4194304
if command -v python3 >/dev/null; then
    add "python3 ipaddress" "$py_runs" python3 -c "$py_script"
else
    echo "skipped: python3 (not installed)"
fi
for peer in "ipcalc-ng -S 30 10.0.0.0/8" "sipcalc -s 30 10.0.0.0/8"; do
    tool=${peer%% *}
    if command -v "$tool" >/dev/null; then
        # shellcheck disable=SC2086
        add "$tool" "$runs" $peer
    else
        echo "skipped: $tool (not installed)"
    fi
done

# Every tool must really list the 4,194,304 networks, or the race means nothing. This run
# also warms the caches, so the timed runs below need no warm-up of their own.
for i in "${!names[@]}"; do
    lines=$(bash -c "${commands[$i]}" | grep -c '10\.255\.255\.252' || true)
    if [ "$lines" != 1 ]; then
        echo "${names[$i]} did not list 10.255.255.252: dropped" >&2
        unset 'names[i]' 'commands[i]' 'counts[i]'
    fi
done

mean_seconds() { # mean_seconds RUNS COMMAND: mean wall time of RUNS runs, output discarded
    local n=$1 command=$2 total=0 start end
    for ((r = 0; r < n; r++)); do
        start=$(date +%s.%N)
        bash -c "$command" >/dev/null
        end=$(date +%s.%N)
        total=$(awk -v t="$total" -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", t + b - a }')
    done
    awk -v t="$total" -v n="$n" 'BEGIN { printf "%.6f", t / n }'
}

declare -A seconds
if command -v hyperfine >/dev/null; then
    for i in "${!names[@]}"; do
        json=$(mktemp)
        hyperfine --shell=bash --style none --runs "${counts[$i]}" --output null \
            --export-json "$json" "${commands[$i]}" >/dev/null
        seconds[$i]=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["mean"])' "$json" 2>/dev/null ||
                      grep -o '"mean": *[0-9.e-]*' "$json" | head -1 | sed 's/.*: *//')
        rm -f "$json"
    done
    how="hyperfine, mean of runs"
else
    for i in "${!names[@]}"; do
        seconds[$i]=$(mean_seconds "${counts[$i]}" "${commands[$i]}")
    done
    how="date +%s.%N loop, mean of runs"
fi

base=${seconds[0]}
echo
echo "Listing 10.0.0.0/8 in /30 steps (4,194,304 networks), output to /dev/null ($how)"
echo "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '| %-18s | %5s | %12s | %22s |\n' "Tool" "Runs" "Mean time" "Times pelmora-cli's"
printf '|%s|%s|%s|%s|\n' "--------------------" "-------" "--------------" "------------------------"
for i in "${!names[@]}"; do
    printf '| %-18s | %5s | %10.3f s | %22.1f |\n' "${names[$i]}" "${counts[$i]}" "${seconds[$i]}" \
        "$(awk -v s="${seconds[$i]}" -v b="$base" 'BEGIN { printf "%.6f", s / b }')"
done
