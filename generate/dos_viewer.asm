; SPDX-License-Identifier: MIT-0
; README.COM's full-screen viewer, included by dos_program.asm. When both standard input
; and standard output are the console, the text is shown in video memory: the title row,
; the text's rows, a help line; the keys scroll it both ways and search it. Otherwise the
; program goes on as the pager that prints the text. generate/dos_viewer.cpp is its model:
; the rows, the keys and the screens are the same there.
;
; The text's rows: its lines (a line ends at LF; a CR right before the LF belongs to the line
; end), tabs moved to the next multiple of 8, cut into rows of 80 columns; every other byte
; is one column and shows as its glyph.
;
; Any size: the rows are counted a block at a time as far as the screen needs (End counts
; them all, a search as far as its match), noting where every (mask + 1)th row starts and the line it is of in
; an index; when the index is full, every other entry goes and the step doubles. A row is
; then found from its entry and at most a step of rows read on.

FIND_MAX        equ     72              ; characters typed at the Find prompt

%ifdef TEXT_IN_FILE
INDEX_SIZE      equ     4096
VIEW_AREA       equ     STACK_TOP
VIEW_READ_SIZE  equ     16384           ; DOS calls are slow enough that 4 KiB reads double the count
%else
INDEX_SIZE      equ     256
VIEW_AREA       equ     100h + 0F000h   ; past the longest .COM file (kDosProgramComLimit)
%endif

; The viewer's variables, addressed from BP = VIEW_AREA; they start zero.
struc view
%ifdef TEXT_IN_FILE
.handle:        resw    1               ; the program's file, open (set after they are cleared)
.keys:          resb    1               ; the pager's KEYS_CONSOLE, _REDIRECTED or _RUN_OUT
%endif
.rows:          resd    1               ; the text's rows counted so far, at least 1
.lines:         resd    1               ; the text's lines counted so far, at least 1
.counted_to:    resd    1               ; the text position where counting goes on
.from:          resd    1               ; searching: the text position it started from,
.scan:          resd    1               ;   where the next block is read, then the match
%ifdef TEXT_IN_FILE
.shown_at:      resw    1               ; the BIOS clock after which a search or count shows progress
%endif
.stop:          resd    1               ;   where the match's row starts
%ifdef TEXT_IN_FILE
.length:        resd    1               ; the text's bytes
%endif
.top:           resd    1               ; the row at the top of the text area
.found:         resd    1               ; the row where the match shown starts
.mask:          resd    1               ; index entries stand for mask + 1 rows each
.shift:         resw    1               ; log2 (mask + 1)
.next:          resd    1               ; the text position of the next block read
.line:          resd    1               ; the line of the row go_to_row went to (after .next)
.base:          resd    1               ; a text position less its address in the block
.ptr:           resw    1               ; the reader: the next byte of the block
.end:           resw    1               ;   and the block's end (after .base)
.page:          resw    1               ; the active page in video memory: offset,
.video:         resw    1               ;   segment (together for LES)
.text_attr:     resb    1
.bar_attr:      resb    1
.cursor:        resw    1               ; the cursor's shape, shown again at the end
.text_rows:     resw    1               ; between the title row and the help line
.last_entry:    resw    1               ; the index's: its entries less 1
.mark_length:   resw    1               ; the cells shown in the bar colours: a match
.help:          resw    1               ; the help line's place in video memory (set by draw)
.column:        resb    1               ; counting: the columns of the row so far
.pending:       resb    1               ; counting: a row starts at the next byte
.continues:     resb    1               ; the row read goes on in the next row
.found_length:  resb    1               ; 0: no match shown (right before .not_found)
.not_found:     resb    1               ; the last search found nothing
.wrapped:       resb    1               ;   went on from the text's start (right after)
.all_counted:   resb    1               ; every row is counted
%ifdef TEXT_IN_FILE
.at_end:        resb    1               ; read_text read the text's last block
%endif
.found_column:  resb    1
.last_length:   resw    1               ; of the last search, 0 before the first
.index:         resd    2 * INDEX_SIZE  ; the text position of a row, its line
.last:          resb    FIND_MAX        ; the last search, in small letters
.row_a:         resb    SCREEN_WIDTH
.typed:         resb    FIND_MAX
%ifdef TEXT_IN_FILE
.buffer:        resb    VIEW_READ_SIZE  ; the text read from the program's file
%endif
endstruc

VIEW_END        equ     VIEW_AREA + view_size
%define VIEW(field) (VIEW_AREA + view. %+ field)  ; a variable's address, for the far ones
%ifndef TEXT_IN_FILE
%if VIEW_END > 0FE00h
%error "the viewer's variables leave too little room for the stack"
%endif
%endif

%macro get_key_body 0
        push    ds
        pop     es
        xor     ah, ah
        int     16h
%ifdef TEXT_IN_FILE
        push    ax
        call    screen_rows             ; BX: the BIOS clock
        lea     ax, [bx + 9]            ; about half a second of its ticks on
        mov     [bp + view.shown_at], ax
        pop     ax
%endif
        ret
%endmacro

; Shows the text full screen until Esc ends the program; the program's start comes here when
; both standard input and output are the console.
show_text:
%ifndef TEXT_IN_FILE
        mov     bp, VIEW_AREA           ; the long text's start has set them up for the pager
        start_view
%endif

        ; An 80-column text mode: colour (3) or monochrome (7); any other becomes mode 3.
.mode:
        mov     ah, 0Fh
        int     10h                     ; AL = the mode, BH = the active page
        mov     dx, [view_colors]
        mov     cx, 0B800h
        cmp     al, 3
        je      .mode_known
        mov     dx, 7007h               ; monochrome: normal and inverse
        mov     ch, 0B0h
        cmp     al, 7
        je      .mode_known
        mov     ax, 3
        int     10h
        jmp     .mode
.mode_known:
        mov     [bp + view.video], cx
        mov     [bp + view.text_attr], dx
        or      dl, dh                  ; a bright background needs blinking off
        jns     .blink_known
        mov     ax, 1003h
        xor     bx, bx
        int     10h
.blink_known:
        call    screen_rows
        mov     [bp + view.page], cx
        dec     ax
        mov     [bp + view.text_rows], ax
        mov     [bp + view.cursor], di
%ifdef TEXT_IN_FILE
        mov     [bp + view.shown_at], bx    ; no progress before the first key's half second
%endif
        mov     dh, 80h                 ; a row before the text: the top row is the first
        db      3Dh                     ; (CMP AX, imm16: the next instruction is its operand)
.end:
        mov     dh, 7Fh                 ; a row past any text
view_set:
        call    set_top
view_loop:
        call    draw
        ; While no key is waiting, the rest of the rows are counted, so that the help line
        ; can give the text's lines.
.idle:
        cmp     byte [bp + view.all_counted], 0
        jne     .key
        mov     ah, 1
        int     16h
        jnz     .key
        call    count_block
        jz      .idle
        jmp     view_loop               ; the help line gives the text's lines
.key:
        call    get_key
        and     word [bp + view.not_found], 0   ; and .wrapped
        cmp     al, ESC_KEY
        je      view_end
        cmp     al, '/'
        je      find_prompt
        cmp     al, 'n'
        je      search_again
        mov     dx, [bp + view.text_rows]
        cmp     al, ' '
        je      .move
        or      al, al
        jnz     view_loop
        mov     al, ah
        cmp     al, 51h                 ; PgDn
        je      .move
        neg     dx
        cmp     al, 49h                 ; PgUp
        je      .move
        cmp     al, 47h                 ; Home: DX is negative, a row before the text
        je      view_set
        cmp     al, 4Fh                 ; End: a row past any text
        je      show_text.end
        cwd                             ; AX = the scan code, positive
        dec     dx
        cmp     al, 48h                 ; Up
        je      .move
        neg     dx
        cmp     al, 50h                 ; Down
        jne     view_loop
.move:
        xchg    ax, dx
        mov     bx, set_top
        jmp     search_again.rows_on

; Looks for the last search again: from the row after the match when it is on the screen,
; else from the row after the top row.
search_again:
        cmp     byte [bp + view.last_length], 0
        je      view_loop
        call    match_place
        jc      .after_top
        or      ax, ax
        jnz     .from
.after_top:
        mov     ax, 1
.from:
        mov     bx, search
.rows_on:                               ; BX's routine for the row AX rows after the top row
        cwd
        add     ax, [bp + view.top]
        adc     dx, [bp + view.top + 2]
        call    bx
.view:
        jmp     view_loop

; Clears the screen, shows the cursor at its top left, switches blinking back on (a BIOS
; without the call leaves it as it is), and ends the program.
view_end:
        call    clear_screen
        call    show_cursor
        mov     ax, 1003h
        mov     bl, 1
        int     10h
        jmp     exit

; The Find prompt in the help line, with an underline after what is typed (BX characters)
; for the cursor: the BIOS cursor stays hidden.
find_prompt:
        xor     bx, bx
.show:
        mov     si, find_text
        call    help_line_with
        mov     si, VIEW(typed)
        mov     cx, bx
        jcxz    .cursor
.typed:
        lodsb
        stosw
        loop    .typed
.cursor:
        mov     al, '_'
        stosw
        push    bx
        call    get_key
        pop     bx
        cmp     al, ESC_KEY
        je      search_again.view
        cmp     al, 13
        je      .enter
        cmp     al, 8
        je      .back
        cmp     al, ' '
        jb      .show
        cmp     bl, FIND_MAX
        jae     .show
        mov     [bx + VIEW(typed)], al
.one_more:
        inc     bx
        jmp     .show
.back:
        dec     bx
        js      .one_more               ; nothing typed: nothing to take back
        jmp     .show
.enter:
        mov     cx, bx
        jcxz    search_again.view
        mov     [bp + view.last_length], bx
        sub     si, bx                  ; past what .show wrote out: the first typed
        mov     di, VIEW(last)
.fold:
        lodsb
        call    fold
        stosb
        loop    .fold
        mov     [bp + view.found_length], cl
        jmp     search_again.after_top  ; no match shown: from the row after the top row

%ifndef TEXT_IN_FILE
; The next key from the BIOS in AX; AL is 0 for a key without a character. ES = DS after.
get_key:
        get_key_body
%endif

show_cursor:
        mov     cx, [bp + view.cursor]
        db      3Dh                     ; (CMP AX, imm16: the next instruction is its operand)
hide_cursor:
        mov     ch, 20h                 ; bit 5 of the start line: no cursor, whatever the rest
        mov     ah, 1
        int     10h
        ret

; AL with a capital ASCII letter made small.
fold:
        cmp     al, 'A'
        jb      .done
        cmp     al, 'Z'
        ja      .done
        or      al, 20h
.done:
        ret

; Where the match shown is: AX = its row less the top row, plus 1; carry set when that is
; not 0 to .text_rows (the row above the text area to its last row), or there is none.
match_place:
        cmp     byte [bp + view.found_length], 0
        je      .none
        mov     ax, [bp + view.found]
        mov     dx, [bp + view.found + 2]
        sub     ax, [bp + view.top]
        sbb     dx, [bp + view.top + 2]
        add     ax, 1
        adc     dx, 0
        jnz     .none
        cmp     [bp + view.text_rows], ax
        ret
.none:
        stc
        ret

; Counts blocks of the text until DX:AX is below the double word at BX (which counting
; moves on) or all of it is counted; a long count shows how far it has got. Keeps AX, BX
; and DX; ES = DS after a block.
count_to:
        cmp     byte [bp + view.all_counted], 0
        jne     compare_at.done
        call    compare_at
        jb      compare_at.done
        push    ax
        push    bx
        push    dx
%ifdef TEXT_IN_FILE
        mov     si, counting_text
        mov     ax, [bp + view.counted_to]
        mov     dx, [bp + view.counted_to + 2]
        call    show_share
%endif
        call    count_block
        pop     dx
        pop     bx
        pop     ax
        jmp     count_to

; Whether the search at .scan, loaded into DX:AX, has come round to where it started: carry
; clear then.
past_first_pass:
        mov     ax, [bp + view.scan]
        mov     dx, [bp + view.scan + 2]
        cmp     byte [bp + view.wrapped], 1
        jb      compare_at.done         ; the first pass
        mov     bx, VIEW(from)
        ; falls through

; Compares DX:AX with the double word at BX.
compare_at:
        cmp     dx, [bx + 2]
        jne     .done
        cmp     ax, [bx]
.done:
        ret

; DX:AX (signed) as the top row, kept between 0 and the last top row: the rows are counted
; as far as the row after a screen from it.
set_top:
        or      dx, dx
        jns     .not_before
        xor     ax, ax
        cwd
.not_before:
        mov     [bp + view.top], ax
        mov     [bp + view.top + 2], dx
        add     ax, [bp + view.text_rows]
        adc     dx, 0
        mov     bx, VIEW(rows)          ; the rows as far as the row after a screen from it
        call    count_to                ; the reader must then go to a row again
        sub     ax, [bx]                ; the screen's rows past the text's end
        sbb     dx, [bx + 2]
        jb      .done
        sub     [bp + view.top], ax     ; the last screen, or the first for a short text
        sbb     [bp + view.top + 2], dx
        jns     .done
        xor     ax, ax
        mov     [bp + view.top], ax
        mov     [bp + view.top + 2], ax
.done:
        ret

; Looks for the last search from row DX:AX to the text's end, then from its start up to that
; row: a match starts in a row and goes on in the line's bytes (a tab only matches a tab). The
; text is read a block at a time, and REPNE SCASB finds in it the search's last byte, then its
; capital, each place checked at once by its first byte and then whole: DOSBox does a string
; instruction's bytes many times faster than as many instructions. A match makes its row the
; top row (as far as that goes) and is shown; none says so in the help line. A long search
; shows how far it has got on the help line, and Esc then stops it with the screen as it was.
search:
        mov     bx, VIEW(rows)
        call    compare_at              ; carry: a row of the text
        jnc     .past_end
        call    go_to_row
        call    reader_position
        jmp     short .from_known
.past_end:
%ifdef TEXT_IN_FILE
        mov     ax, [bp + view.length]
        mov     dx, [bp + view.length + 2]
%else
        mov     ax, [text_length]
        xor     dx, dx
%endif
.from_known:
        lea     di, [bp + view.from]    ; and .scan
        stosw
        xchg    ax, dx
        stosw
        xchg    ax, dx
        stosw
        xchg    ax, dx
        stosw
.block:
        push    ds
        pop     es
        mov     di, view.scan
        call    read_text               ; SI, CX
        mov     dx, cx
        add     dx, si                  ; DX: the block's end
        mov     bx, [bp + view.last_length]
        lea     si, [bx + si - 1]       ; the last byte of the first window
        mov     al, [bx + VIEW(last) - 1]
        mov     di, dx
        call    last_byte_match         ; the search's last byte as it is,
        sub     al, 'a'
        cmp     al, 'z' - 'a'
        ja      .ends_known
        add     al, 'A'
        call    last_byte_match         ;   and as a capital, before that
.ends_known:
        cmp     di, dx
        jb      show_match
%ifdef TEXT_IN_FILE
        cmp     byte [bp + view.at_end], 0
        je      .next_block
%endif
.pass_done:
        xor     byte [bp + view.wrapped], 1 ; none after the second pass: Not found says it
        jz      .none
        xor     ax, ax                  ; the second pass: from the start
        lea     di, [bp + view.scan]
        stosw
        stosw
        jmp     .block
.none:
        mov     word [bp + view.found_length], 1 << 8   ; and .not_found
        ret
%ifdef TEXT_IN_FILE
.next_block:
        dec     bx
        sub     [bp + view.scan], bx    ; a match across the block's end is read whole next
        sbb     word [bp + view.scan + 2], 0
        call    past_first_pass         ; the second pass ends where the first started
        jae     .none

        sub     ax, [bp + view.from]    ; DX:AX: the share searched
        sbb     dx, [bp + view.from + 2]
        jnc     .share
        add     ax, [bp + view.length]
        adc     dx, [bp + view.length + 2]
.share:
        mov     si, searching_text
        call    show_share
        mov     ah, 1
        int     16h
        jz      .block
        cmp     al, ESC_KEY
        jne     .block
        mov     byte [bp + view.wrapped], 0 ; stopped: the screen as it was, and get_key takes the Esc
        ; falls through
%endif

%ifdef TEXT_IN_FILE
; The next key from the BIOS in AX; AL is 0 for a key without a character. ES = DS after.
; What the key starts shows its progress from half a second on. (Here, so that a search
; that Esc stops comes to it without a jump.)
get_key:
        get_key_body
%endif

; Shows the match whose last byte is at DI in the block read (BX the search's length): its
; row becomes the top row as far as that goes. The rows are counted past it; its row is found
; from the index entry before it, its column from the row's start.
show_match:
        mov     [bp + view.found_length], bl
        sub     di, bx
        inc     di
        xchg    ax, di
        call    text_position
        mov     [bp + view.scan], ax    ; where the match starts
        mov     [bp + view.scan + 2], dx
        call    past_first_pass
        jae     search.none

        mov     bx, VIEW(counted_to)
        call    count_to
        mov     bx, VIEW(index)
        xor     cx, cx
.entry:
        cmp     cx, [bp + view.last_entry]
        je      .entry_known
        inc     cx
        add     bx, 8
        call    compare_at
        jae     .entry
        dec     cx                      ; the last entry that starts before the match
.entry_known:
        xchg    ax, cx
        cwd
        mov     cx, [bp + view.shift]
        jcxz    .row
.double:
        shl     ax, 1
        rcl     dx, 1
        loop    .double
.row:
        mov     [bp + view.found], ax
        mov     [bp + view.found + 2], dx
        call    go_to_row
.read:
        call    reader_position
        mov     [bp + view.stop], ax    ; where the row starts
        mov     [bp + view.stop + 2], dx
        call    read_row
        call    reader_position         ; where the next row starts
        mov     bx, VIEW(scan)
        call    compare_at
        ja      .column
        add     word [bp + view.found], 1
        adc     word [bp + view.found + 2], 0
        jmp     .read
.column:
        mov     di, view.stop
        call    read_text               ; from the row's start
        mov     cx, [bp + view.scan]
        sub     cx, [bp + view.base]
        sub     cx, si                  ; the bytes before the match
        xor     bx, bx
        jcxz    .placed
.byte:
        lodsb
        cmp     al, 9
        jne     .one
        or      bl, TAB_WIDTH - 1
.one:
        inc     bx
        loop    .byte
.placed:
        mov     [bp + view.found_column], bl
        mov     ax, [bp + view.found]
        mov     dx, [bp + view.found + 2]
        jmp     set_top

; The first match from SI to DI (not at DI) whose last byte, AL, is the search's last byte
; or its capital: DI is then at that byte; else DI stays. BX is the search's length. Keeps
; AL, BX, DX and SI.
last_byte_match:
        push    si
        push    di
        mov     cx, di
        sub     cx, si
        jbe     .none
        mov     di, si
.scan:
        repne   scasb
        jne     .none
        mov     si, di
        sub     si, bx                  ; the first byte there: like the search's
        mov     ah, [si]                ;   but for bit 5, or no match
        xor     ah, [VIEW(last)]
        test    ah, ~20h
        jnz     .scan                   ; with CX 0 this stays not equal
        push    ax
        push    cx
        push    di
        mov     cx, bx
        mov     di, VIEW(last)
.compare:
        lodsb
        call    fold
        scasb
        loope   .compare
        pop     di
        pop     cx
        pop     ax
        jne     .scan
        dec     di
        pop     cx
        pop     si
        ret
.none:
        pop     di
        pop     si
        ret

; The reader's text position in DX:AX; text_position: that of the byte at AX in the block.
reader_position:
        mov     ax, [bp + view.ptr]
text_position:
        xor     dx, dx
        add     ax, [bp + view.base]
        adc     dx, [bp + view.base + 2]
        ret

%ifdef TEXT_IN_FILE
; How far a long search or count has got, from half a second after its key on: the help line
; gives the string at SI and DX:AX as a share of the text, in per cent.
show_share:
        push    ax
        call    screen_rows             ; BX: the BIOS clock
        cmp     bx, [bp + view.shown_at]
        pop     ax
        jle     .done
        push    ax
        call    help_line_with
        pop     ax
        mov     bx, [bp + view.length]
        mov     cx, [bp + view.length + 2]
.shrink:
        jcxz    .percent
        shr     cx, 1
        rcr     bx, 1
        shr     dx, 1
        rcr     ax, 1
        jmp     .shrink
.percent:
        mov     si, 100
        mul     si
        div     bx
        cwd
        call    put_number
        mov     al, '%'
        stosw
.done:
        ret
%endif

; Draws the title row, the text's rows from the top row and the help line, the cursor
; hidden. ES must be DS, as every way to view_loop leaves it.
draw:
        call    hide_cursor
        mov     ax, [bp + view.top]
        mov     dx, [bp + view.top + 2]
        call    go_to_row
        les     di, [bp + view.page]
        call    clear_help_line.at_di   ; the title row blank, CX = 0
        push    di
%ifdef TEXT_IN_FILE
        mov     si, title
%else
        mov     si, [text_length]       ; the title follows the text
        add     si, text
%endif
        lodsb
        cbw
        add     di, ax                  ; where it starts, centred
        lodsb
        cbw
        xchg    cx, ax                  ; its characters, at least one
.title:
        movsb                           ; in the bar colours, as the row is
        inc     di
        loop    .title
        pop     di
        add     di, SCREEN_WIDTH * 2

        ; The match: its cell counted from the title row's first, so that a match that
        ; starts in the row above the text area still shows its end. BX counts the cells
        ; from the match's first: the cells below .mark_length are the match.
        mov     [bp + view.mark_length], cx
        call    match_place
        jc      .marked                 ; none: no cell is marked, whatever BX is
        mov     cl, SCREEN_WIDTH
        mul     cl
        mov     cl, [bp + view.found_column]
        add     ax, cx
        mov     cl, [bp + view.found_length]
        mov     [bp + view.mark_length], cx
.marked:
        mov     bx, SCREEN_WIDTH
        sub     bx, ax
        mov     dx, [bp + view.text_rows]
.row:
        push    bx
        call    read_row
        pop     bx
        mov     si, VIEW(row_a)
        mov     cx, SCREEN_WIDTH
.cell:
        lodsb
        mov     ah, [bp + view.text_attr]
        cmp     bx, [bp + view.mark_length]
        jae     .put
        mov     ah, [bp + view.bar_attr]
.put:
        stosw
        inc     bx
        loop    .cell
        dec     dx
        jnz     .row

        mov     [bp + view.help], di    ; for clear_help_line, now and till the next draw
        call    clear_help_line.at_di
        push    di
        add     di, (SCREEN_WIDTH - KEYS_LENGTH) * 2
        mov     si, keys_text
        call    put_string
        pop     di
        mov     cx, [bp + view.not_found]   ; and .wrapped in CH
        mov     si, not_found_text
        shr     cx, 1                   ; carry: not found; else not zero: wrapped
        jc      put_string
        mov     si, wrapped_text
        jnz     put_string
        mov     si, line_text
        mov     bx, VIEW(line)
        call    put_labelled
        cmp     byte [bp + view.all_counted], 0
        je      put_number.done
        mov     si, of_text
        mov     bx, VIEW(lines)
        ; falls through

; Writes the string at SI, then the double word at BX in decimal.
put_labelled:
        call    put_string
        mov     ax, [bx]
        mov     dx, [bx + 2]
        ; falls through

; Writes DX:AX in decimal at ES:DI in the bar colours. CX must be 0.
put_number:
        mov     bx, 10
.divide:
        mov     si, ax
        xchg    ax, dx
        xor     dx, dx
        div     bx
        xchg    ax, si                  ; SI = the high word's quotient
        div     bx
        push    dx                      ; a digit, the last first
        inc     cx
        mov     dx, si
        or      si, ax
        jnz     .divide
.digit:
        pop     ax
        add     al, '0'
        mov     ah, [bp + view.bar_attr]
        stosw
        loop    .digit
.done:
        ret

; Blanks the help line in the bar colours. ES:DI is then its first cell, AH the bar colours.
clear_help_line:
        les     di, [bp + view.page]    ; ES
        mov     di, [bp + view.help]
.at_di:
        mov     ah, [bp + view.bar_attr]
        mov     al, ' '
        mov     cx, SCREEN_WIDTH
        push    di
        rep     stosw
        pop     di
        ret

; The help line blanked, then the string at SI at its start.
help_line_with:
        call    clear_help_line
        ; falls through

; Writes the string at SI, up to its last character (the one with bit 7 set), at ES:DI
; with the attribute in AH, between two cells left as they are: the help line's blanks.
put_string:
        scasw                           ; DI moves on a cell
.character:
        lodsb
        rol     al, 1
        shr     al, 1                   ; carry: bit 7, the string's end
        stosw
        jnc     .character
        scasw
        ret

; Moves the reader to the start of row DX:AX, a counted row: its index entry, then the rows
; after it. .line is then the row's line. ES must be DS.
go_to_row:
        push    ax
        push    dx
        mov     cx, [bp + view.shift]
        jcxz    .entry
.halve:
        shr     dx, 1
        rcr     ax, 1
        loop    .halve
.entry:
        xchg    ax, si
        mov     cl, 3
        shl     si, cl
        lea     si, [bp + si + view.index]
        lea     di, [bp + view.next]    ; and .line
        movsw
        movsw
        movsw
        movsw
        sub     si, 8                   ; and .base: nothing is read from there yet
        movsw
        movsw
        xor     ax, ax                  ; and .ptr, .end
        stosw
        stosw
        pop     dx
        pop     di                      ; DX:DI: the rows after the entry's
        and     di, [bp + view.mask]
        and     dx, [bp + view.mask + 2]
.skip:
        sub     di, 1
        sbb     dx, 0
        jc      .done
        call    read_row
        cmp     byte [bp + view.continues], 1   ; carry: the row ends its line
        adc     word [bp + view.line], 0
        adc     word [bp + view.line + 2], 0
        jmp     .skip
.done:
        ret

; Reads the next row into row_a, blanks after its characters. Returns its width in BX, and
; .continues 1 when its line goes on in the next row. Keeps DX and DI.
read_row:
        push    dx
        push    di
        mov     bx, SCREEN_WIDTH
.blank:
        dec     bx
        mov     byte [bx + VIEW(row_a)], ' '
        jnz     .blank
        mov     [bp + view.continues], bl
        mov     si, [bp + view.ptr]
.next:
        cmp     si, [bp + view.end]
        jne     .fetch
        mov     di, view.next
        call    read_text
        add     cx, si
        mov     [bp + view.end], cx
        cmp     si, cx
        je      .done                   ; the text's end
.fetch:
        lodsb
        cmp     al, 10
        je      .done
        cmp     al, 13
        jne     .character
        cmp     si, [bp + view.end]     ; a CR that ends a block ends the text (see read_text)
        je      .character
        cmp     byte [si], 10
        jne     .character              ; a CR without LF: a character of its own
        inc     si
        jmp     short .done
.character:
        cmp     bl, SCREEN_WIDTH
        je      .full
        cmp     al, 9
        jne     .glyph
        or      bl, TAB_WIDTH - 1
        jmp     short .column
.glyph:
        mov     [bx + VIEW(row_a)], al
.column:
        inc     bx
        jmp     .next
.full:
        dec     si                      ; the character starts the next row
        inc     byte [bp + view.continues]
.done:
        mov     [bp + view.ptr], si
        pop     di
        pop     dx
        ret

; Counts the rows of the next block and fills the index: LF found with SCASB, the columns of
; the line's pieces between tabs added at once. Zero clear when every row is counted then.
count_block:
        push    ds
        pop     es
        mov     di, view.counted_to
        call    read_text
        mov     bx, si
        add     bx, cx                  ; BX = the block's end
.line:
        cmp     si, bx
        je      .counted
        shr     byte [bp + view.pending], 1
        jnc     .find_end
        add     word [bp + view.lines], 1   ; after a line end
        adc     word [bp + view.lines + 2], 0
        call    start_row
.find_end:
        mov     di, si
        mov     cx, bx
        sub     cx, si
        mov     al, 10
        repne   scasb
        mov     dx, di
        push    di
        jne     .in_line                ; the line goes on in the next block
        inc     byte [bp + view.pending]
        dec     dx
        cmp     dx, si
        je      .in_line
        cmp     byte [di - 2], 13
        jne     .in_line
        dec     dx
.in_line:                               ; the characters from SI up to DX, all of one line
        mov     di, si
        mov     cx, dx
        sub     cx, si
        jcxz    .line_counted
        mov     al, 9
        repne   scasb
        jne     .plain
        dec     di                      ; the tab
.plain:
        ; from SI up to DI, one column each
        mov     ax, di
        sub     ax, si
        mov     cx, SCREEN_WIDTH
        sub     cl, [bp + view.column]
        cmp     ax, cx
        jbe     .fits
        add     si, cx
        call    start_row
        jmp     .plain
.fits:
        add     [bp + view.column], al
        mov     si, di
        cmp     si, dx
        je      .line_counted
        cmp     byte [bp + view.column], SCREEN_WIDTH
        jne     .tab
        call    start_row
.tab:
        or      byte [bp + view.column], TAB_WIDTH - 1
        inc     byte [bp + view.column]
        inc     si
        jmp     .in_line
.line_counted:
        pop     si
        jmp     .line
.counted:
%ifdef TEXT_IN_FILE
        mov     al, [bp + view.at_end]
        or      [bp + view.all_counted], al     ; which was 0
%else
        inc     byte [bp + view.all_counted]    ; the block read is the whole text
%endif
        ret

; A row starts at SI: counts it, and notes its text position when it starts a step of the
; index. Keeps BX, DX, SI and DI.
start_row:
        mov     byte [bp + view.column], 0
        mov     ax, [bp + view.rows]
        test    ax, [bp + view.mask]
        jnz     .counted
        mov     ax, [bp + view.rows + 2]
        test    ax, [bp + view.mask + 2]
        jnz     .counted
        push    di
        mov     di, [bp + view.last_entry]
        inc     di                      ; the new entry
        cmp     di, INDEX_SIZE
        jne     .note
        push    si                      ; full: every other entry goes, the step doubles
        mov     si, VIEW(index)
        mov     di, si
        mov     cx, INDEX_SIZE / 2
.keep:
        movsw
        movsw
        movsw
        movsw
        add     si, 8
        loop    .keep
        pop     si
        stc
        rcl     word [bp + view.mask], 1
        rcl     word [bp + view.mask + 2], 1
        inc     byte [bp + view.shift]
        mov     di, INDEX_SIZE / 2
.note:
        mov     [bp + view.last_entry], di
        mov     cl, 3
        shl     di, cl
        lea     di, [bp + di + view.index]
        mov     ax, si
        push    si
        push    dx
        call    text_position
        stosw
        xchg    ax, dx
        stosw
        pop     dx
        lea     si, [bp + view.lines]
        movsw
        movsw
        pop     si
        pop     di
.counted:
        add     word [bp + view.rows], 1
        adc     word [bp + view.rows + 2], 0
        ret

%ifndef TEXT_IN_FILE
; The text from the position in [BP + DI] to its end, which it moves to: SI its first byte,
; CX its length (0 at the end). Keeps BX and DI.
read_text:
        mov     si, [bp + di]
        mov     cx, [text_length]
        sub     cx, si
        add     [bp + di], cx
        add     si, text
        mov     word [bp + view.base], -text
        mov     word [bp + view.base + 2], -1
        ret
%endif

; The strings for put_string, which puts a blank on either side: bit 7 set on the last
; character.
%define LAST(c) ((c) | 80h)
line_text:      db      'Lin', LAST('e')
%ifndef TEXT_IN_FILE
of_text:        db      'o', LAST('f')  ; the long text's is in its header
%endif
not_found_text: db      'Not foun', LAST('d')
wrapped_text:   db      'Search wrappe', LAST('d')
find_text:      db      'Find', LAST(':')
%ifdef TEXT_IN_FILE
searching_text: db      'Searchin', LAST('g')
counting_text:  db      'Countin', LAST('g')
%endif
keys_text:      db      18h, 19h, ' PgUp PgDn Home End  / Find  Esc Qui', LAST('t')
KEYS_LENGTH     equ     $ - keys_text + 2

; The viewer's look, written here by Lumifold: the last bytes of the program part.
%ifdef TEXT_IN_FILE
; 10000h less the text's place in the file, and less that place plus the blocks' address;
; Lumifold takes off both the bytes by which its title is longer than this build's.
text_back:      dw      -IMAGE_SIZE
base_back:      dw      -(IMAGE_SIZE + VIEW_AREA + view.buffer)
%endif
view_colors:    db      07h, 70h        ; the text, the bars
; The title: the offset of its first cell in the row (twice its column), the number of its
; characters (1 to TITLE_MAX) and the characters. The .COM program has it after the text.
TITLE_MAX       equ     78              ; kTitleColumns (generate/viewer_look.h)
%ifdef TEXT_IN_FILE
title:          db      2 * (SCREEN_WIDTH / 2 - 1), 1, ' '
%endif
