#!/usr/bin/env bash
# Makes the Debian packages from debian/ with dpkg-buildpackage, on the release build the tests
# ran against (nothing is compiled again but the start-up file the Debian settings change),
# and checks them as apt sees them: their fields and the files each carries.
#   check_deb.sh
set -uo pipefail
cd "$(dirname "$0")/../.."

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The tests have run: the package build need not run them again.
if ! DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" tools/make-packages.sh; then
    echo "FAIL: dpkg-buildpackage"
    exit 1
fi
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
deb() { echo "build/packages/${1}_${version}_$arch.deb"; }
for package in pelmora pelmora-cli; do
    [ -f "$(deb $package)" ] || { echo "FAIL: no $(deb $package)"; exit 1; }
done
field() { dpkg-deb -f "$(deb "$1")" "$2"; }

# The command line needs the C and C++ runtimes only: no Qt, no font, no display.
cli_depends=$(field pelmora-cli Depends | tr ',' '\n' | sed 's/ *(.*//; s/^ *//' | sort)
[ "$cli_depends" = "$(printf '%s\n' libc6 libgcc-s1 libstdc++6)" ] ||
    fail "pelmora-cli depends on more than the C and C++ runtimes: $(field pelmora-cli Depends)"
depends=$(field pelmora Depends)
for wanted in 'fonts-wqy-microhei | fonts-noto-cjk' qt6-qpa-plugins libqt6widgets6; do
    [[ $depends == *"$wanted"* ]] || fail "pelmora does not depend on $wanted: $depends"
done
[[ $depends == *qt6-translations-l10n* ]] && fail "pelmora depends on qt6-translations-l10n"
for wanted in qt6-translations-l10n xdg-utils; do
    [[ $(field pelmora Recommends) == *$wanted* ]] || fail "pelmora does not recommend $wanted"
done
# apt-cache search finds it by what it does.
for package in pelmora pelmora-cli; do
    for word in IPv6 VLSM subnet 子网; do
        grep -qi -- "$word" <<<"$(field $package Description)" ||
            fail "the description of $package does not name $word"
    done
done

contents() { dpkg-deb -c "$(deb "$1")" | awk '{ print $NF }'; }
expect_files() {
    local package=$1 file
    shift
    for file in "$@"; do
        grep -qxF "./usr/$file" <<<"$(contents "$package")" || fail "$package lacks /usr/$file"
    done
}
expect_files pelmora-cli bin/pelmora-cli share/man/man1/pelmora-cli.1.gz \
    share/bash-completion/completions/pelmora-cli share/zsh/vendor-completions/_pelmora-cli \
    share/fish/vendor_completions.d/pelmora-cli.fish share/doc/pelmora-cli/copyright \
    share/doc/pelmora-cli/changelog.gz
expect_files pelmora bin/pelmora share/man/man1/pelmora.1.gz \
    share/applications/io.github.pelmora.Pelmora.desktop \
    share/metainfo/io.github.pelmora.Pelmora.metainfo.xml \
    share/mime/packages/io.github.pelmora.Pelmora.xml \
    share/icons/hicolor/256x256/apps/io.github.pelmora.Pelmora.png \
    share/doc/pelmora/copyright share/doc/pelmora/changelog.gz
grep -q 'pelmora-cli' <<<"$(contents pelmora | grep -v '/doc/')" &&
    fail "pelmora carries a file of pelmora-cli"

# The Debian build: no version check at start-up, as its manual page says.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$(deb pelmora)" "$work"
zcat "$work/usr/share/man/man1/pelmora.1.gz" | grep -q 'this build does not check' ||
    fail "pelmora(1) of the Debian build does not say that it skips the start-up check"

if [ "$failures" -ne 0 ]; then
    echo "$failures package check(s) failed"
    exit 1
fi
echo "Debian packages pelmora and pelmora-cli $version: all checks passed"
