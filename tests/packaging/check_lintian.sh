#!/usr/bin/env bash
# Lints the packages check_deb.sh made, as a Debian sponsor would: lintian on the .changes
# file, its info tags included, must find nothing.
#   check_lintian.sh
set -uo pipefail
cd "$(dirname "$0")/../.."

changes=$(ls build/packages/*.changes 2>/dev/null | head -n 1)
[ -n "$changes" ] || { echo "FAIL: no .changes in build/packages: the package phase made none"; exit 1; }
lintian --info --display-level '>=info' --fail-on error,warning,info "$changes"
status=$?
[ $status -eq 0 ] && echo "lintian -I $(basename "$changes"): no tags"
exit $status
