#!/usr/bin/env bash
# Installs what Pelmora needs, when it is missing:
#   tools/setup-deps.sh run    to build the two programs and show their Chinese text
#   tools/setup-deps.sh build  that, and what the release build's tests compile against
#   tools/setup-deps.sh test   that, and the test, benchmark and fuzzing tools
#   tools/setup-deps.sh leaks  that, and valgrind
#   tools/setup-deps.sh windows   to cross-build pelmora-cli.exe and zip it
#   tools/setup-deps.sh bench  the test tools, and the peers the benchmarks compare with
#   tools/setup-deps.sh --list KIND   print what KIND installs, one package a line
set -euo pipefail
cd "$(dirname "$0")/.."

run_packages=(
    build-essential cmake ninja-build pkg-config
    nlohmann-json3-dev # reads the plan file (docs/plan-file.md)
    qt6-base-dev libgl-dev qt6-translations-l10n
    fonts-wqy-microhei
    librsvg2-bin # renders the icon's PNG sizes from its SVG at build time
    ccache
)
# The release build compiles its tests against GoogleTest: the test command installs this much
# before that build, and the rest while it runs.
build_test_packages=(libgtest-dev)
test_packages=(
    "${build_test_packages[@]}" libbenchmark-dev hyperfine
    clang libclang-rt-dev lld
    xvfb xauth openbox xdotool x11-utils
    locales
    openssl
    man-db bash-completion zsh fish
    # The Debian packages: made with debhelper, linted with lintian; hardening-check
    # (devscripts) reads the programs' hardening, desktop-file-validate (desktop-file-utils)
    # and appstreamcli (appstream) the desktop entry and the metainfo.
    debhelper lintian devscripts desktop-file-utils appstream
)
# Debian's MinGW-w64 for 64-bit Windows, its posix thread model only (std::thread; the i686
# compilers and the win32 model of the mingw-w64 metapackage are never used), and zip.
windows_packages=(g++-mingw-w64-x86-64-posix zip)
# The Windows build under Wine: wine64 alone (no 32-bit Wine, which would need i386 packages),
# and GoogleTest's sources to build the core tests with the cross compiler.
wine_packages=(wine wine64 googletest)
# Other programs doing what pelmora-cli does, timed beside it (bench/cli_vs_peers.sh,
# bench/blocks_cli.sh); /usr/bin/time for peak memory (bench/needs_memory.sh).
bench_packages=(
    sipcalc ipcalc ipcalc-ng
    time
)

list=false
if [ "${1:-}" = --list ]; then
    list=true
    shift
fi

case "${1:-run}" in
run) packages=("${run_packages[@]}") ;;
build) packages=("${run_packages[@]}" "${build_test_packages[@]}") ;;
windows) packages=(cmake ninja-build nlohmann-json3-dev ccache "${windows_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}" "${wine_packages[@]}") ;;
leaks) packages=("${run_packages[@]}" "${test_packages[@]}" valgrind) ;;
bench) packages=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
*)
    echo "usage: $0 [--list] [run|build|test|leaks|windows|bench]" >&2
    exit 2
    ;;
esac

if $list; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
