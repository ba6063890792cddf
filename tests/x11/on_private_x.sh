#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) with a small window manager, as a desktop
# would: real key events never reach the user's desktop, and tests running side by side do not
# take each other's focus. The server picks its own free display number (-displayfd), so
# parallel runs cannot race for one.
#   tests/x11/on_private_x.sh COMMAND [ARGS...]
set -euo pipefail

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || {
        echo "on_private_x.sh: $tool is missing (tools/setup-deps.sh installs it)" >&2
        exit 1
    }
done

work=$(mktemp -d)
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
if ! read -r -t 20 number <"$work/display"; then
    echo "on_private_x.sh: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$number"
unset WAYLAND_DISPLAY

# Activation, focus and stacking of dialogs as on a desktop; openbox takes the screen when it
# has set _NET_SUPPORTING_WM_CHECK, which the tests then rely on.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

set +e
"$@"
status=$?
set -e
exit "$status"
