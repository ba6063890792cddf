#!/usr/bin/env bash
# The Windows build under Wine, beside the Linux build:
#   tests/windows/wine_tests.sh LINUX_CLI WINDOWS_BUILD_DIR
# - every case of cli_cases.txt run by both programs: the same bytes out, the same messages,
#   the same exit status, the same files left (Chinese arguments and file names included);
# - a closed pipe, a console (through a pseudo-terminal, as a user's window shows it), editors
#   of one plan file at once, and the help's language taken from Windows when no locale
#   variable is set;
# - that the .exe needs no DLL of the toolchain;
# - the core tests, built for Windows.
# Each of these counts; the last line is "wine: P passed, F failed". Wine runs headless and
# quietly, in a prefix of its own made on first use (wine_prefix.sh).
# Wine reads the command line and writes to a terminal in the Unix locale's character set, so
# everything runs under UTF-8 locales: zh_CN.UTF-8 from the test build's locale folder
# (PELMORA_TEST_LOCALES, made there if missing) and C.UTF-8.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
linux_cli=$(realpath "$1")
windows_build=$(realpath "$2")
exe=$windows_build/cli/pelmora-cli.exe
core_tests=$windows_build/tests/core_tests.exe

export LOCPATH=${PELMORA_TEST_LOCALES:-$windows_build/test-locales}
"$here/../platform/make_locales.sh" "$LOCPATH" >/dev/null || exit 1
export LC_ALL=zh_CN.UTF-8

source "$here/wine_prefix.sh"

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
    failed=$((failed + 1))
    printf 'FAILED: %s\n' "$1"
    [ $# -gt 1 ] && printf '%s\n' "$2" | head -n 40 | sed 's/^/    /'
    return 0
}

# A server kept for the whole run spares every case Wine's start.
make_wine_prefix
scratch=$(mktemp -d)
wineserver --persistent
trap 'wineserver --kill 2>/dev/null; rm -rf "$scratch"' EXIT

# ---- the table of cases ------------------------------------------------------------------
mkdir "$scratch/linux" "$scratch/windows"
cp -r "$here/files/." "$scratch/linux/"
cp -r "$here/files/." "$scratch/windows/"

# run_case SIDE PROGRAM...: runs the case's words in SIDE's folder, keeping what it printed.
run_case() {
    local side=$1
    shift
    local status=0
    (
        cd "$scratch/$side" || exit 99
        for setting in "${settings[@]}"; do export "${setting?}"; done
        exec "$@" "${args[@]}" <"${input:-/dev/null}" >"../$side.out" 2>"../$side.err"
    ) || status=$?
    echo "$status" >"$scratch/$side.status"
}

line_number=0
while IFS= read -r line || [ -n "$line" ]; do
    line_number=$((line_number + 1))
    [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
    input=""
    if [[ $line =~ ^\<([^[:space:]]+)[[:space:]]+(.*)$ ]]; then
        input=${BASH_REMATCH[1]} line=${BASH_REMATCH[2]}
    fi
    eval "words=($line)"
    settings=() args=()
    for word in "${words[@]}"; do
        if [ ${#args[@]} -eq 0 ] && [[ $word =~ ^[A-Z_]+= ]]; then
            settings+=("$word")
        else
            args+=("$word")
        fi
    done
    run_case linux "$linux_cli"
    run_case windows wine "$exe"
    differences=""
    for part in status out err; do
        if ! cmp -s "$scratch/linux.$part" "$scratch/windows.$part"; then
            differences+="$part differs: Linux then Windows"$'\n'
            differences+=$(diff <(od -c "$scratch/linux.$part") <(od -c "$scratch/windows.$part") |
                head -n 12)$'\n'
        fi
    done
    files=$(diff -r "$scratch/linux" "$scratch/windows" 2>&1) || differences+="files differ: $files"
    if [ -z "$differences" ]; then pass; else fail "line $line_number: $line" "$differences"; fi
done <"$here/cli_cases.txt"

# ---- beyond the table --------------------------------------------------------------------
# A reader that goes away ends the program quietly, with the status a shell gives on Linux.
(cd "$scratch/linux" && "$linux_cli" split ::/0 18446744073709551616 2>../linux.err | head -n 1 >/dev/null
 echo "${PIPESTATUS[0]}" >../linux.status)
(cd "$scratch/windows" && wine "$exe" split ::/0 18446744073709551616 2>../windows.err | head -n 1 >/dev/null
 echo "${PIPESTATUS[0]}" >../windows.status)
if cmp -s "$scratch/linux.status" "$scratch/windows.status" && [ ! -s "$scratch/windows.err" ]; then
    pass
else
    fail "a closed pipe" "Linux $(cat "$scratch/linux.status"), Windows $(cat "$scratch/windows.status"): $(cat "$scratch/windows.err")"
fi

# A console shows the Chinese itself, not its UTF-8 bytes read in the console's code page:
# under a pseudo-terminal Wine gives the program a console, and the terminal gets what it shows.
# The long answer (long Chinese names, in CSV: a console turns tabs into spaces) fills the
# output buffer several times, so characters are cut between two writes.
name=$(printf '网络设备%.0s' {1..10})
for ((i = 1; i <= 4000; i++)); do printf '%s%d,2\n' "$name" "$i"; done >"$scratch/long.csv"
for words in "mask 27" "vlsm 10.0.0.0/8 --needs ../long.csv --csv"; do
    expected=$(cd "$scratch/linux" && "$linux_cli" $words | tr -d '\r')
    # A console as wide as the longest line, or it would wrap them.
    shown=$(cd "$scratch/windows" &&
        SHELL=/bin/sh script -qec "stty cols 500; wine '$exe' $words" /dev/null |
        sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\r//g')
    if [ "$shown" = "$expected" ]; then
        pass
    else
        fail "Chinese on a console: $words" "$(diff <(echo "$expected") <(echo "$shown") | head)"
    fi
done

# Editors of one plan file at once lose nothing: each waits for the others' lock, and a file
# replaced while another has it open for reading is still replaced.
(
    cd "$scratch/windows" || exit 1
    wine "$exe" planfile new 同时.pelplan 10.30.0.0/16 >/dev/null
    for i in 1 2 3 4 5 6; do
        wine "$exe" planfile next 同时.pelplan 10.30.0.0/16 /24 "编辑$i" >/dev/null &
        wine "$exe" planfile show 同时.pelplan >/dev/null &
    done
    wait
)
names=$(cd "$scratch/linux" && "$linux_cli" planfile export ../windows/同时.pelplan --csv --leaves |
    grep -c '编辑[1-6]')
if [ "$names" = 6 ]; then pass; else fail "editors at once" "$names of 6 edits kept"; fi

# With no locale variable set, --help speaks the language of the Windows interface: Chinese
# when Wine runs under a Chinese locale (which it takes from the locale files of the test
# build), English otherwise.
help_in() { # UNIX_LOCALE
    (cd "$scratch/windows" && env -u LC_ALL -u LC_MESSAGES LANG="$1" \
        wine cmd /c 'set LANG=&& pelmora-cli-help' 2>/dev/null | head -n 1)
}
chinese=$("$linux_cli" --help=zh | head -n 1)
english=$(LC_ALL=C.UTF-8 "$linux_cli" --help | head -n 1)
printf '@"%s" --help\r\n' "$(winepath -w "$exe")" >"$scratch/windows/pelmora-cli-help.cmd"
got_chinese=$(help_in zh_CN.UTF-8)
got_english=$(help_in C.UTF-8)
if [ "${got_chinese%$'\r'}" = "$chinese" ] && [ "${got_english%$'\r'}" = "$english" ]; then
    pass
else
    fail "help in the Windows interface's language" "$got_chinese / $got_english"
fi

# Self-contained: only DLLs that every Windows has.
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
if [ "$(grep -v -x -e kernel32.dll -e msvcrt.dll <<<"$dlls")" = "" ]; then
    pass
else
    fail "the .exe starts alone" "$dlls"
fi

# ---- the core tests ----------------------------------------------------------------------
core_log=$scratch/core.log
(cd "$windows_build/tests" && wine "$core_tests" --gtest_brief=1 2>&1 | tr -d '\r' >"$core_log")
core_passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\.$/\1/p' "$core_log")
core_failed=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below:$/\1/p' "$core_log")
if [ -z "$core_passed" ]; then
    fail "the core tests did not finish" "$(tail -n 20 "$core_log")"
else
    passed=$((passed + core_passed))
    if [ -n "$core_failed" ]; then
        failed=$((failed + core_failed))
        grep -E '^\[  FAILED  \]|Failure|Expected|Which is|Value of' "$core_log" | head -n 60
    fi
fi

echo "wine: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
