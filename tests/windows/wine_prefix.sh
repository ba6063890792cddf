#!/usr/bin/env bash
# Wine for the Windows tests: its prefix (PELMORA_WINEPREFIX, or one in the cache) and how it
# runs there: headless, quiet, without Mono or Gecko (nothing here needs them, and their
# installers would ask). Sourced by wine_tests.sh. Run alone, it makes the prefix: Wine's first
# start takes minutes on a fresh machine, so the test command makes it early, beside a build.
export WINEPREFIX=${PELMORA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/pelmora-wine}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

make_wine_prefix() {
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1 || true
    # wineboot returns before its server has written the registry out.
    wineserver --wait 2>/dev/null || true
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    command -v wineboot >/dev/null || exit 0
    make_wine_prefix
fi
