#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The .COM output in a real DOS: DOSBox under a private Xvfb runs
#   README.COM < KEYS.TXT > OUT.TXT
# for a short text, every byte value and a text larger than 64 KiB; OUT.TXT must be
# exactly what the generated Turbo Pascal program prints (its DOS text, then CR LF; the
# output goes to a file, so no key is read). Then README.COM > OUT.TXT with the keyboard
# as its input: the whole text, with no one asked for a key.
# Then README.COM on the DOSBox console, where it is the full-screen viewer: its first
# screen (the title row and the help line in the bar colours), a search that shows its
# match in the bar colours, one that wraps round from the end to it, Esc that ends it; and
# a text of 10 MB, whose first screen's time is printed. With SHOT set, the picture after
# the search is saved there.
#
# Usage: dos_program.sh LUMIFOLD_BUILD OUT_DIR [SHOT.png]
# Exits 77 (skipped) when dosbox is not installed.
builder=$(realpath "$1")
shot=${3:-}
command -v dosbox >/dev/null || { echo "e2e: dosbox is not installed: skipped (scripts/install-deps test)"; exit 77; }
source "$(dirname "${BASH_SOURCE[0]}")/prologue.sh" "$2"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export HOME=$work/home  # DOSBox keeps its own settings under the home folder
mkdir -p "$HOME"

# Writes the DOSBox configuration for folder $1 with the [autoexec] lines in $2.
write_conf() {
  local dir=$1 autoexec=$2
  cat >"$dir.conf" <<CONF
[sdl]
fullscreen=false
output=surface
[dosbox]
machine=svga_s3
memsize=1
[cpu]
core=normal
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$dir"
c:
$autoexec
exit
CONF
}

# Runs DOSBox on folder $1 with the [autoexec] lines in $2 and waits for it to end.
run_dosbox() {
  write_conf "$1" "$2"
  timeout 120 dosbox -conf "$1.conf" -noconsole >"$1.log" 2>&1 &
  dosbox=$!
  wait "$dosbox" || fail "dosbox ended with status $? ($(tail -n 5 "$1.log"))"
}

# Builds README.COM from TEXT in a folder of its own, runs it with KEYS and checks OUT.TXT.
check_text() {
  local name=$1 keys=$2
  local dir=$work/$name
  mkdir -p "$dir"
  cp "$work/$name.txt" "$dir/in.txt"
  printf '%b' "$keys" >"$dir/KEYS.TXT"
  (cd "$dir" && "$builder" --to com -o README.COM in.txt) || fail "$name: the build failed"
  (cd "$dir" && "$builder" --to dos -o expected in.txt) || fail "$name: the DOS text build failed"
  printf '\r\n' >>"$dir/expected"
  rm "$dir/in.txt"
  run_dosbox "$dir" "README.COM < KEYS.TXT > OUT.TXT"
  [[ -f $dir/OUT.TXT ]] || fail "$name: no OUT.TXT ($(tail -n 5 "$dir.log"))"
  cmp "$dir/expected" "$dir/OUT.TXT" || fail "$name: OUT.TXT differs from the DOS text"
  echo "e2e: $name: $(stat -c %s "$dir/README.COM") bytes of README.COM, OUT.TXT as expected"
}

# The sample read-me and numbered lines, long enough for two pauses.
{
  cat "$(dirname "$0")/../../docs/sample-readme.txt"
  for i in $(seq 1 40); do printf 'Line %02d of the read-me, \xe0 lire en entier.\r\n' "$i"; done
} >"$work/short.txt"
check_text short 'ab'

# Every byte value but Ctrl-Z, which ends an input file's text: DOS writes them all to
# OUT.TXT as they are.
for round in 1 2; do
  for b in $(seq 0 255); do [[ $b -eq 26 ]] || printf "\\$(printf %03o "$b")"; done
done >"$work/bytes.txt"
check_text bytes ''

# More than 64 KiB: the program reads its text from its own file; F1 (an extended key)
# and then plain keys at the pauses, and the keys run out before the text does.
for i in $(seq 1 2000); do printf 'Line %04d: the quick brown fox jumps over the lazy dog.\n' "$i"; done >"$work/long.txt"
[[ $(stat -c %s "$work/long.txt") -gt 65536 ]] || fail "the long text is not longer than 64 KiB"
check_text long '\0;x y'

# README.COM > OUT.TXT at the prompt, the keyboard its input: a copy of the whole text,
# written without waiting for a key (50 lines of 10 columns would pause twice on the screen).
dir=$work/copied
mkdir -p "$dir"
for i in $(seq 1 50); do printf 'Line %04d\r\n' "$i"; done >"$dir/in.txt"
cp "$dir/in.txt" "$dir/expected"
printf '\r\n' >>"$dir/expected"
(cd "$dir" && "$builder" --to com -o README.COM in.txt && rm in.txt) || fail "copied: the build failed"
run_dosbox "$dir" "README.COM > OUT.TXT"
cmp "$dir/expected" "$dir/OUT.TXT" || fail "copied: OUT.TXT is not the whole text"
echo "e2e: copied: README.COM > OUT.TXT wrote the whole text without a key"

# The viewer, read from the DOSBox window's pictures: a cell's background is its top left
# pixel (the font leaves the first pixel row of every glyph empty).
grab() { import -window "$window" "$1"; }
# The grey level (0-255) of the background of cell ROW COLUMN in picture $1.
background() {
  local width
  width=$(identify -format %w "$1")
  convert "$1" -colorspace gray -format "%[fx:int(255*p{$(($3 * width / 80)),$(($2 * 16))}+0.5)]" info:
}
# True when every cell named in "GREY ROW COLUMN..." (one such word list an argument) has
# that grey background in picture $1.
cells_are() {
  local picture=$1 cells grey row columns column
  shift
  for cells in "$@"; do
    read -r grey row columns <<<"$cells"
    for column in $columns; do
      [[ $(background "$picture" "$row" "$column") -eq $grey ]] || return 1
    done
  done
}
# Grabs the DOSBox window into picture $1 until it shows every cell of the rest as
# cells_are takes them. DOSBox shows a screen some frames after the program wrote it, a
# row at a time, so one picture taken early can hold half of it: wait for all of it.
await_screen() {
  local picture=$1
  shift
  for _ in $(seq 300); do
    window=$(xdotool search --name DOSBox 2>/dev/null | tail -n1 || true)
    if [[ -n $window ]] && grab "$picture" 2>/dev/null && cells_are "$picture" "$@"; then return 0; fi
    sleep 0.2
  done
  fail "viewer: $(basename "$picture") never showed the cells $* ($(tail -n 5 "$dir.log"))"
}

dir=$work/viewer
mkdir -p "$dir"
cp "$work/short.txt" "$dir/in.txt"
(cd "$dir" && "$builder" --to com --title "Lumifold sample read-me" -o README.COM in.txt && rm in.txt) ||
  fail "viewer: the build failed"
write_conf "$dir" "README.COM"
started=$(date +%s%N)
dosbox -conf "$dir.conf" -noconsole >"$dir.log" 2>&1 &
dosbox=$!
# The title row and the help line in the bar colours, the text between.
await_screen "$dir/first.png" "170 0 0 40 79" "170 24 0 40 79" "0 1 0 79"
echo "e2e: viewer: DOSBox's start and the first screen took $((($(date +%s%N) - started) / 1000000)) ms"
# "/dos" and Enter: the first "dos" after the top row, in any case, is the "DOS" of the 4th
# row, columns 28-30, which becomes the top row.
xdotool windowfocus --sync "$window" type --delay 50 "/dos" || fail "viewer: cannot type"
xdotool windowfocus --sync "$window" key Return || fail "viewer: cannot type Enter"
await_screen "$dir/found.png" "170 1 28 29 30" "0 1 27 31 0" "0 2 28"
[[ -n $shot ]] && cp "$dir/found.png" "$shot" && echo "e2e: screenshot in $shot"
# End, then "n": nothing after the last screen's top row, so the search wraps round to the
# same "DOS", which becomes the top row again.
xdotool windowfocus --sync "$window" key End || fail "viewer: cannot type End"
await_screen "$dir/end.png" "0 1 28 29 30"
xdotool windowfocus --sync "$window" type "n" || fail "viewer: cannot type n"
await_screen "$dir/wrapped.png" "170 1 28 29 30" "0 1 27 31 0" "0 2 28"
xdotool windowfocus --sync "$window" key Escape || fail "viewer: cannot type Esc"
for _ in $(seq 100); do kill -0 "$dosbox" 2>/dev/null || break; sleep 0.1; done
kill -0 "$dosbox" 2>/dev/null && fail "viewer: Esc did not end README.COM"
wait "$dosbox" || true
echo "e2e: viewer: first screen, a search, one that wraps round and Esc as expected"

# 10 MB: the rows are counted as far as the first screen needs; End counts them all.
dir=$work/big
mkdir -p "$dir"
awk 'BEGIN { for (i = 1; i <= 185000; i++) printf "Line %07d: the quick brown fox jumps over the lazy dog.\r\n", i }' \
  >"$dir/in.txt"
(cd "$dir" && "$builder" --to com -o README.COM in.txt && rm in.txt) || fail "big: the build failed"
write_conf "$dir" "README.COM"
started=$(date +%s%N)
dosbox -conf "$dir.conf" -noconsole >"$dir.log" 2>&1 &
dosbox=$!
await_screen "$dir/first.png" "170 0 0" "170 24 0"
echo "e2e: big: $(stat -c %s "$dir/README.COM") bytes; DOSBox's start and the first screen took" \
  "$((($(date +%s%N) - started) / 1000000)) ms"
xdotool windowfocus --sync "$window" key End || fail "big: cannot type End"
await_screen "$dir/end.png" "0 23 0"
xdotool windowfocus --sync "$window" key Escape || fail "big: cannot type Esc"
wait "$dosbox" || fail "big: dosbox ended with status $?"
echo "e2e: passed"
