; SPDX-License-Identifier: MIT
; DOS start-up code of the tests' own for Free Pascal's i8086-msdos small model (one code
; segment) and, assembled with -DFAR_CODE, its medium model (a code segment per unit, far
; calls); in both, DGROUP (data, BSS, stack, near heap) is one segment that DS and SS address.
; It sets what the system unit reads at its start, then runs the program; the system unit
; ends it with int 21h 4Ch. The interrupt helpers are the ones the RTL calls by name.
cpu 8086

; How the RTL's calls reach this code and where their arguments start above BP.
%ifdef FAR_CODE
  %define RETURN retf
  %define ARGUMENTS 6
%else
  %define RETURN ret
  %define ARGUMENTS 4
%endif

%ifdef FAR_CODE
segment _TEXT public class=CODE align=16 use16     ; a segment of its own, on a paragraph
%else
segment _TEXT public class=CODE align=1 use16
%endif
segment _NULL public class=BEGDATA align=16 use16
segment _AFTERNULL public class=BEGDATA align=2 use16
segment _DATA public class=DATA align=2 use16
segment _BSS public class=BSS align=2 use16
group DGROUP _NULL _AFTERNULL _DATA _BSS

extern PASCALMAIN
extern __fpc_PrefixSeg, __stktop, __stkbottom, __nearheap_start, __nearheap_end, dos_version
extern ___stack, ___stacktop, ___heap, ___heaptop

; The first bytes of DGROUP, where a nil pointer points: the exit checks they are unchanged.
segment _NULL
null_area: times 16 db 1
null_area_end:

segment _TEXT
..start:
        mov ax, DGROUP
        mov ds, ax
        mov [__fpc_PrefixSeg wrt DGROUP], es
        ; The stack is the one the program reserved (-Cs, 16 KiB here as in Turbo Pascal),
        ; inside DGROUP so that SS = DS, as small-model code assumes.
        cli
        mov ss, ax
        mov sp, ___stacktop wrt DGROUP
        sti
        mov es, ax
        cld
        mov word [__stktop wrt DGROUP], ___stacktop wrt DGROUP
        mov word [__stkbottom wrt DGROUP], ___stack wrt DGROUP
        mov word [__nearheap_start wrt DGROUP], ___heap wrt DGROUP
        mov word [__nearheap_end wrt DGROUP], ___heaptop wrt DGROUP
        mov ah, 30h
        int 21h
        xchg al, ah
        mov [dos_version wrt DGROUP], ax
%ifdef FAR_CODE
        call (seg PASCALMAIN):PASCALMAIN
%else
        call PASCALMAIN
%endif
        mov ax, 4C00h
        int 21h

; procedure Intr(IntNo: Byte; var Regs: Registers) and MsDos(var Regs: Registers), pascal
; calls: the arguments pushed in order, taken off by the return. MsDos_Carry enters DOS with
; the carry set, as the long-file-name calls need on a DOS that lacks them.
global FPC_INTR, FPC_MSDOS, FPC_MSDOS_CARRY
FPC_INTR:
        push bp
        mov bp, sp
        mov al, [bp+ARGUMENTS+2]
        mov [cs:number], al
        call interrupt_with_registers
        pop bp
        RETURN 4

FPC_MSDOS:
        clc
        jmp msdos
FPC_MSDOS_CARRY:
        stc
msdos:                          ; mov, push, pop and call keep the carry
        push bp
        mov bp, sp
        mov byte [cs:number], 21h
        call interrupt_with_registers
        pop bp
        RETURN 2

; The interrupt `number` with the registers of the record at [bp+ARGUMENTS], which gets them
; back.
interrupt_with_registers:
        mov ax, [bp+ARGUMENTS]
        mov [cs:record], ax
        push si
        push di
        push ds
        push es
        call load_registers
        db 0CDh                 ; int <number>
number: db 0
        call store_registers
        pop es
        pop ds
        pop di
        pop si
        ret

record: dw 0                    ; the Registers record's offset in DGROUP

; Registers is AX BX CX DX BP SI DI DS ES Flags, a word each.
load_registers:
        mov si, [cs:record]
        mov ax, [si]
        mov bx, [si+2]
        mov cx, [si+4]
        mov dx, [si+6]
        mov bp, [si+8]
        mov di, [si+12]
        mov es, [si+16]
        push word [si+14]
        mov si, [si+10]
        pop ds
        ret

store_registers:
        pushf
        push ds
        push si
        push ss                 ; DGROUP
        pop ds
        mov si, [cs:record]
        mov [si], ax
        mov [si+2], bx
        mov [si+4], cx
        mov [si+6], dx
        mov [si+8], bp
        mov [si+12], di
        mov [si+16], es
        pop word [si+10]
        pop word [si+14]
        pop word [si+18]
        ret

; No divide-by-zero or coprocessor handlers of our own: the vectors are only noted, since the
; system unit puts int 10h back from its copy when it finds an 8087 or 80287.
global FPC_INSTALL_INTERRUPT_HANDLERS, FPC_RESTORE_INTERRUPT_HANDLERS
extern __SaveInt00, __SaveInt10, __SaveInt75
FPC_INSTALL_INTERRUPT_HANDLERS:
        push es
        mov ax, 3500h
        int 21h
        mov [__SaveInt00 wrt DGROUP], bx
        mov [(__SaveInt00+2) wrt DGROUP], es
        mov ax, 3510h
        int 21h
        mov [__SaveInt10 wrt DGROUP], bx
        mov [(__SaveInt10+2) wrt DGROUP], es
        mov ax, 3575h
        int 21h
        mov [__SaveInt75 wrt DGROUP], bx
        mov [(__SaveInt75+2) wrt DGROUP], es
        pop es
FPC_RESTORE_INTERRUPT_HANDLERS:
        RETURN

; function CheckNullArea: Boolean: true when nothing was written through a nil pointer.
global FPC_CHECK_NULLAREA
FPC_CHECK_NULLAREA:
        push si
        push cx
        mov si, null_area wrt DGROUP
        mov cx, null_area_end - null_area
        mov al, 1
.next:  cmp byte [si], 1
        jne .changed
        inc si
        loop .next
        jmp .done
.changed:
        xor al, al
.done:  pop cx
        pop si
        RETURN
