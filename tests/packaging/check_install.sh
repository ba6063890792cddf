#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR under /usr, as the Debian package does, and checks
# what lands there: both programs, the icons under the desktop id, the desktop entry and its
# fields, the AppStream metainfo, the manual pages and the shell completions. (The copyright
# and the changelog are the Debian package's: debian/.)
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

icon_sizes="16 24 32 48 64 128 256"
# Exactly these files: anything more (a static library, a test program) would ship too.
expected=$(sort <<LIST
bin/pelmora
bin/pelmora-cli
share/applications/$id.desktop
share/bash-completion/completions/pelmora-cli
share/fish/vendor_completions.d/pelmora-cli.fish
$(for size in $icon_sizes; do echo "share/icons/hicolor/${size}x$size/apps/$id.png"; done)
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/pelmora-cli.1.gz
share/man/man1/pelmora.1.gz
share/metainfo/$id.metainfo.xml
share/mime/packages/$id.xml
share/zsh/vendor-completions/_pelmora-cli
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

# Each NxN folder holds a PNG of exactly that size: width and height follow the IHDR tag.
for size in $icon_sizes; do
    png=$usr/share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$png" ] || continue
    read -r -a head <<<"$(od -An -tx1 -N24 -w24 "$png")"
    [ "${head[*]:0:8}" = "89 50 4e 47 0d 0a 1a 0a" ] || fail "${size}x$size/$id.png is not a PNG"
    side=$(printf '00 00 %02x %02x' $((size / 256)) $((size % 256)))
    [ "${head[*]:16:8}" = "$side $side" ] || fail "${size}x$size/$id.png is not ${size}x$size"
done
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
    [Exec]="pelmora %F"
    [MimeType]="application/x-pelmora-plan;"
    [Icon]=$id
    [Terminal]=false
    [Categories]="Network;"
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
exec_line=${entry[Exec]-pelmora}
[ -x "$usr/bin/${exec_line%% *}" ] || fail "desktop entry: Exec names no installed program"

# The plan file's type, which the desktop entry opens.
mime=$usr/share/mime/packages/$id.xml
if command -v xmllint >/dev/null; then
    xmllint --noout "$mime" || fail "mime/packages/$id.xml is not well-formed XML"
fi
grep -qF 'type="application/x-pelmora-plan"' "$mime" && grep -qF '*.pelplan' "$mime" ||
    fail "mime/packages/$id.xml does not define application/x-pelmora-plan for *.pelplan"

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

# The options and commands the installed help names; the manual page and every completion
# must know them all.
help=$("$usr/bin/pelmora-cli" --help=en)
options=$(grep -oE -- '(^|[ ,])--?[a-zA-Z][a-z0-9-]*' <<<"$help" | tr -d ' ,' | sort -u)
# A command begins a usage line ("  split 10.20.0.0/16 300") or follows "/ " on one.
commands=$(grep -oE '^  [a-z]{3,} |/ [a-z]{3,} [0-9]' <<<"$help" | grep -oE '[a-z]+' | sort -u)
[ -n "$options" ] && [ -n "$commands" ] || fail "no options or commands found in --help"

# Manual pages: gzip -9n, rendered without a warning, and the CLI's page names every option.
for page in pelmora pelmora-cli; do
    file=$usr/share/man/man1/$page.1.gz
    [ -f "$file" ] || continue
    gzip -t "$file" || fail "$page.1.gz is no gzip file"
    if command -v man >/dev/null; then
        rendered=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$file" 2>"$work/man.err") ||
            fail "man -l $page.1.gz failed"
        [ -s "$work/man.err" ] && fail "man -l $page.1.gz warns: $(cat "$work/man.err")"
        [[ $rendered == *"$page - "* ]] || fail "man page $page lacks its NAME line"
        if [ $page = pelmora-cli ]; then
            for word in $options $commands; do
                grep -qF -- "$word" <<<"$rendered" || fail "man page pelmora-cli lacks $word"
            done
        fi
    fi
done

# Completions: each parses in its shell, where the shell is installed, and names every option
# and command of the help.
bash_completion=$usr/share/bash-completion/completions/pelmora-cli
zsh_completion=$usr/share/zsh/vendor-completions/_pelmora-cli
fish_completion=$usr/share/fish/vendor_completions.d/pelmora-cli.fish
bash -n "$bash_completion" || fail "bash refuses its completion"
if command -v zsh >/dev/null; then zsh -n "$zsh_completion" || fail "zsh refuses its completion"; fi
if command -v fish >/dev/null; then
    fish --no-execute "$fish_completion" || fail "fish refuses its completion"
fi
for completion in "$bash_completion" "$zsh_completion" "$fish_completion"; do
    for word in $options $commands; do
        # fish names long options without their dashes (-l json), short ones as -s j.
        plain=${word#-}
        plain=${plain#-}
        grep -qE -- "(^|[^a-z0-9-])(${word}|-[ls] ${plain})([^a-z0-9-]|$)" "$completion" ||
            fail "$(basename "$completion") does not complete $word"
    done
done
# Bash, as a user's shell runs it: the commands, the options and a mask after a slash.
if [ -f /usr/share/bash-completion/bash_completion ]; then
    offered=$(bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        offer() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"
                  COMP_POINT=${#COMP_LINE}; COMPREPLY=()
                  _pelmora_cli pelmora-cli "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
                  echo "${COMPREPLY[*]}"; }
        offer pelmora-cli ""
        offer pelmora-cli --js
        offer pelmora-cli analyse 192.168.1.77/255.255.255.22
        offer pelmora-cli -j mask 25' _ "$bash_completion")
    for command in $commands; do
        [[ " $(sed -n 1p <<<"$offered") " == *" $command "* ]] ||
            fail "bash does not offer $command, only '$(sed -n 1p <<<"$offered")'"
    done
    [ "$(sed -n 2p <<<"$offered")" = "--json" ] || fail "bash completes --js as '$(sed -n 2p <<<"$offered")'"
    [ "$(sed -n 3p <<<"$offered")" = "192.168.1.77/255.255.255.224" ] ||
        fail "bash completes a mask after a slash as '$(sed -n 3p <<<"$offered")'"
    [[ " $(sed -n 4p <<<"$offered") " == *" 255.255.255.0 "*" 25 "* ]] ||
        fail "bash completes the masks of mask as '$(sed -n 4p <<<"$offered")'"
fi
# zsh, as a user's shell runs it: options also after a command's operands, as bash and fish
# complete them and the program reads them.
if command -v zsh >/dev/null; then
    here=$(cd "$(dirname "$0")" && pwd)
    offered=$(cd "$work" && touch needs.csv &&
        zsh -f "$here/zsh_completes.zsh" "$(dirname "$zsh_completion")" \
            'pelmora-cli split 2001:db8::/32 4 --j' 'pelmora-cli vlsm 10.0.0.0/22 a=5 --needs ne' \
            'pelmora-cli -j spl' 'pelmora-cli analyse 192.168.1.77/255.255.255.22')
    expected='pelmora-cli split 2001:db8::/32 4 --json 
pelmora-cli vlsm 10.0.0.0/22 a=5 --needs needs.csv 
pelmora-cli -j split 
pelmora-cli analyse 192.168.1.77/255.255.255.224 '
    [ "$offered" = "$expected" ] || fail "zsh completes:
$offered
instead of:
$expected"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "install layout, desktop files, manual pages and completions: all checks passed"
