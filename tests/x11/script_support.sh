# What the scripts that drive the shipped program through an X server share. Sourced after
# set -euo pipefail; gives a private folder $work, the program's $pid once started (killed on
# exit), and the checks below. The program's output goes to $work/program.log.
command -v xdotool >/dev/null || {
    echo "$(basename "$0"): xdotool is missing (tools/setup-deps.sh installs it)" >&2
    exit 1
}

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Says why, with what is on the screen and what the program printed, and ends the script.
fail() {
    echo "FAIL: $*" >&2
    echo "-- windows on the screen:" >&2
    xdotool search --onlyvisible --name '.' getwindowname %@ >&2 2>/dev/null || true
    echo "-- the program's output:" >&2
    cat "$work/program.log" >&2 || true
    exit 1
}

# Runs COMMAND until it succeeds, for at most SECONDS.
within() { # SECONDS COMMAND [ARGS...]
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

active_is_titled() { # TITLE: the active window has exactly this title
    local id
    id=$(xdotool getactivewindow 2>/dev/null) && [ "$(xdotool getwindowname "$id")" = "$1" ]
}

program_ended() { ! kill -0 "$pid" 2>/dev/null; }
