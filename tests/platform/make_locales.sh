#!/bin/sh
# Builds the locales the encoding tests run under into the folder given, once: localedef as
# an ordinary user, nothing installed on the system. Needs the charmaps and locale sources of
# Debian's `locales` package.
set -eu
dir=$1
mkdir -p "$dir"

build() { # folder source charmap
    [ -e "$dir/$1/LC_CTYPE" ] && return 0
    # -c writes the locale despite warnings about the sources; its status then is 1.
    localedef -c -i "$2" -f "$3" "$dir/$1" || true
    if [ ! -e "$dir/$1/LC_CTYPE" ]; then
        echo "localedef could not build $1 ($2 in $3)" >&2
        exit 1
    fi
}

# Side by side: each takes seconds of one core.
pids=""
build C.UTF-8 C UTF-8 & pids="$pids $!"
build zh_CN zh_CN GB2312 & pids="$pids $!"
build zh_CN.GBK zh_CN GBK & pids="$pids $!"
build zh_CN.GB18030 zh_CN GB18030 & pids="$pids $!"
build zh_CN.UTF-8 zh_CN UTF-8 & pids="$pids $!"
status=0
for pid in $pids; do wait "$pid" || status=1; done
exit $status
