#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR under /usr, as the Debian package does, and checks
# what lands there: both programs, the icon under the desktop id, the desktop entry and its
# fields, and the AppStream metainfo.
#   check_install.sh BUILD_DIR VERSION [CMAKE]
set -uo pipefail

build=$1
version=$2
cmake=${3:-cmake}
id=io.github.pelmora.Pelmora

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
usr=$root/usr

# Exactly these files: anything more (a static library, a test program) would ship too.
expected=$(sort <<LIST
bin/pelmora
bin/pelmora-cli
share/applications/$id.desktop
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/metainfo/$id.metainfo.xml
LIST
)
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$installed" != "$(sed 's|^|usr/|' <<<"$expected")" ]; then
    fail "installed files differ from the expected list:"
    diff <(sed 's|^|usr/|' <<<"$expected") <(echo "$installed") | sed 's/^/    /'
fi

for program in pelmora pelmora-cli; do
    [ -x "$usr/bin/$program" ] || fail "bin/$program is not an executable file"
done
# The installed copy must run on its own, without the build tree.
out=$("$usr/bin/pelmora-cli" --version 2>&1) || fail "installed pelmora-cli --version failed: $out"
[[ $out == *"$version"* ]] || fail "installed pelmora-cli --version says '$out', not $version"

# The 128x128 folder holds a PNG of exactly that size: width and height follow the IHDR tag.
png=$usr/share/icons/hicolor/128x128/apps/$id.png
if [ -f "$png" ]; then
    read -r -a head <<<"$(od -An -tx1 -N24 -w24 "$png")"
    [ "${head[*]:0:8}" = "89 50 4e 47 0d 0a 1a 0a" ] || fail "$id.png is not a PNG"
    [ "${head[*]:16:8}" = "00 00 00 80 00 00 00 80" ] || fail "$id.png is not 128x128"
fi
svg=$usr/share/icons/hicolor/scalable/apps/$id.svg
[ -f "$svg" ] && ! grep -q '<svg' "$svg" && fail "$id.svg holds no <svg> element"

# The desktop entry: the [Desktop Entry] group, read as key=value lines.
desktop=$usr/share/applications/$id.desktop
declare -A entry=()
if [ -f "$desktop" ]; then
    group=""
    while IFS= read -r line; do
        case $line in
        '' | '#'*) ;;
        '['*']') group=$line ;;
        *=*) [ "$group" = "[Desktop Entry]" ] && entry[${line%%=*}]=${line#*=} ;;
        esac
    done <"$desktop"
fi
declare -A exact=(
    [Type]=Application
    [Exec]=pelmora
    [Icon]=$id
    [Terminal]=false
    [Categories]="Network;Utility;"
)
for key in "${!exact[@]}"; do
    [ "${entry[$key]-}" = "${exact[$key]}" ] ||
        fail "desktop entry: $key is '${entry[$key]-<missing>}', expected '${exact[$key]}'"
done
for key in Name Comment Keywords; do
    [ -n "${entry[$key]-}" ] || fail "desktop entry: $key is missing or empty"
done
# The Chinese texts are Chinese, not a copy of the English ones.
for key in 'Name[zh_CN]' 'Comment[zh_CN]'; do
    LC_ALL=C grep -q '[^ -~]' <<<"${entry[$key]-}" ||
        fail "desktop entry: $key is '${entry[$key]-<missing>}', expected Chinese text"
done
[ -x "$usr/bin/${entry[Exec]-pelmora}" ] || fail "desktop entry: Exec names no installed program"

# The metainfo names the same id and launches this desktop entry.
meta=$usr/share/metainfo/$id.metainfo.xml
if [ -f "$meta" ]; then
    if command -v xmllint >/dev/null; then
        xmllint --noout "$meta" || fail "$id.metainfo.xml is not well-formed XML"
    fi
    for pattern in "<id>$id</id>" \
        "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
        "<metadata_license>CC0-1.0</metadata_license>" \
        "<project_license>" \
        "<summary xml:lang=\"zh_CN\">" \
        "<content_rating" \
        "<release version=\"$version\""; do
        grep -qF "$pattern" "$meta" || fail "$id.metainfo.xml lacks $pattern"
    done
fi

# The distribution's own validators, where they are installed.
if command -v desktop-file-validate >/dev/null && [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refused the desktop entry"
fi
if command -v appstreamcli >/dev/null && [ -f "$meta" ]; then
    appstreamcli validate --no-net "$meta" || fail "appstreamcli refused the metainfo"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "install layout and desktop files: all checks passed"
