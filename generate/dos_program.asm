; SPDX-License-Identifier: MIT-0
; Unlike the rest of Lumifold (MIT), this file is under the MIT No Attribution licence
; (LICENSE-MIT-0): every README.COM carries the program assembled from it, and a file
; that Lumifold writes owes nothing to anyone.
;
; The DOS program that Lumifold writes in front of a text: it clears the screen, prints
; the text a screenful at a time and waits for a key between screens, where the generated
; programs do. 8086 instructions only; DOS 3.0 or later (the long-text
; build finds its own file's name where DOS 3 puts it).
;
; Two builds of this source:
;   plain          a .COM program; the text follows it in the file, after its length
;                  (a word), and DOS loads both into the program's segment.
;   TEXT_IN_FILE   the same program behind an EXE header, for a text too long for one
;                  segment. DOS loads only the program; the text, from the end of the
;                  program to the end of the file, is read from the program's own file
;                  in blocks. DOS runs a file that starts with "MZ" as an EXE whatever
;                  its name, and MS-DOS refuses a .COM file of 65280 bytes or more.
;
; Output goes through DOS standard output and keys come from DOS standard input, so both
; can be redirected. A redirected input gives one key per byte; once it has run out the
; program stops waiting and prints the rest. A redirected output is a copy of the text
; (whose every line ends in CR LF, as Lumifold writes it): the program then never waits.

        cpu     8086

PAGE_LIMIT      equ     22              ; a pause when more rows than this were counted
; The screen as the C++ side has it (platform/dos/screen_cell.h): kScreenColumns, kScreenRows
; (the rows before the BIOS says otherwise) and kTabWidth.
SCREEN_WIDTH    equ     80
SCREEN_ROWS     equ     25
TAB_WIDTH       equ     8
ESC_KEY         equ     1Bh

KEYS_CONSOLE    equ     0               ; wait for a key at the keyboard
KEYS_REDIRECTED equ     1               ; read the next byte of standard input
KEYS_RUN_OUT    equ     2               ; redirected input ended: no more waiting
%ifdef TEXT_IN_FILE
%define KEYS    [bp + view.keys]        ; among the viewer's variables, which start 0
%else
%define KEYS    [keys]
%endif
%if KEYS_CONSOLE >= KEYS_REDIRECTED || KEYS_RUN_OUT != KEYS_REDIRECTED + 1 || KEYS_REDIRECTED != 1
%error "read_key tells the keys states apart by one comparison, reads KEYS_REDIRECTED bytes and moves on by INC"
%endif

%ifdef TEXT_IN_FILE
HEADER_SIZE     equ     16              ; the header's last fields are the image's first bytes
STACK_SIZE      equ     256
; The file's bytes before the text: the header and the image, which ends with the title.
; Lumifold writes the title's bytes there and sets the header's size and the words at
; text_back and base_back by their number; this build holds a title of one blank. DOS loads
; the image in whole 512-byte pages, so the stack starts after the last page that the
; longest title can take, not right after the program.
IMAGE_SIZE      equ     HEADER_SIZE + program_end - image_start
IMAGE_PAGES     equ     (IMAGE_SIZE + 511) / 512
LOADED_END      equ     100h + (IMAGE_SIZE + TITLE_MAX - 1 + 511) / 512 * 512 - HEADER_SIZE
STACK_TOP       equ     LOADED_END + STACK_SIZE
; The viewer's variables after the stack, counted from the end of this build's image: a
; longer title's image takes more memory with it.
EXTRA_PARAS     equ     (VIEW_END - (100h + IMAGE_SIZE - HEADER_SIZE) + 15) / 16

        section header start=0 vstart=0
        db      'MZ'
        dw      IMAGE_SIZE % 512        ; bytes in the last page
        dw      IMAGE_PAGES
        dw      0                       ; relocations
        dw      HEADER_SIZE / 16        ; header paragraphs
        dw      EXTRA_PARAS             ; least memory after the image
        dw      EXTRA_PARAS             ; most: no more than that
        dw      -10h                    ; SS = the PSP's segment, as for a .COM
%if $ - $$ != HEADER_SIZE
%error "the header's paragraph ends here"
%endif

        ; The header goes on in the image that DOS loads.
        section program follows=header vstart=100h
image_start:
        dw      STACK_TOP               ; SP
of_text:        db      'o', 'f' | 80h  ; the checksum, which DOS does not check: a string
        dw      start                   ; IP
        dw      -10h                    ; CS = the PSP's segment: org 100h holds
        ; The relocation table's offset and the overlay number follow; with no relocations
        ; DOS reads neither, so they are the first instructions.

; Reads the block of the text at the position in [BP + DI], which moves on past it: SI its
; first byte, CX its length (0 at the end). A CR that ends a block waits for the next one, so
; that CR LF is never cut in two: a CR ends a block only as the text's last byte. Keeps BX
; and DI.
read_text:
        push    bx
        mov     dx, [bp + di]
        mov     cx, [bp + di + 2]
        sub     dx, [text_back]         ; the text's place in the file added
        sbb     cx, -1
        mov     bx, [bp + view.handle]
        mov     ax, 4200h
        int     21h                     ; the handle is open: this cannot fail
        add     ax, [base_back]         ; that place and the block's address taken off
        adc     dx, -1
        mov     [bp + view.base], ax
        mov     [bp + view.base + 2], dx
        mov     ah, 3Fh
        mov     cx, VIEW_READ_SIZE
        mov     dx, VIEW_AREA + view.buffer
        int     21h
        jc      cannot_read
        xchg    cx, ax
        mov     si, dx
        cmp     ch, VIEW_READ_SIZE >> 8
        sbb     al, al                  ; fewer bytes than asked for: the text's end
        jnz     .whole
        cmp     byte [si + VIEW_READ_SIZE - 1], 13
        jne     .whole
        dec     cx
.whole:
        mov     [bp + view.at_end], al
        add     [bp + di], cx
        adc     word [bp + di + 2], 0
        pop     bx
        ret

cannot_read:
        mov     ah, 40h
        mov     bx, 2
        mov     cx, cannot_read_text_end - cannot_read_text
        mov     dx, cannot_read_text
        int     21h
        mov     ax, 4C01h
        int     21h
%else
        org     100h
%endif

; The viewer's variables at BP all 0 but for its first row, which starts the text and its
; first line: index entry 0, the last, is 0, 1. CX = 0 after.
%macro start_view 0
        mov     di, bp
        mov     cx, view_size / 2
        xor     ax, ax
        rep     stosw
        inc     byte [bp + view.rows]
        inc     byte [bp + view.lines]
        inc     byte [bp + view.index + 4]
%endmacro

start:
        cld
        call    clear_screen

%ifdef TEXT_IN_FILE
        mov     bp, sp                  ; VIEW_AREA, where the stack starts: the pager reads
        start_view                      ;   the text as the viewer does

        ; DOS 3 puts the program's full name after the environment's last string.
        push    ds
        mov     ds, [2Ch]
        xor     si, si
.find_end:                              ; the first two 0 bytes in a row
        lodsw
        dec     si
        or      ax, ax
        jnz     .find_end
        lea     dx, [si + 3]            ; skip the second and the count of strings that follow
        mov     ax, 3D00h
        int     21h
        pop     ds
        jc      cannot_read

        mov     [bp + view.handle], ax
        xchg    bx, ax
        mov     ax, 4202h               ; the text's length: where the file's end less the
        dec     cx                      ;   program part is (CX = -1: 0 after the REP STOSW)
        mov     dx, [text_back]
        int     21h                     ; the handle is open: this cannot fail
        mov     [bp + view.length], ax
        mov     [bp + view.length + 2], dx
%endif

        ; Keys come from the keyboard only when standard input is the console, and are
        ; asked for only when standard output is the console; then the text is shown
        ; full screen.
        mov     bx, 1
.handle:
        mov     ax, 4400h
        int     21h
        jc      .redirected
        lea     ax, [bx - 7Fh]          ; AL: a device, and the console's input (bit 0) or output (bit 1)
        and     dl, al
        cmp     dl, al
        jne     .redirected
        dec     bx
        jns     .handle
%ifndef TEXT_IN_FILE
        mov     ax, cs
        add     ax, 1000h
        cmp     [2], ax                 ; the viewer's variables need all of the segment
        jb      .keys_known
%endif
        jmp     show_text
.redirected:
        inc     bx                      ; output (1): KEYS_RUN_OUT, input (0): KEYS_REDIRECTED
        mov     KEYS, bl
.keys_known:

        ; BL counts screen rows since the last pause and BH the column, as the Pager of
        ; the generated programs does (generate/pager.h). The bytes go out as they are, from
        ; the block read, DX the first not written yet.
        xor     bx, bx
next_block:
%ifdef TEXT_IN_FILE
        mov     di, view.counted_to     ; how far the pager has read the text
        call    read_text
%else
        call    read_block
%endif
        jcxz    finish
        mov     dx, si
.byte:
        lodsb
        cmp     al, 13                  ; every CR is a line end's, before its LF
        je      .next
        cmp     al, 10
        je      .row_end
        cmp     al, 9
        jne     .column
        or      bh, TAB_WIDTH - 1       ; a tab moves on to the next multiple of 8
.column:
        inc     bh
        cmp     bh, SCREEN_WIDTH
        jb      .next                   ; else a full row goes on in the next one
.row_end:
        mov     bh, 0                   ; every row starts at the first column
        add     bl, 1                   ; counts up and stays at 255
        sbb     bl, 0
        cmp     al, 10
        jne     .next                   ; the pause comes at a line end
        cmp     bl, PAGE_LIMIT
        jbe     .next
        ; Shows what is printed so far and waits for a key; Esc ends the program.
        call    flush
        push    cx
        call    read_key
        jc      .key_done
        cmp     al, ESC_KEY
        je      exit
        or      al, al
        jnz     .key_done
        call    read_key                ; an extended key: its scan code is no key of its own
.key_done:
        pop     cx
        xor     bx, bx
        mov     dx, si
.next:
        loop    .byte
        call    flush
        jmp     short next_block

finish:
        mov     dx, line_end            ; the last line's own line end
        mov     si, line_end + 2
        call    flush
exit:
        mov     ax, 4C00h
        int     21h

; Clears the screen and puts the cursor at its top left corner.
clear_screen:
        mov     ah, 0Fh
        int     10h                     ; AH = columns, BH = page
        push    bx
        mov     dl, ah
        dec     dx                      ; DL = the rightmost column
        call    screen_rows
        mov     dh, al
        mov     ax, 0600h
        mov     bh, 07h
        xor     cx, cx
        int     10h
        pop     bx
        mov     ah, 02h
        cwd                             ; DX = 0: AX is positive
        int     10h
        ret

; The screen as the BIOS has it: AX = its last row, CX = where the active page starts in
; video memory, DI = the cursor's shape. The long text's build: BX = the BIOS clock's ticks,
; 18.2 a second.
screen_rows:
        push    ds
        xor     ax, ax
        mov     ds, ax                  ; the BIOS data at 40h:0
        mov     al, [484h]              ; rows - 1 on EGA and later, 0 before
        mov     cx, [44Eh]
        mov     di, [460h]
%ifdef TEXT_IN_FILE
        mov     bx, [46Ch]
%endif
        pop     ds
        or      al, al
        jnz     .known
        mov     al, SCREEN_ROWS - 1
.known:
        ret

; Writes the bytes from DX up to SI to standard output; DX = SI after. Keeps BX and CX.
flush:
        push    bx
        push    cx
        mov     cx, si
        sub     cx, dx
        mov     bx, 1
        mov     ah, 40h
        int     21h
        mov     dx, si
        pop     cx
        pop     bx
        ret

; The next key in AL; carry set when a redirected input has no more.
read_key:
        mov     al, KEYS
        cmp     al, KEYS_REDIRECTED
        ja      .none
        je      .redirected
        mov     ah, 08h
        int     21h
        clc
        ret
.redirected:
        cbw
        xchg    cx, ax                  ; one byte
        mov     ah, 3Fh
        xor     bx, bx
        push    ax                      ; the key is read into the stack
        mov     dx, sp
        int     21h
        pop     dx
        jc      .run_out
        dec     ax                      ; one byte read? (keeps the carry clear)
        jnz     .run_out
        xchg    ax, dx
        ret
.run_out:
        inc     byte KEYS               ; KEYS_REDIRECTED to KEYS_RUN_OUT
.none:
        stc
        ret

%ifdef TEXT_IN_FILE
cannot_read_text:
        db      "Cannot read the text."
line_end:       db      13, 10
cannot_read_text_end:
%else
; The text at SI, its length in CX; the next call finds nothing more.
read_block:
        mov     si, text
        mov     cx, [text_length]
        mov     word [text_length], 0
        ret
%endif

%ifndef TEXT_IN_FILE
keys:   db      KEYS_CONSOLE
line_end:       db      13, 10
%endif
%include "dos_viewer.asm"
program_end:

%ifndef TEXT_IN_FILE
; Written after the program by Lumifold, not part of it.
text_length     equ     program_end
text            equ     program_end + 2
%endif
