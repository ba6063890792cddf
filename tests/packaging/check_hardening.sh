#!/usr/bin/env bash
# The programs the packages ship carry Debian's hardening: PIE, stack protector, fortified
# functions, read-only relocations and immediate binding (hardening-check from devscripts), and
# control-flow protection where this Debian's dpkg-buildflags turns it on (its "branch"
# feature: Debian 13, not 12). One check per program.
#   check_hardening.sh
set -uo pipefail
cd "$(dirname "$0")/../.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
for deb in build/packages/pelmora_*.deb build/packages/pelmora-cli_*.deb; do
    [ -f "$deb" ] || { echo "FAIL: no $deb: the package phase made none"; failed=$((failed + 1)); continue; }
    dpkg-deb -x "$deb" "$work"
done
options=(--nocfprotection)
DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --query-features hardening |
    grep -qx 'Feature: branch' && options=()
for program in pelmora pelmora-cli; do
    if hardening-check "${options[@]}" "$work/usr/bin/$program"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
done
echo "hardening: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
