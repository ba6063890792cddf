#!/usr/bin/env bash
# The shipped program typed at through a real X server, as a user types: a dotted address and
# the count, Enter, Ctrl+S (the question after saving answered 否 with its key N), then Ctrl+E.
# Passes when the saved report holds exactly the expected bytes and the program ended by
# itself. Run it on a server of its own:
#   tests/x11/on_private_x.sh tests/x11/typing_through_x.sh build/app/pelmora EXPECTED_REPORT
set -euo pipefail

program=$(realpath "$1")
expected=$(realpath "$2")
source "$(dirname "$0")/script_support.sh"

# The report is written to the working folder, in the locale's character set.
cd "$work"
LC_ALL=C.UTF-8 TMPDIR="$work" QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pid=$!

within 30 active_is_titled 'Pelmora v2.2' || fail "the main window did not become active"
# The first focus is the first octet box. A period right after the automatic advance does
# nothing, so the address is typed as it is written.
xdotool type --delay 40 '192.168.1.6'
xdotool key Return
xdotool key ctrl+s
within 15 active_is_titled 'Pelmora' || fail "no question after saving"
xdotool key n
within 15 active_is_titled 'Pelmora v2.2' || fail "the question stayed open after N"

report='子网划分结果.txt'
[ -f "$report" ] || fail "no report in the working folder"
cmp "$report" "$expected" || fail "the report's bytes differ from $expected"

xdotool key ctrl+e
within 15 program_ended || fail "Ctrl+E did not end the program"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS: typed through X, report saved, program ended"
