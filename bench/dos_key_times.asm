; SPDX-License-Identifier: MIT
; KEYTIME.COM, for bench/dos-viewer-vs-old: runs the DOS program named on its command line,
; types it the keys of the table at the end one at a time, and notes DOS's clock when it
; starts the program, when the program first calls the BIOS's keyboard (INT 16h) and
; whenever it asks for a key (AH 0 or 10h). The notes go to TIMES.DAT as double words:
; BIOS clock ticks times 65536 plus the timer chip's count within the tick, 1,193,182 a
; second. A program that asks for the next key has finished with the last one, so the gap
; between two notes is the time the program took over a key, without anyone watching the
; screen. The clock is DOSBox's own, which at cycles=max keeps up with the real one.
;
; Usage: KEYTIME program

        cpu     8086
        org     100h

NOTES_MAX       equ     32
STACK_BYTES     equ     256
BIOS_TICKS      equ     46Ch            ; in segment 0

start:
        cld
        mov     sp, stack_top
        mov     bx, (program_end - start + 100h + 15) / 16
        mov     ah, 4Ah                 ; the rest of the memory for the program run
        int     21h

        ; The timer chip's channel 0 as a rate generator (mode 2) at the BIOS's rate, so
        ; that its count falls evenly through a tick (the BIOS leaves it counting twice).
        mov     al, 34h
        out     43h, al
        xor     al, al
        out     40h, al
        out     40h, al

        ; The program's name: the command line's first word.
        mov     si, 81h
.skip:
        lodsb
        cmp     al, ' '
        je      .skip
        lea     dx, [si - 1]
.name:
        lodsb
        cmp     al, ' '
        ja      .name
        mov     byte [si - 1], 0

        mov     ax, 3516h
        int     21h
        mov     [old_keys], bx
        mov     [old_keys + 2], es
        push    dx
        mov     dx, key_hook
        mov     ax, 2516h
        int     21h

        push    ds
        pop     es
        pop     dx
        mov     bx, exec_block
        mov     [exec_block + 4], cs
        mov     [exec_block + 8], cs
        mov     [exec_block + 12], cs
        mov     [saved_sp], sp
        call    note_time
        mov     ax, 4B00h
        int     21h
        cli                             ; DOS 2 left SS:SP as the program had them
        mov     bx, cs
        mov     ss, bx
        mov     sp, [cs:saved_sp]
        sti
        mov     ds, bx
        mov     es, bx
        sbb     bl, bl                  ; 1 when DOS could not run it
        and     bl, 1
        mov     [exit_code], bl

        push    ds
        lds     dx, [old_keys]
        mov     ax, 2516h
        int     21h
        pop     ds

        mov     dx, times_name
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      .failed
        xchg    bx, ax
        mov     cx, [notes_length]
        mov     dx, notes
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
        jnc     .done
.failed:
        mov     byte [exit_code], 1
.done:
        mov     al, [exit_code]
        mov     ah, 4Ch
        int     21h

; INT 16h. A call that takes a key is noted, and the next key of the table typed for it;
; the first call of any kind is noted too: the program's first screen is up.
key_hook:
        cmp     ah, 0
        je      .take
        cmp     ah, 10h
        je      .take
        cmp     word [cs:notes_length], 4
        jne     .on
        call    note_time
.on:
        jmp     far [cs:old_keys]
.take:
        call    note_time
        push    ax
        push    cx
        push    si
        mov     si, [cs:next_key]
        cmp     si, keys_end
        jae     .typed
        mov     cx, [cs:si]
        add     word [cs:next_key], 2
        mov     ah, 5                   ; the BIOS's own way to type a key
        pushf
        call    far [cs:old_keys]
.typed:
        pop     si
        pop     cx
        pop     ax
        jmp     .on

; Notes the clock, unless the notes are full. Keeps every register.
note_time:
        push    ax
        push    bx
        push    cx
        push    ds
        sti                             ; the tick that ends while the count is read is seen
.read:
        xor     ax, ax
        mov     ds, ax
        mov     cx, [BIOS_TICKS]
        out     43h, al                 ; channel 0's count latched
        in      al, 40h
        mov     ah, al
        in      al, 40h
        xchg    al, ah
        cmp     cx, [BIOS_TICKS]
        jne     .read
        neg     ax                      ; the count falls from 65536 through the tick
        push    cs
        pop     ds
        mov     bx, [notes_length]
        cmp     bx, NOTES_MAX * 4
        jae     .full
        mov     [bx + notes], ax
        mov     [bx + notes + 2], cx
        add     word [notes_length], 4
.full:
        pop     ds
        pop     cx
        pop     bx
        pop     ax
        ret

; The keys, each typed when the program asks for one, so that none waits while it works
; (a long search stops at a waiting Esc): BIOS scan code and character.
keys:
        dw      4F00h                   ; End: every row counted
        dw      4700h                   ; Home
        dw      352Fh                   ; /
        dw      2C7Ah, 1071h, 2D78h, 246Ah, 256Bh, 2F76h  ; zqxjkv, in no text searched
        dw      1C0Dh                   ; Enter
        times 7 dw 316Eh                ; n: the same search again, seven times
        dw      011Bh                   ; Esc
keys_end:
next_key:       dw      keys

times_name:     db      'TIMES.DAT', 0
empty_tail:     db      0, 13
exec_block:     dw      0               ; the environment: a copy of this one
                dw      empty_tail, 0
                dw      5Ch, 0          ; the file control blocks: this program's
                dw      6Ch, 0
notes_length:   dw      0
exit_code:      db      0

        align   2
old_keys:       dd      0
saved_sp:       dw      0
notes:          times NOTES_MAX dd 0
                times STACK_BYTES db 0
stack_top:
program_end:
