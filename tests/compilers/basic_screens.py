#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs a Quick Basic program in PC-BASIC and writes the 80x25 screen at each pause and at
the end, 2000 bytes of code page 437 each, one after another.

Usage: basic_screens.py PROGRAM.BAS SCREENS

PC-BASIC reads GW-BASIC, which wants a number on every line: the lines are numbered 1, 2,
3... (empty ones left out), and each pause's line number follows its new place. Before each
pause the screen is taken and a space is pressed, which the pause's INKEY$ loop reads.
KEY OFF hides GW-BASIC's function-key row; its text window stays the top 24 rows."""
import re
import sys

from pcbasic import Session
from pcbasic.data.loaducp import read_codepage

PAUSE = re.compile(rb'^(\d+)(  a\$=INKEY\$:IF a\$="" then )(\d+)$')


def numbered(source):
    lines = [b'KEY OFF']
    for line in source.split(b'\r\n'):
        if not line:
            continue
        pause = PAUSE.match(line)
        if pause:
            lines.append(b'_DUMP')
            line = pause.group(2) + b'%d' % (len(lines) + 1)
        lines.append(line)
    lines.append(b'_DUMP')
    return [b'%d %s' % (number, line) for number, line in enumerate(lines, 1)]


def main(program, output):
    with open(program, 'rb') as f:
        source = f.read()
    screens = []

    class Dump:
        def dump(self):
            screens.append(b''.join(b''.join(row) for row in session.get_chars()))
            session.press_keys(' ')

    with Session(extension=Dump(), codepage=read_codepage('437'), input_streams=None,
                 output_streams=None) as session:
        for line in numbered(source):
            session.execute(line.decode('cp437'))
        session.execute('RUN')
    with open(output, 'wb') as f:
        f.write(b''.join(screens))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
