#!/usr/bin/env bash
# Pelmora in one command:
#   ./pelmora.sh run      install what running needs, build the two programs, start Pelmora
#                         (without a display: build them and say how to use them)
#   ./pelmora.sh test     install what testing needs, build, run every test phase; one verdict line
#   ./pelmora.sh install  put both programs, their manual pages and completions in ~/.local
#                         (in /usr/local when run as root)
#   ./pelmora.sh bench    build, print the speed, classless and hostile-server tables
#   ./pelmora.sh package  build, make the Debian packages pelmora and pelmora-cli from debian/
#                         with dpkg-buildpackage (in build/packages/), lint them with lintian
#   ./pelmora.sh windows  cross-build pelmora-cli.exe for 64-bit Windows (MinGW-w64), make
#                         build-windows/pelmora-cli-<version>-windows-x64.zip (docs/windows.md)
#   ./pelmora.sh fuzz [seconds] [target...]   build the fuzz targets with clang, run each a while
#   ./pelmora.sh leaks    build, run a whole window session under valgrind; fails on a Pelmora leak
#   ./pelmora.sh screenshots [folder]   build and render every window, light and dark (docs/)
# Each build folder holds one configuration (CMakePresets.json): build (release: programs,
# tests, tools, hardened as Debian builds them; the Debian packages are made from it),
# build-check (clang with the sanitizers: tests and fuzz targets), build-bench, build-windows
# (pelmora-cli.exe and the core tests, cross-built).
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 2)

# A compiler cache makes a second build of the same sources nearly free; the base directory
# lets clones in other folders share its entries. Every command installs ccache before its
# first build and names it as the launcher, so no build folder ever changes its compiler
# command (which would rebuild everything). Without the sloppiness ccache refuses every file
# built on the precompiled Qt headers, most of the build.
use_ccache() {
    command -v ccache >/dev/null || return 0
    export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/pelmora-ccache}
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
}
launcher=()

setup() { # setup run|test|leaks: install what is missing, then use the compiler cache
    tools/setup-deps.sh "$1"
    use_ccache
}

configure() { # configure PRESET [cmake options...]
    local preset=$1
    shift
    cmake --preset "$preset" "${launcher[@]}" "$@" >/dev/null
}

# Ninja's progress: on a terminal one line that changes; elsewhere (a log, CI) one line per
# step as it goes. Anything else it says, warnings and errors, in full.
progress() {
    local line
    while IFS= read -r line; do
        if [[ $line =~ ^\[[0-9]+/[0-9]+\]\  ]]; then
            if [ -t 1 ]; then printf '\r\033[K%.78s' "$line"; else printf '%s\n' "$line"; fi
        else
            [ -t 1 ] && printf '\r\033[K'
            printf '%s\n' "$line"
        fi
    done
    [ -t 1 ] && printf '\r\033[K'
    return 0
}

build() { # build PRESET [target...]
    local preset=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build --preset "$preset" -j "$jobs" "${targets[@]}" 2>&1 | progress
    return "${PIPESTATUS[0]}"
}

# windows_zip: pelmora-cli.exe, already built, with its README and licence in a zip.
windows_zip() {
    local version folder
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
    folder=pelmora-cli-$version-windows-x64
    rm -rf "build-windows/$folder" "build-windows/$folder.zip"
    mkdir "build-windows/$folder"
    cp build-windows/cli/pelmora-cli.exe "build-windows/$folder/"
    cp README.md LICENSE docs/cli.md docs/windows.md "build-windows/$folder/"
    (cd build-windows && zip -q -r "$folder.zip" "$folder")
    echo "Made build-windows/$folder.zip"
}

# ---- test phases ----------------------------------------------------------------------------
# phase NAME COMMAND...: runs one phase, its output kept in build/test-logs/NAME.log and shown
# only when the phase fails (passing tests left out). A phase that holds several checks ends
# its output with "WHAT: P passed, F failed" (ctest_counts and fuzz/run.sh do); any other
# phase is one check. Add a phase with one more `phase` line in the test command below.
passed=0
failed=0
duration() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
phase() {
    local name=$1
    shift
    local log=build/test-logs/$name.log
    mkdir -p build/test-logs
    printf '%-22s ' "$name"
    local status=0 start=$SECONDS
    "$@" >"$log" 2>&1 || status=$?
    local took
    took=$(duration $((SECONDS - start)))
    local counts p f
    counts=$(grep -Eo '[0-9]+ passed, [0-9]+ failed$' "$log" | tail -n 1 || true)
    if [ -n "$counts" ]; then
        p=${counts%% passed*}
        f=${counts#*passed, }
        f=${f%% failed}
        # Failing before it could count anything is one failure.
        if [ "$status" -ne 0 ] && [ "$f" -eq 0 ]; then f=1; fi
    elif [ "$status" -eq 0 ]; then
        p=1 f=0
    else
        p=0 f=1
    fi
    passed=$((passed + p))
    failed=$((failed + f))
    if [ "$status" -eq 0 ]; then
        echo "$p passed  $took"
        return 0
    fi
    echo "$p passed, $f FAILED  $took  (log: $log)"
    grep -v -E ' Test +#[0-9]+: .* Passed +[0-9.]+ sec$|^ +Start +[0-9]+: |^\[[0-9]+/[0-9]+\] ' \
        "$log" | sed 's/^/    /'
}

# build_phase NAME PRESET: configures and builds the preset's folder, one check; the build's
# progress shows as it goes, its warnings and errors in full.
build_phase() {
    local name=$1 preset=$2
    local log=build/test-logs/configure-$preset.log start=$SECONDS
    mkdir -p build/test-logs
    if configure "$preset" >"$log" 2>&1 && build "$preset"; then
        printf '%-22s 1 passed  %s\n' "$name" "$(duration $((SECONDS - start)))"
        passed=$((passed + 1))
    else
        printf '%-22s FAILED\n' "$name"
        [ -s "$log" ] && sed 's/^/    /' "$log"
        failed=$((failed + 1))
    fi
}

# finished PID LOG: waits for a step started in the background, then shows what it said.
finished() {
    local status=0
    wait "$1" || status=$?
    cat "$2"
    return "$status"
}

# ctest_counts DIR [ctest options...]: the tests of a build directory, counted.
ctest_counts() {
    local dir=$1
    shift
    local status=0
    (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@") || status=$?
    local total failures=0
    total=$(cd "$dir" && ctest -N "$@" | sed -n 's/^Total Tests: //p')
    if [ "$status" -ne 0 ]; then
        failures=$(grep -c . "$dir/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || echo 1)
    fi
    echo "ctest: $((${total:-0} - failures)) passed, $failures failed"
    return "$status"
}

case "${1:-run}" in
run)
    setup run
    configure release
    build release pelmora pelmora-cli
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "Built build/app/pelmora (the window) and build/cli/pelmora-cli (the command line)."
        echo "No display here, so the window is not started. The command line needs none:"
        echo "    build/cli/pelmora-cli 192.168.1.77/27"
        echo "    build/cli/pelmora-cli split 10.20.0.0/16 4"
        echo "From a desktop session: build/app/pelmora. To put both on your PATH: ./pelmora.sh install"
        exit 0
    fi
    echo "Built build/app/pelmora and build/cli/pelmora-cli; starting Pelmora."
    exec build/app/pelmora
    ;;
test)
    # What the release build needs comes first. The other test tools (clang, the X server,
    # packaging, MinGW, Wine), and Wine's prefix, which takes minutes to make, come while it
    # builds: on a fresh machine they would otherwise add their minutes to the wait.
    setup build
    mkdir -p build/test-logs
    (tools/setup-deps.sh test && tests/windows/wine_prefix.sh) >build/test-logs/installing.log 2>&1 &
    tools=$!
    # One gcc build is what ships (its tests, the X server tests and the package run on it);
    # one clang build runs every test again under the sanitizers and replays every fuzz
    # target's corpus. Long fuzzing is ./pelmora.sh fuzz.
    build_phase release-build release
    phase test-tools finished "$tools" build/test-logs/installing.log
    QT_QPA_PLATFORM=offscreen phase release-tests ctest_counts build -LE xcb
    phase xcb-tests ctest_counts build -L xcb
    # The packages are made from the release build the tests above ran against.
    phase package tests/packaging/check_deb.sh
    phase lintian tests/packaging/check_lintian.sh
    phase hardening tests/packaging/check_hardening.sh
    phase metadata tests/packaging/check_metadata.sh build
    build_phase check-build check
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 phase check-tests ctest_counts build-check -LE xcb
    phase fuzz-corpora fuzz/replay.sh build-check
    # The Windows build of the command line, against the Linux one under Wine.
    if command -v wine >/dev/null; then
        build_phase windows-build windows
        phase windows-zip windows_zip
        PELMORA_TEST_LOCALES=$PWD/build/test-locales \
            phase wine-tests tests/windows/wine_tests.sh build/cli/pelmora-cli build-windows
    fi
    echo "all phases took $(duration $SECONDS)"
    echo "tests: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    ;;
install)
    setup run
    configure release
    build release pelmora pelmora-cli pelmora_docs
    prefix=${PREFIX:-$HOME/.local}
    [ "$(id -u)" -eq 0 ] && prefix=${PREFIX:-/usr/local}
    cmake --install build --prefix "$prefix" >/dev/null
    echo "Installed pelmora and pelmora-cli in $prefix/bin, with their manual pages and completions."
    case ":$PATH:" in *":$prefix/bin:"*) ;; *) echo "Add $prefix/bin to your PATH to run them by name." ;; esac
    ;;
fuzz)
    setup test
    shift
    fuzz/run.sh "$@"
    ;;
bench)
    setup bench
    configure bench
    build bench
    bench/speed_table.sh build-bench
    ;;
leaks)
    setup leaks
    configure release
    build release tst_session
    tools/check_leaks.sh build/tests/ui/tst_session
    ;;
package)
    setup test # the source package's build dependencies include the test libraries
    configure release
    DEB_BUILD_OPTIONS="nocheck parallel=$jobs ${DEB_BUILD_OPTIONS:-}" tools/make-packages.sh
    lintian -I build/packages/*.changes || true
    echo "Made $(cd build/packages && echo *.deb); install with: sudo apt install ./build/packages/pelmora_*.deb"
    ;;
windows)
    setup windows
    configure windows
    build windows pelmora-cli
    windows_zip
    ;;
screenshots)
    setup run
    configure release
    build release screenshots
    build/tools/screenshots "${2:-docs}" && build/tools/screenshots --dark "${2:-docs}"
    ;;
*)
    echo "usage: $0 [run|test|install|bench|package|leaks|windows|screenshots [folder]|fuzz [seconds] [target...]]" >&2
    exit 2
    ;;
esac
