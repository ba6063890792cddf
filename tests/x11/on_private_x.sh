#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) with a small window manager, as a desktop
# would: real key events never reach the user's desktop, and tests running side by side do not
# take each other's focus. The server picks its own free display number (-displayfd), so
# parallel runs cannot race for one.
#   tests/x11/on_private_x.sh COMMAND [ARGS...]
# PELMORA_X_SCREEN sets the screen's size and depth (default 1280x1024x24): a laptop's
# 1366x768x24, say.
set -euo pipefail

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || {
        echo "on_private_x.sh: $tool is missing (tools/setup-deps.sh installs it)" >&2
        exit 1
    }
done

work=$(mktemp -d)
stop_desktop() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    wm= server=
}
cleanup() {
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

# Starts the server and the window manager; false when either fails.
start_desktop() {
    rm -f "$work/display"
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 "${PELMORA_X_SCREEN:-1280x1024x24}" -nolisten tcp \
        3>"$work/display" 2>"$work/xvfb.log" &
    server=$!
    if ! read -r -t 20 number <"$work/display"; then
        echo "on_private_x.sh: Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$number"
    unset WAYLAND_DISPLAY

    # Activation, focus and stacking of dialogs as on a desktop: without a window manager a
    # shown window never becomes active. openbox has taken the screen once it has set
    # _NET_SUPPORTING_WM_CHECK; a busy machine may take a while to get there.
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    local deadline=$((SECONDS + 60))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$wm" 2>/dev/null; then
            echo "on_private_x.sh: the window manager did not start" >&2
            return 1
        fi
        sleep 0.1
    done
}

# On a busy machine the window manager now and then finds no display on the server just
# started (once in a few hundred starts): such a start is tried again, twice at most.
for attempt in 1 2 3; do
    start_desktop && break
    cat "$work/xvfb.log" "$work/openbox.log" >&2 2>/dev/null
    [ "$attempt" -lt 3 ] || exit 1
    stop_desktop
    echo "on_private_x.sh: starting again" >&2
done

set +e
"$@"
status=$?
set -e
exit "$status"
