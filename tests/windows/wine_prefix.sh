#!/usr/bin/env bash
# Wine for the Windows tests: its prefix (PELMORA_WINEPREFIX, or one in the cache) and how it
# runs there: headless, quiet, without Mono or Gecko (nothing here needs them, and their
# installers would ask). Sourced by wine_tests.sh. Run alone, it makes the prefix: Wine's first
# start takes minutes on a fresh machine, so the test command makes it early, beside a build.
export WINEPREFIX=${PELMORA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/pelmora-wine}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# A prefix is whole once Wine's own DLLs are in it: one that a busy machine or a kill cut
# short has the registry's first lines and nothing to run on ("could not load kernel32.dll").
prefix_whole() { [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]; }

make_wine_prefix() {
    local attempt
    for attempt in 1 2; do
        prefix_whole && return 0
        # Only what Wine began is removed: a folder of anything else is left alone.
        if [ -n "$(ls -A "$WINEPREFIX" 2>/dev/null)" ] && [ ! -f "$WINEPREFIX/system.reg" ]; then
            echo "wine_prefix.sh: $WINEPREFIX holds something other than a Wine prefix" >&2
            return 1
        fi
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1 || true
        # wineboot returns before its server has written the registry out.
        wineserver --wait 2>/dev/null || true
    done
    prefix_whole || echo "wine_prefix.sh: Wine could not make its prefix in $WINEPREFIX" >&2
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    command -v wineboot >/dev/null || exit 0
    make_wine_prefix
fi
