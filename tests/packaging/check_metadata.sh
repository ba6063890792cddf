#!/usr/bin/env bash
# The metadata that menus, software centres, apt and man show, as the build configured it:
# the distribution's validators accept the desktop entry and the AppStream metainfo, each
# text names what the program does today, and every release date is the project's.
# One check per line of the table below.
#   check_metadata.sh BUILD_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."

passed=0
failed=0
check() { # check WHAT COMMAND...: one counted check
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $what"
        failed=$((failed + 1))
    fi
}

id=io.github.pelmora.Pelmora
desktop=packaging/$id.desktop
meta=$build/packaging/$id.metainfo.xml
# desktop-file-validate passes an entry it only has hints about (two main categories, say):
# anything it says is a failure.
silent() {
    local said
    said=$("$@" 2>&1) && [ -z "$said" ] && return 0
    echo "$said" | sed 's/^/    /'
    return 1
}
check "desktop-file-validate" silent desktop-file-validate "$desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$meta"

# What a search for IPv6, VLSM, subnet or 子网 must find, in every text that describes it.
names() { # names FILE WORD...: each word in the file, in any case
    local file=$1 word missing=()
    shift
    for word in "$@"; do grep -qiF -- "$word" "$file" || missing+=("$word"); done
    [ ${#missing[@]} -eq 0 ] || echo "    $file does not name: ${missing[*]}"
    [ ${#missing[@]} -eq 0 ]
}
window_words=(subnet 子网 IPv6 VLSM "network planner")
check "desktop entry" names "$desktop" "${window_words[@]}" 网络规划
check "metainfo" names "$meta" "${window_words[@]}" 网络规划 "plan file"
check "pelmora(1)" names "$build/packaging/pelmora.1" subnet IPv6 VLSM "network planner" "plan files"
check "pelmora-cli(1)" names "$build/packaging/pelmora-cli.1" subnet IPv6 VLSM "network planner" "plan file"
check "debian/control" names debian/control "${window_words[@]:0:4}" "network planner" "plan file"
check "debian/changelog" names debian/changelog subnet IPv6 VLSM "network planner" "plan file"

# One release: the changelog's version and date are the project's, which the metainfo and the
# manual pages take; the copyright years reach the release's.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
date=$(sed -n 's/^set(PELMORA_RELEASE_DATE \([0-9-]*\).*/\1/p' CMakeLists.txt)
check "changelog version $version" test "$(dpkg-parsechangelog -S Version)" = "$version"
check "changelog date $date" test "$(date -u -d "$(dpkg-parsechangelog -S Date)" +%F)" = "$date"
check "metainfo release" grep -qF "<release version=\"$version\" date=\"$date\"" "$meta"
check "manual page dates" grep -qxF ".TH PELMORA 1 \"$date\" \"Pelmora $version\" \"User Commands\"" \
    "$build/packaging/pelmora.1"
years=$(sed -n 's/^Copyright: \([0-9-]*\) .*/\1/p' debian/copyright | head -n 1)
check "copyright years $years" test "${years%%-*}" -le "${date%%-*}" -a "${date%%-*}" -le "${years##*-}"

echo "metadata: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
