#!/usr/bin/env bash
# Makes the Debian packages pelmora and pelmora-cli from debian/ with dpkg-buildpackage,
# reusing the release build in build/ (configure and build it first: ./pelmora.sh package
# does). The packages, the .changes and the .buildinfo land in build/packages/, not in the
# parent folder.
#   tools/make-packages.sh [dpkg-buildpackage options...]
set -euo pipefail
cd "$(dirname "$0")/.."

out=$PWD/build/packages
rm -rf "$out"
mkdir -p "$out"
name=pelmora_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture)
PELMORA_PACKAGE_DIR=$out dpkg-buildpackage -b -uc -us \
    --changes-option=-u"$out" --buildinfo-option=-u"$out" \
    --changes-file="$out/$name.changes" --buildinfo-file="$out/$name.buildinfo" "$@"
