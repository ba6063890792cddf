#!/usr/bin/env bash
# Nothing lost when Pelmora is killed: a plan opened from the command line is split (Ctrl+D,
# Enter), its recovery copy appears in the state folder within 10 s, the program is killed
# with SIGKILL, and the next start offers the plan back (Enter: 是) in its window, unsaved.
# The plan file itself is never touched. Run it on a server of its own:
#   tests/x11/on_private_x.sh tests/x11/plan_recovery_after_kill.sh build/app/pelmora \
#       build/cli/pelmora-cli
set -euo pipefail

program=$(realpath "$1")
cli=$(realpath "$2")
source "$(dirname "$0")/script_support.sh"

start() { # ARGS...
    XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" TMPDIR="$work" \
        LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$program" "$@" >>"$work/program.log" 2>&1 &
    pid=$!
}

copy_holds_the_split() {
    grep -qs '"split": 17' "$work"/state/pelmora/recovery-*.pelplan
}

cd "$work"
"$cli" planfile new site.pelplan 10.0.0.0/16 >/dev/null
cp site.pelplan site.before

# The window shows before the plan is read, and its edits wait for the plan: Ctrl+D is
# pressed again until the split form comes.
open_split_form() {
    active_is_titled '拆分 10.0.0.0/16' && return
    xdotool key ctrl+d
    within 2 active_is_titled '拆分 10.0.0.0/16'
}

start site.pelplan
within 30 active_is_titled '地址规划 — site.pelplan' || fail "the plan window did not open"
within 15 open_split_form || fail "no split form"
xdotool key Return
within 15 active_is_titled '地址规划 — site.pelplan*' || fail "the split left no unsaved mark"
within 10 copy_holds_the_split || fail "no recovery copy within 10 s"

kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=
cmp site.pelplan site.before || fail "the plan file changed though it was never saved"

start
within 30 active_is_titled 'Pelmora' || fail "no offer to restore the plan"
xdotool key Return
within 15 active_is_titled '地址规划 — site.pelplan*' || fail "the plan was not restored"
echo "PASS: killed with SIGKILL, the unsaved split offered back at the next start"
