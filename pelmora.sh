#!/usr/bin/env bash
# Pelmora in one command:
#   ./pelmora.sh run    install what is missing, build, start the program
#   ./pelmora.sh test   install what is missing, build, run every test (also under ASan+UBSan)
#   ./pelmora.sh bench  install what is missing, build, run the benchmarks
#   ./pelmora.sh package  install what is missing, build, make build/pelmora_2.2_amd64.deb
#   ./pelmora.sh fuzz [seconds] [target...]   build the fuzz targets with clang, run each a while
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 2)

build() { # build DIR [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

tools/setup-deps.sh

case "${1:-run}" in
run)
    build build
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "No display found: start Pelmora with  xvfb-run -a -s \"-screen 0 1280x1024x24\" build/app/pelmora  or from a desktop session."
        exit 1
    fi
    exec build/app/pelmora
    ;;
test)
    build build
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -LE xcb)
    echo "== keyboard, focus and shortcut tests on a real X server (xcb, Xvfb, xdotool) =="
    (cd build && ctest --output-on-failure -j "$jobs" -L xcb)
    echo "== again under AddressSanitizer and UndefinedBehaviorSanitizer =="
    build build-asan -DPELMORA_SANITIZE=ON -DPELMORA_BENCHMARKS=OFF
    (cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
        ctest --output-on-failure -j "$jobs" -LE xcb)
    echo "== every fuzz target for 20 s =="
    fuzz/run.sh 20
    ;;
fuzz)
    shift
    fuzz/run.sh "$@"
    ;;
bench)
    build build
    build/bench/listing_bench
    build/bench/export_driver
    build/bench/startup_driver
    ;;
package)
    build build
    (cd build && cpack -G DEB)
    ;;
*)
    echo "usage: $0 [run|test|bench|package|fuzz [seconds] [target...]]" >&2
    exit 2
    ;;
esac
