/* SPDX-License-Identifier: MIT */
/* Stands in for the DOS console library when a generated program is run in a test:
   clearing the screen and reading a key leave a visible mark on standard output. The
   keys come from standard input, one byte each; once it has run out, every key is 'k'.
   A character put on the screen goes to standard output as it is. */
#ifndef LUMIFOLD_TEST_CONIO_H
#define LUMIFOLD_TEST_CONIO_H

#include <stdio.h>

/* Turbo C++'s far arrays, each a segment of its own in DOS, are plain arrays here. */
#define far

static void clrscr(void) { printf("<CLS>\n"); }
static int kbhit(void) { return 1; }
static int putch(int c) { return putchar(c); }
static int getch(void)
{
  int key = getchar();
  printf("<KEY>\n");
  return key == EOF ? 'k' : key;
}

#endif
