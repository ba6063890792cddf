#!/usr/bin/env bash
# Makes the Debian package with CPack and checks it as apt and lintian see it: its fields, the
# files it carries, and lintian without an error or a warning where lintian is installed (the
# remaining info tags are printed).
#   check_deb.sh BUILD_DIR
set -uo pipefail

build=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/pelmora_${version}_$(dpkg --print-architecture).deb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -f "$deb"
if ! (cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
fi
[ -f "$deb" ] || { echo "FAIL: cpack made no $deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pelmora ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[[ $(field Recommends) == *xdg-utils* ]] || fail "the package does not recommend xdg-utils"
[[ $(field Depends) == *fonts-wqy-microhei* ]] || fail "the package does not depend on a CJK font"

contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for file in ./usr/bin/pelmora ./usr/bin/pelmora-cli ./usr/share/doc/pelmora/copyright \
    ./usr/share/doc/pelmora/changelog.gz ./usr/share/man/man1/pelmora.1.gz \
    ./usr/share/man/man1/pelmora-cli.1.gz ./usr/share/bash-completion/completions/pelmora-cli \
    ./usr/share/zsh/vendor-completions/_pelmora-cli \
    ./usr/share/fish/vendor_completions.d/pelmora-cli.fish; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done

if command -v lintian >/dev/null; then
    lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
    status=$?
    sed 's/^/    lintian: /' "$work/lintian.log"
    [ $status -eq 0 ] || fail "lintian reports errors or warnings"
else
    echo "lintian is not installed: the package was not linted"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures package check(s) failed"
    exit 1
fi
echo "Debian package $(basename "$deb"): all checks passed"
