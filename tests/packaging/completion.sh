#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: completion.sh LUMIFOLD_BUILD COMPLETION_SCRIPT
# Runs the bash completion of lumifold-build as bash-completion does, on a table of
# command lines, and checks that it offers every option that --help names.
set -uo pipefail
program=$(realpath "$1")
script=$(realpath "$2")
framework=/usr/share/bash-completion/bash_completion
[[ -r $framework ]] || { echo "completion: $framework is missing (scripts/install-deps test)" >&2; exit 1; }
# shellcheck source=/dev/null
source "$framework"
# shellcheck source=/dev/null
source "$script"

# The words of a command line completed at its end, split as readline splits them: at
# blanks, and around '=' as a word of its own. A '~' stands for a blank inside a word
# (quoted or escaped), in the line and in what is offered.
complete_line() {
  local line=$1
  local -a words
  read -r -a words <<<"${line//=/ = }"
  [[ $line == *' ' ]] && words+=("")
  words=("${words[@]//\~/ }")
  line=${line//\~/ }
  COMP_LINE=$line COMP_POINT=${#line} COMP_WORDS=("${words[@]}") COMP_CWORD=$((${#words[@]} - 1))
  COMPREPLY=()
  _lumifold_build lumifold-build "${words[-1]}" "${words[-2]}" 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]// /\~}" | LC_ALL=C sort | paste -s -d ' '
}

cd "$(mktemp -d)"
trap 'rm -rf "$PWD"' EXIT
mkdir texts
touch notes.txt

failed=0
# command line | what is offered
while IFS='|' read -r line expected; do
  [[ -z $line ]] && continue
  got=$(complete_line "$line")
  if [[ $got != "$expected" ]]; then
    echo "completion: '$line' offers '$got', expected '$expected'" >&2
    failed=1
  fi
done <<'CASES'
lumifold-build --t|--text-colors --title --to
lumifold-build --to|--to
lumifold-build --to |basic c com dos pascal
lumifold-build --to p|pascal
lumifold-build --to=p|pascal
lumifold-build --from |auto cp1252 cp437 utf-16 utf-8
lumifold-build --from=c|cp1252 cp437
lumifold-build --o|--output
lumifold-build -o |notes.txt texts
lumifold-build --output=n|notes.txt
lumifold-build --to dos |notes.txt texts
lumifold-build --to dos n|notes.txt
lumifold-build --title |
lumifold-build --to com --text-colors light|lightblue lightcyan lightgray lightgreen lightmagenta lightred
lumifold-build --bar-colors y|yellow\~on\~
lumifold-build --bar-colors "y|yellow~on~
lumifold-build --bar-colors 'yellow~o|yellow~on~
lumifold-build --text-colors "yellow~on~bl|yellow~on~black yellow~on~blue
lumifold-build --text-colors "yellow~on~whi|yellow~on~white
lumifold-build --text-colors yellow\~on\~r|yellow\~on\~red
lumifold-build --text-colors yellow\~x|
lumifold-build --help |
lumifold-build --version=|
CASES

offered=$(complete_line "lumifold-build -")
options=$("$program" --help | grep -o -E -- '--[a-z][a-z0-9-]*' | sort -u)
[[ -n $options ]] || { echo "completion: $program --help names no option" >&2; exit 1; }
for option in $options; do
  [[ " $offered " == *" $option "* ]] || { echo "completion: '$option' is not offered" >&2; failed=1; }
done
exit $failed
