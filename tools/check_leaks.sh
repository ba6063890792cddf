#!/usr/bin/env bash
# Runs a window program under valgrind on a private X display (with a window manager, so that
# windows become active and take the focus as on a desktop) and fails when memory it lost
# for good has a Pelmora frame in the stack that allocated it. Leaks inside Qt, fontconfig or
# the X libraries with no Pelmora code on the way are theirs, and are only counted.
#   tools/check_leaks.sh PROGRAM [ARGUMENT...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: tools/check_leaks.sh PROGRAM [ARGUMENT...]" >&2; exit 2; }

log=$(mktemp "${TMPDIR:-/tmp}/pelmora-leaks.XXXXXX")
trap 'rm -f "$log"' EXIT

status=0
"$(dirname "$0")/../tests/x11/on_private_x.sh" env QT_QPA_PLATFORM=xcb \
    valgrind --leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=none \
    --num-callers=40 --suppressions="$(dirname "$0")/leaks.supp" --log-file="$log" "$@" ||
    status=$?
if [ "$status" -ne 0 ]; then
    echo "check_leaks: $1 itself failed (exit status $status)" >&2
    tail -n 30 "$log" >&2
    exit 1
fi

# One record per leak: from "are definitely/indirectly lost" to the empty line after it.
# A frame of Pelmora's own code is a function of namespace pelmora outside its tests.
leaked=0
awk '
    /are (definitely|indirectly) lost/ { inRecord = 1; record = $0 "\n"; ours = 0; next }
    inRecord && /^==[0-9]+== *$/ {
        inRecord = 0; total++
        if (ours) { found++; printf "%s\n", record }
        next
    }
    inRecord {
        record = record $0 "\n"
        if ($0 ~ /pelmora::/ && $0 !~ /pelmora::test::/) ours = 1
    }
    END {
        printf "check_leaks: %d leak records, %d with a Pelmora frame\n", total, found
        exit found > 0
    }
' "$log" || leaked=1
grep -E "definitely lost:|indirectly lost:" "$log" | sed 's/^==[0-9]*== */check_leaks: /' || true
exit "$leaked"
