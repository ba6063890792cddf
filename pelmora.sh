#!/usr/bin/env bash
# Pelmora in one command:
#   ./pelmora.sh run    install what running needs, build the two programs, start Pelmora
#   ./pelmora.sh test   install what testing needs, build, run every test phase; one verdict line
#   ./pelmora.sh bench  build, print the README's speed, classless and hostile-server tables
#   ./pelmora.sh package  build, make build/pelmora_<version>_amd64.deb
#   ./pelmora.sh fuzz [seconds] [target...]   build the fuzz targets with clang, run each a while
#   ./pelmora.sh leaks  build, run a whole window session under valgrind; fails on a Pelmora leak
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 2)

# A compiler cache makes a second build of the same sources nearly free; the base directory
# lets clones in other folders share its entries. CMake takes the launcher from the
# environment when it first configures a build directory. Without the sloppiness ccache
# refuses every file built on the precompiled Qt headers, most of the build.
if command -v ccache >/dev/null; then
    export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/pelmora-ccache}
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
fi

configure() { # configure DIR [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

# Ninja's progress on one line (on a terminal; elsewhere only its last step); anything else
# it says, warnings and errors, in full.
one_line_progress() {
    local line last=""
    while IFS= read -r line; do
        if [[ $line =~ ^\[[0-9]+/[0-9]+\]\  ]]; then
            last=$line
            [ -t 1 ] && printf '\r\033[K%.78s' "$line"
        else
            [ -t 1 ] && printf '\r\033[K'
            printf '%s\n' "$line"
        fi
    done
    [ -t 1 ] && printf '\r\033[K'
    [ -n "$last" ] && printf '%.78s\n' "$last"
    return 0
}

build() { # build DIR [target...]
    local dir=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$dir" -j "$jobs" "${targets[@]}" 2>&1 | one_line_progress
    return "${PIPESTATUS[0]}"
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

# build_phase NAME DIR [cmake options...]: configures and builds DIR, one check; the build's
# progress shows on one line, its warnings and errors in full.
build_phase() {
    local name=$1 dir=$2
    shift 2
    mkdir -p "$dir"
    local log=$dir/configure.log start=$SECONDS
    if configure "$dir" "$@" >"$log" 2>&1 && build "$dir"; then
        printf '%-22s 1 passed  %s\n' "$name" "$(duration $((SECONDS - start)))"
        passed=$((passed + 1))
    else
        printf '%-22s FAILED\n' "$name"
        [ -s "$log" ] && sed 's/^/    /' "$log"
        failed=$((failed + 1))
    fi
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
    tools/setup-deps.sh run
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "No display found: once the build below is done, start Pelmora from a desktop session,"
        echo "or under a virtual one: sudo apt-get install xvfb xauth &&"
        echo "    xvfb-run -a -s \"-screen 0 1280x1024x24\" build/app/pelmora"
        configure build -DBUILD_TESTING=OFF
        build build pelmora pelmora-cli
        exit 1
    fi
    configure build -DBUILD_TESTING=OFF
    build build pelmora pelmora-cli
    exec build/app/pelmora
    ;;
test)
    tools/setup-deps.sh test
    # The benchmarks are built, not run: they must keep compiling.
    build_phase release-build build -DBUILD_TESTING=ON -DPELMORA_BENCHMARKS=ON
    QT_QPA_PLATFORM=offscreen phase release-tests ctest_counts build -LE xcb
    phase xcb-tests ctest_counts build -L xcb
    phase package tests/packaging/check_deb.sh build
    build_phase asan-build build-asan -DBUILD_TESTING=ON -DPELMORA_SANITIZE=ON \
        -DPELMORA_BENCHMARKS=OFF -DPELMORA_TOOLS=OFF -DPELMORA_TEST_LOCALES="$PWD/build/test-locales"
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 phase asan-tests ctest_counts build-asan -LE xcb
    phase fuzz fuzz/run.sh 20
    echo "all phases took $(duration $SECONDS)"
    echo "tests: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    ;;
fuzz)
    tools/setup-deps.sh test
    shift
    fuzz/run.sh "$@"
    ;;
bench)
    tools/setup-deps.sh test
    configure build -DPELMORA_BENCHMARKS=ON
    build build
    bench/speed_table.sh build
    ;;
leaks)
    tools/setup-deps.sh leaks
    configure build
    build build
    tools/check_leaks.sh build/tests/ui/tst_session
    ;;
package)
    tools/setup-deps.sh run
    configure build -DBUILD_TESTING=OFF
    build build
    (cd build && cpack -G DEB)
    ;;
*)
    echo "usage: $0 [run|test|bench|package|leaks|fuzz [seconds] [target...]]" >&2
    exit 2
    ;;
esac
