/* SPDX-License-Identifier: MIT */
/* Stands in for Turbo C++'s console library when a generated C program is compiled by bcc
   into a 16-bit DOS program for the tests and run on the emulated 8086 (tests/dos_machine.h):
   the screen is cleared through the BIOS, a key is read from DOS's console, and a character
   put on the screen goes to standard output, where the test reads it. Turbo C++ writes to
   the console unbuffered, so what bcc's library holds back is written before each key. */
#ifndef LUMIFOLD_TEST_BCC_CONIO_H
#define LUMIFOLD_TEST_BCC_CONIO_H

#include <stdio.h>

static void clrscr()
{
  fflush(stdout);
#asm
  mov ax,#$0600
  mov bh,#$07
  xor cx,cx
  mov dx,#$184F
  int $10
#endasm
}

static int kbhit() { return 1; }

static int dosKey()
{
#asm
  mov ah,#$08
  int $21
  xor ah,ah
#endasm
}

static int getch()
{
  fflush(stdout);
  return dosKey();
}

static int putch(c)
int c;
{
  return putchar(c);
}

#endif
