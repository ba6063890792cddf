#!/usr/bin/env bash
# The memory of reading a needs file at its 16 MB limit, beside the file's own size (the floor:
# the reader holds the file's text): one line of commas, of tabs, and of quotes, the fields a
# naive reader keeps one string each. Prints rows of the classless table (what | figure |
# ratio), peak resident memory as /usr/bin/time counts it.
#
#   bench/needs_memory.sh [path/to/pelmora-cli]    (default: build/cli/pelmora-cli)
#   BEFORE=path/to/older/pelmora-cli bench/needs_memory.sh   also an older build
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/cli/pelmora-cli}
before=${BEFORE:-}
if [ ! -x /usr/bin/time ]; then
    echo "| Memory of a 16 MB needs file | skipped: /usr/bin/time not installed | |"
    exit 0
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
size=$((16 * 1024 * 1024 - 1))
for form in commas tabs quotes; do
    case $form in
    commas) byte=',' ;;
    tabs) byte=$'\t' ;;
    quotes) byte='"' ;;
    esac
    head -c "$size" /dev/zero | tr '\0' "$byte" >"$work/$form.csv"
done

peak_kb() { # peak_kb PROGRAM FILE: the peak resident memory of vlsm reading FILE, in KB
    # The file holds no need, so vlsm refuses it: its exit status is not the point.
    { /usr/bin/time -f %M "$1" vlsm 10.0.0.0/8 --needs "$2" 2>&1 >/dev/null || true; } | tail -1
}
for form in commas tabs quotes; do
    ours=$(peak_kb "$cli" "$work/$form.csv")
    awk -v f="$form" -v a="$ours" -v s="$size" 'BEGIN {
        printf "| `vlsm --needs` of one 16 MB line of %s (`bench/needs_memory.sh`), peak memory | %.1f MB | %.2f× the file (%.1f MB) |\n",
            f, a / 1024, a * 1024 / s, s / 1048576 }'
    if [ -n "$before" ]; then
        theirs=$(peak_kb "$before" "$work/$form.csv")
        awk -v f="$form" -v a="$theirs" -v b="$ours" -v s="$size" 'BEGIN {
            printf "| The same before this build (`BEFORE`), %s | %.1f MB | %.2f× the file; this build needs %.2f× as much |\n",
                f, a / 1024, a * 1024 / s, b / a }'
    fi
done
