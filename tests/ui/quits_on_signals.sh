#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP (a logout) end Pelmora as its 退出 does, with exit status 0,
# rather than killing it on the spot.
#   quits_on_signals.sh PELMORA
set -u
pelmora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Whether the process catches signal (its bit in the kernel's mask of caught signals).
catches() {
    local mask
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$1/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((0x$mask >> ($2 - 1)) & 1))
}

for signal in TERM INT HUP; do
    number=$(kill -l "$signal")
    TMPDIR=$work HOME=$work QT_QPA_PLATFORM=offscreen "$pelmora" >"$work/out" 2>&1 &
    pid=$!
    for _ in $(seq 200); do
        catches "$pid" "$number" && break
        sleep 0.05
    done
    kill -s "$signal" "$pid"
    wait "$pid"
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "SIG$signal: exit status $status, not 0"
        cat "$work/out"
        failures=$((failures + 1))
    fi
done
exit $((failures > 0))
