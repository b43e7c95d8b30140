#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds Free Pascal's i8086-msdos cross compiler and its RTL (system, strings, dos, crt) for
# the small and the medium model from Debian's fpc-source into OUT, with the start-up code of
# the tests' own (prt0s.asm beside this script, assembled for each model). Done once: a
# toolchain already in OUT is kept.
#   build-toolchain.sh OUT        prints nothing on success; exit 77 when fpc-source or nasm is missing
set -euo pipefail
out=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
version=$(fpc -iV 2>/dev/null || true)
src=/usr/share/fpcsrc/$version
msgs=$(ls /usr/lib/*/fpc/"$version"/msg/errore.msg /usr/lib/fpc/"$version"/msg/errore.msg 2>/dev/null | head -1 || true)
models=(small medium)
# Tests that run at once build it once: the others wait here, then find it built.
mkdir -p "$(dirname "$out")"
exec 9>"$out.lock"
flock 9
built() {
  [[ -x $out/ppc8086 ]] || return 1
  for model in "${models[@]}"; do
    local units=$out/units/msdos-$model start=prt0${model:0:1}.o
    [[ -f $units/crt.ppu && -f $units/$start && $units/$start -nt $here/prt0s.asm ]] || return 1
  done
}
if built; then
  exit 0
fi
for need in fpc nasm; do
  command -v $need >/dev/null || { echo "$need is missing: scripts/install-deps test" >&2; exit 77; }
done
[[ -n $version && -d $src/compiler && -f $msgs ]] || { echo "fpc-source is missing: scripts/install-deps test" >&2; exit 77; }

# A half-built toolchain from a run that was stopped is built again from nothing.
work=$out.work
rm -rf "$work"
mkdir -p "$work/msg" "$work/compiler"

# The compiler's messages, made from the installed message file as its Makefile makes them.
fpc -v0 -FE"$work/msg" "$src/compiler/utils/msg2inc.pp" >/dev/null
(cd "$work/msg" && ./msg2inc "$msgs" msg msg >/dev/null)

fpc -v0 -di8086 -dGDB -Fu"$src/compiler" -Fu"$src/compiler/i8086" -Fu"$src/compiler/x86" \
  -Fi"$src/compiler" -Fi"$src/compiler/i8086" -Fi"$src/compiler/x86" -Fi"$work/msg" \
  -Fu"$src/compiler/systems" -FU"$work/compiler" -o"$work/ppc8086" -O2 -Sew- "$src/compiler/pp.pas" >/dev/null

rtl=$src/rtl
inc="-Fi$rtl/msdos -Fi$rtl/inc -Fi$rtl/i8086 -Fi$rtl/x86 -Fu$rtl/inc -Fu$rtl/msdos -Fi$src/packages/rtl-console/src/inc"
for model in "${models[@]}"; do
  units=$work/units/msdos-$model
  mkdir -p "$units"
  far=()
  [[ $model == small ]] || far=(-DFAR_CODE)
  nasm -f obj "${far[@]}" -o "$units/prt0${model:0:1}.o" "$here/prt0s.asm"
  common=(-Tmsdos -Wm"${model^}" -CX -v0 -n -FU"$units" -Fu"$units" $inc)
  "$work/ppc8086" "${common[@]}" -Us -Sg "$rtl/msdos/system.pp" >/dev/null
  for unit in "$rtl/inc/strings.pp" "$rtl/msdos/dos.pp" "$src/packages/rtl-console/src/msdos/crt.pp"; do
    "$work/ppc8086" "${common[@]}" "$unit" >/dev/null
  done
done

rm -rf "$out"
mkdir -p "$out"
mv "$work/ppc8086" "$out/"
mv "$work/units" "$out/units"
rm -rf "$work"
