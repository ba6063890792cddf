#!/usr/bin/env bash
# The programs' --help and --version: printed on standard output, status 0, without opening a
# window whether or not there is a display (a window would wait for the user: the time limit
# catches it), and every help within 80 columns of a terminal (a CJK character takes two).
#   check_help.sh BUILD_DIR VERSION
set -uo pipefail
build=$1
version=$2
export LC_ALL=C.UTF-8

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
fits() { # fits WHAT: standard input within 80 columns
    local widest
    widest=$(wc -L)
    [ "$widest" -le 80 ] || fail "$1 is $widest columns wide"
}

pelmora=$build/app/pelmora
for display in none offscreen; do
    run() {
        if [ $display = none ]; then
            env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$pelmora" "$@"
        else
            QT_QPA_PLATFORM=offscreen timeout 20 "$pelmora" "$@"
        fi
    }
    out=$(run --version) || fail "pelmora --version with display $display: status $?"
    [ "$out" = "pelmora $version" ] || fail "pelmora --version says '$out'"
    help=$(run --help) || fail "pelmora --help with display $display: status $?"
    [[ $help == *--version* ]] || fail "pelmora --help names no --version: $help"
    fits "pelmora --help" <<<"$help"
done

for language in zh en; do
    fits "pelmora-cli --help=$language" < <("$build/cli/pelmora-cli" --help=$language)
    fits "pelmora-cli planfile --help=$language" < <("$build/cli/pelmora-cli" planfile --help=$language)
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "--help and --version of both programs: all checks passed"
