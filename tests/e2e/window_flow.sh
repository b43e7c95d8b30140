#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program under a real X server (Xvfb, no window manager), driven with the
# mouse and the keyboard through xdotool as a person would:
#   1. Ok, type two lines, check "Turbo Pascal", Build: README.PAS is the worked
#      example byte for byte; Exit, No, OK: the program ends with 0.
#   2. Ok, type, Exit, Cancel: the editor stays with its text (a Build writes it, and
#      Exit asks again); then Exit, No, OK.
#   3. The welcome window's Exit ends the program with 0.
#   4. Input From File: with "Dos Program": Build writes README.COM and says so on the
#      status line; Preview shows README.COM's viewer (title row and help line in the bar
#      colours), which takes End, Home, Down and a search, and Esc closes it; with "Dos
#      Text File", Preview shows the file's screens, End, Home, Right and Esc turn and
#      close them; a Build into a missing folder shows an error box wide enough for its
#      caption, Enter closes it, and the status line is empty again.
#   5. Load... a UTF-8 README.TXT, choose "Dos Text File" (default name README.TXT) and
#      Build: an error box says README.TXT is the text's own file, and README.TXT is
#      unchanged.
#   6. `lumifold notes.txt` with the settings that run 1 left: the editor opens at once
#      with the text loaded and Turbo Pascal, chosen in run 1, still chosen; Ctrl+B
#      builds the worked example's README.PAS next to the text, and Ctrl+Q leaves.
#   7. --help and --version answer on the terminal without a display; an unknown option
#      ends with status 2.
# Each window shows at its designed place and size; an error box has the editor's caption.
# Screenshots of the three windows and of the preview go to OUT_DIR.
#
# Usage: window_flow.sh LUMIFOLD OUT_DIR VERSION_HEADER
# VERSION_HEADER is the build tree's lumifold_version.h, which gives the editor's caption.
program=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/prologue.sh" "$2"
# The editor's and every error box's caption, as app/application_title.h makes it.
caption="Lumifold $(sed -n 's/^#define LUMIFOLD_SHORT_VERSION "\(.*\)"$/\1/p' "$3")"
[[ $caption == "Lumifold "[0-9]* ]] || fail "no LUMIFOLD_SHORT_VERSION in $3"
# The screen as it was and the program's logs, to see what went wrong.
on_failure() {
  import -window root "$out/failure.png" 2>/dev/null && echo "e2e: the screen: $out/failure.png" >&2
  for log in "$work"/*/lumifold.log; do
    [[ -s $log ]] && { echo "--- $log" >&2; cat "$log" >&2; }
  done
  return 0
}
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Nothing of a desktop session that the test may run inside reaches the program: no
# session manager, and a session bus that is not there.
unset WAYLAND_DISPLAY SESSION_MANAGER
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus

# The window with exactly this title once it is visible; fails after 10 seconds.
window() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) ||
    fail "no visible window \"$1\""
  echo "$id"
}

# Waits until no window with this title is visible.
gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window \"$1\" is still visible"
}

visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# A visible window with this title other than the given one (an error box shares the
# editor's caption); fails after 10 seconds.
other_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$2" | head -n1) || true
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no visible window \"$1\" besides $2"
}

# Waits until the window is no longer visible.
closed() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  fail "window $1 is still visible"
}

# The window's client area stands where the layout puts it: with no window manager
# there is no frame, so the client area takes the designed position and the outer size
# less the frame the layer allows for (8 by 27 pixels).
placed() {
  local geometry
  geometry=$(xdotool getwindowgeometry "$1" | awk '/Position/ { p = $2 } /Geometry/ { g = $2 } END { print p, g }')
  [[ $geometry == "$2 $3" ]] || fail "window $1 is at $geometry, not $2 $3"
}

# A click at a point of the window's client area, in the layout's pixels.
click() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; }

# Keys into the window, which gets the keyboard focus first, as a click on it would.
keys() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id" key --delay 50 "$@"
}

type_text() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id" type --delay 50 "$@"
}

# start NAME [FILE]: the program in a folder of its own, with FILE on its command line.
# Each run keeps its settings in a folder of its own ($config names another run's).
start() {
  mkdir -p "$work/$1"
  cd "$work/$1"
  XDG_CONFIG_HOME=$work/config-${config:-$1} "$program" "${@:2}" >lumifold.log 2>&1 &
  app=$!
}

# Waits for the program to end; fails unless its exit code is 0.
ended() {
  for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app" 2>/dev/null && fail "$1: the program is still running"
  local code=0
  wait "$app" || code=$?
  [[ $code -eq 0 ]] || fail "$1: exit code $code"
}

# Waits until the file holds exactly the bytes of the other.
file_is() {
  for _ in $(seq 100); do
    cmp -s "$1" "$2" && return 0
    sleep 0.1
  done
  [[ -e $1 ]] || fail "$1 was not written"
  cmp "$1" "$2" >&2 || true
  fail "$1 differs from the expected bytes"
}

# How much ink the status line's message shows in a screenshot of the editor (left of the
# caret's line and column at its right end): 0 while it is empty.
status_ink() { convert "$1" -crop 305x25+8+408 +repage -colorspace Gray -format '%[fx:maxima-minima]' info:; }

# Layout points, in the client areas: the middle of each control.
ok_button=(44 140)     # welcome "Ok"
exit_button=(172 140)  # welcome "Exit"
memo=(220 236)
pascal=(450 104)
load=(484 268)
build=(484 348)
editor_exit=(484 388)
contact_ok=(112 228)
input_box=(14 16)      # the box of "Input From File:"
input_name=(236 18)
output_name=(236 50)
dos_text=(450 172)
dos_program=(450 200)
preview_button=(484 420)

expected=$work/expected.pas
printf '%s\r\n' "{ README   By Morvanel}" "" "USES CRT;" "" "Var  a:Char;" "" "Procedure Touche;" "Begin" \
  "  Repeat Until Keypressed;" "  a:=ReadKey;" "  If a=#0 Then a:=ReadKey;" "End;" "" "Begin" "  ClrScr;" \
  "  Writeln('It'+chr(39)+'s');" "  Writeln('done');" "End." >"$expected"

type_two_lines() {
  click "$1" "${memo[@]}"
  type_text "$1" "It's"
  keys "$1" Return
  type_text "$1" "done"
}

# 1. Build the worked example, leave without saving.
start build
welcome=$(window Lumifold)
placed "$welcome" 303,216 218x167
import -window "$welcome" "$out/welcome.png"
click "$welcome" "${ok_button[@]}"
editor=$(window "$caption")
# The editor opens wider than designed, wide enough for 80 columns of text; the controls
# right of the text move along.
size=$(xdotool getwindowgeometry "$editor" | awk '/Geometry/ { print $2 }')
placed "$editor" 177,118 "$size"
[[ ${size#*x} == 440 && ${size%x*} -ge 529 ]] || fail "the editor is ${size}, not 529x440 or wider"
wider=$((${size%x*} - 529))
for control in pascal load build editor_exit dos_text dos_program preview_button; do
  declare -n point=$control
  point[0]=$((point[0] + wider))
  unset -n point
done
gone Lumifold
type_two_lines "$editor"
click "$editor" "${pascal[@]}"
click "$editor" "${build[@]}"
file_is README.PAS "$expected"
import -window "$editor" "$out/editor.png"
click "$editor" "${editor_exit[@]}"
confirm=$(window Confirm)
keys "$confirm" Tab Return  # Yes is the default; Tab moves to No
contact=$(window Contact)
placed "$contact" 266,169 253x257
gone "$caption"
import -window "$contact" "$out/contact.png"
click "$contact" "${contact_ok[@]}"
ended "Ok, Build, Exit, No, OK"
[[ $(LC_ALL=C ls) == $'README.PAS\nlumifold.log' ]] || fail "files other than README.PAS were written: $(ls)"
echo "e2e: built README.PAS as expected; Exit, No, OK ended with 0"

# 2. Cancel keeps the editor and its text.
start cancel
welcome=$(window Lumifold)
click "$welcome" "${ok_button[@]}"
editor=$(window "$caption")
type_two_lines "$editor"
click "$editor" "${editor_exit[@]}"
confirm=$(window Confirm)
keys "$confirm" Escape
gone Confirm
visible "$caption" || fail "Cancel closed the editor"
visible Contact && fail "Cancel went on to the contact window"
click "$editor" "${pascal[@]}"
click "$editor" "${build[@]}"
file_is README.PAS "$expected"
click "$editor" "${editor_exit[@]}"
confirm=$(window Confirm)
keys "$confirm" Tab Return
contact=$(window Contact)
click "$contact" "${contact_ok[@]}"
ended "Exit, Cancel, Build, Exit, No, OK"
echo "e2e: Cancel kept the editor and its text; the next Exit asked again"

# 3. The welcome window's Exit.
start welcome-exit
welcome=$(window Lumifold)
click "$welcome" "${exit_button[@]}"
ended "welcome Exit"
echo "e2e: the welcome window's Exit ended with 0"

# 4. The preview of an input file, and the status line after Build.
start preview
{
  printf '%s\r\n' "Lumifold sample read-me" "=======================" "" \
    "This text was turned into a DOS program by Lumifold." \
    $'Accented letters such as \xE9, \xE8, \xE0, \xE7 and \xFC are shown as a DOS screen knows them.' \
    "UTF-8 works too: “Café” – 10 € ─┬─ Jörg, Москва, 中文; ☺ has no DOS letter: it shows as ?." ""
  for i in $(seq 1 40); do printf 'Line %d of the sample: Space, Page Down or the right arrow turn the page.\r\n' "$i"; done
} >input.txt
welcome=$(window Lumifold)
click "$welcome" "${ok_button[@]}"
editor=$(window "$caption")
import -window "$editor" "$work/empty.png"
[[ $(status_ink "$work/empty.png") == 0 ]] || fail "the status line is not empty at the start"
click "$editor" "${input_name[@]}"
type_text "$editor" "$PWD/input.txt"
click "$editor" "${input_box[@]}"
click "$editor" "${dos_program[@]}"
click "$editor" "${build[@]}"
for _ in $(seq 100); do [[ -s README.COM ]] && break; sleep 0.1; done
[[ -s README.COM ]] || fail "Build with \"Dos Program\" wrote no README.COM: $(ls)"
sleep 0.3
import -window "$editor" "$work/built.png"
[[ $(status_ink "$work/built.png") != 0 ]] || fail "the status line says nothing after Build"
click "$editor" "${preview_button[@]}"
viewer=$(window "Preview - Dos Program")
keys "$viewer" End Home Down slash l i n e Return
import -window "$viewer" "$work/viewer.png"
for cell in "1,0" "719,0" "1,384" "719,384"; do  # the title row and the help line
  [[ $(convert "$work/viewer.png" -colorspace gray -format "%[fx:int(255*p{$cell})]" info:) == 170 ]] ||
    fail "the viewer's bar colours are not at $cell"
done
keys "$viewer" Escape
gone "Preview - Dos Program"
click "$editor" "${dos_text[@]}"
click "$editor" "${preview_button[@]}"
preview=$(window "Preview - screen 1 of [0-9]+")
count=$(xdotool getwindowname "$preview" | sed 's/.* of //')
(( count >= 2 )) || fail "the input file gave $count screens, not 2 or more"
keys "$preview" End
window "Preview - screen $count of $count" >/dev/null
keys "$preview" Home Right
window "Preview - screen 2 of $count" >/dev/null
keys "$preview" Left
window "Preview - screen 1 of $count" >/dev/null
import -window "$preview" "$out/preview.png"
keys "$preview" Escape
gone "Preview - screen 1 of $count"
click "$editor" "${output_name[@]}"
keys "$editor" ctrl+a
type_text "$editor" "$PWD/missing/README.COM"
click "$editor" "${build[@]}"
error=$(other_window "$caption" "$editor")
width=$(xdotool getwindowgeometry "$error" | awk '/Geometry/ { split($2, g, "x"); print g[1] }')
(( width >= 220 )) || fail "the error box is $width pixels wide, too narrow for its caption"
import -window "$error" "$out/error.png"
keys "$error" Return
closed "$error"
import -window "$editor" "$work/failed.png"
[[ $(status_ink "$work/failed.png") == 0 ]] || fail "the status line still speaks of the last Build after a failed one"
click "$editor" "${editor_exit[@]}"
contact=$(window Contact)
click "$contact" "${contact_ok[@]}"
ended "Input From File, Dos Program, Build, Preview, Exit, OK"
echo "e2e: Build wrote README.COM and said so; the preview showed its viewer, then turned through the $count screens of the DOS text; the error box is $width pixels wide"

# 5. Build never writes over the loaded document.
start own-file
printf 'Caf\xc3\xa9 \xe2\x80\x94 read me\n' >README.TXT
cp README.TXT "$work/readme.orig"
welcome=$(window Lumifold)
click "$welcome" "${ok_button[@]}"
editor=$(window "$caption")
click "$editor" "${load[@]}"
open=$(window Open)
type_text "$open" README.TXT
keys "$open" Return
gone Open
click "$editor" "${dos_text[@]}"
click "$editor" "${build[@]}"
error=$(other_window "$caption" "$editor")
import -window "$error" "$out/own-file.png"
keys "$error" Return
closed "$error"
cmp -s README.TXT "$work/readme.orig" || fail "Build changed the loaded README.TXT"
[[ $(LC_ALL=C ls) == $'README.TXT\nlumifold.log' ]] || fail "a refused Build wrote files: $(ls)"
click "$editor" "${editor_exit[@]}"
contact=$(window Contact)
click "$contact" "${contact_ok[@]}"
ended "Load..., Dos Text File, Build, Exit, OK"
echo "e2e: Build into the loaded README.TXT was refused with an error box; README.TXT is unchanged"

# 6. A file named on the command line, built with the keyboard. The loaded text ends with
# a line end, which the worked example's typed text does not: one more Writeln.
mkdir -p "$work/command-line/texts"
printf "It's\r\ndone\r\n" >"$work/command-line/texts/notes.txt"
sed 's/^End\.\r$/  Writeln('"''"');\r\n&/' "$expected" >"$work/expected-loaded.pas"
config=build start command-line texts/notes.txt
editor=$(window "$caption")
visible Lumifold && fail "the welcome window showed although a file was named"
keys "$editor" ctrl+b
file_is texts/README.PAS "$work/expected-loaded.pas"
import -window "$editor" "$work/command-line.png"
[[ $(status_ink "$work/command-line.png") != 0 ]] || fail "the status line says nothing after Ctrl+B"
keys "$editor" ctrl+q
contact=$(window Contact)
click "$contact" "${contact_ok[@]}"
ended "lumifold texts/notes.txt, Ctrl+B, Ctrl+Q, OK"
echo "e2e: lumifold texts/notes.txt opened the editor with the text and Turbo Pascal; Ctrl+B built texts/README.PAS"

# 7. The terminal's questions: --help and --version answer without a display; an option
# the program does not know is refused with status 2.
version=$(env -u DISPLAY "$program" --version) || fail "--version failed"
[[ $version == "lumifold "[0-9]* ]] || fail "--version printed \"$version\""
env -u DISPLAY "$program" --help | grep -q '^Usage: .*lumifold \[options\] \[FILE\]$' || fail "--help gave no usage"
code=0
"$program" --no-such-option 2>"$work/unknown.err" || code=$?
[[ $code == 2 ]] && grep -q "no-such-option" "$work/unknown.err" || fail "an unknown option ended with $code: $(cat "$work/unknown.err")"
echo "e2e: --version said \"$version\"; --help and an unknown option answered on the terminal"

echo "e2e: screenshots in $out"
