#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: desktop_files.sh DESKTOP_ENTRY METAINFO...
# The desktop entry and the software-centre entries validate without a warning; the
# entry opens a text file given to it, and both name every output.
set -euo pipefail
desktop=$1
shift
desktop-file-validate "$desktop"
fail() { echo "desktop_files: $*" >&2; exit 1; }
grep -qx 'Exec=lumifold %f' "$desktop" || fail "the entry does not pass a file to lumifold"
grep -qx 'MimeType=text/plain;' "$desktop" || fail "the entry does not offer to open text files"
outputs=("README.COM" "Turbo C++" "Turbo Pascal" "Quick Basic" "DOS text file")
for output in "${outputs[@]}"; do
  grep '^Comment=' "$desktop" | grep -qi "$output" || fail "the entry's comment does not name $output"
done
# The entry's id is the program's plain name: the project owns no web domain to name it
# by, which AppStream asks for with a warning. That one finding is shown, not failed on.
for metainfo in "$@"; do
  appstreamcli validate --pedantic --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo"
  for output in "${outputs[@]}"; do
    sed -n '/<summary>/p' "$metainfo" | grep -qi "$output" || fail "$metainfo: the summary does not name $output"
    sed -n '/<description>/,/<\/description>/p' "$metainfo" | grep -qi "$output" ||
      fail "$metainfo: the description does not name $output"
  done
done
