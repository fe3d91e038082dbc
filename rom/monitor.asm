*********************************************************************
* Tarrabox 6809 keypad monitor
*
* 2 KB EPROM at $E000-$E7FF (seen again up to $FFFF), 2 KB RAM at
* $0000-$07FF, PIA at $A004-$A007. The monitor scans the 28-key pad,
* multiplexes the six display digits, edits memory and registers, runs
* and single-steps user programs with software traps, and saves and
* loads memory on cassette.
*
* DP is $07 while the monitor runs, so its variables take direct
* addressing. Each routine says what it takes and gives back; other
* registers are not kept unless said so.
*********************************************************************

*--------------------------------------------------------------------
* PIA registers (as wired on this board: both data ports first)
*--------------------------------------------------------------------
PIAA    EQU     $A004           ; port A data, or DDRA when CRA bit 2 = 0
PIAB    EQU     $A005           ; port B data, or DDRB when CRB bit 2 = 0
PIACRA  EQU     $A006
PIACRB  EQU     $A007

* Port B: bits 0-3 select a keypad row (0-3) or a digit (4-9), bit 6 is
* the cassette output, bit 7 the cassette input.
TAPEHI  EQU     $4F             ; cassette out high, nothing selected
TAPELO  EQU     $0F             ; cassette out low, nothing selected

*--------------------------------------------------------------------
* Key codes
*--------------------------------------------------------------------
KINC    EQU     $10
KMEM    EQU     $12
KBLANK  EQU     $1B

*--------------------------------------------------------------------
* Segment latches: a 0 bit lights a segment (bit 0 g, 1 b, 2 c, 3 a,
* 4 d, 5 f, 6 e); bit 7 is kept set. Each letter is the shape a reader
* of seven segments knows: H is b c e f g, P a b e f g, u c d e.
*--------------------------------------------------------------------
CH_A    EQU     $90
CH_B    EQU     $8A             ; b
CH_C    EQU     $87
CH_D    EQU     $A8             ; d
CH_E    EQU     $86
CH_H    EQU     $98             ; H
CH_P    EQU     $94             ; P
CH_S    EQU     $C2             ; 5
CH_U    EQU     $AB             ; u
CH_Y    EQU     $C8             ; y
CH_R    EQU     $BE             ; r
CH_O    EQU     $AA             ; o
CH_DASH EQU     $FE             ; -

*--------------------------------------------------------------------
* RAM. $0000-$077F belongs to the user; the monitor keeps its stack
* and variables in $0780-$07FF.
*--------------------------------------------------------------------
MONDP   EQU     $07
MONSTK  EQU     $07A4           ; stack $0780-$07A3, grows down from here

* The user's registers in the order an interrupt stacks them, then S.
REGS    EQU     MONSTK
RCC     EQU     REGS+0
RA      EQU     REGS+1
RB      EQU     REGS+2
RDP     EQU     REGS+3
RX      EQU     REGS+4
RY      EQU     REGS+6
RU      EQU     REGS+8
RPC     EQU     REGS+10
RS      EQU     REGS+12
PCNX    EQU     REGS+14         ; single step: the next instruction

* Trap table: the SWI bytes the monitor has put into user memory, each
* with the byte it replaced. Reset does not clear it: a cold start
* finds the marker and puts the bytes back first.
NTRAPS  EQU     5
TRAPS   EQU     REGS+16         ; 5 x (address, original byte)
NTRAP   EQU     TRAPS+15        ; traps in place
MAGIC   EQU     NTRAP+1         ; TRAPMK while the table is live
TRAPMK  EQU     $A5

MEMADR  EQU     MAGIC+1         ; last Mem address
PSTART  EQU     MEMADR+2        ; P: start and end; these four bytes are
PEND    EQU     PSTART+2        ; also the header of a saved block
CRCH    EQU     PEND+2          ; CRC, then a zero byte: the block's end
CRCL    EQU     CRCH+1
TZERO   EQU     CRCH+2
STATE   EQU     TZERO+1         ; keypad state (ST_...)
NDIG    EQU     STATE+1         ; digits typed since the field was shown:
*                               ; at 0 the next digit replaces the field
IDX     EQU     NDIG+1          ; register index or breakpoint slot
RESUME  EQU     IDX+1           ; Go/Cnt stepping off a breakpoint
HIT     EQU     RESUME+1        ; the stop came from one of our traps
DIGIT   EQU     HIT+1           ; hex digit typed
FLDW    EQU     DIGIT+1         ; field shown: 0 none, 1 byte, 2 word
FLDP    EQU     FLDW+1          ; where the field lives
TMP     EQU     FLDP+2          ; scratch, 6 bytes
BPADR   EQU     TMP+6           ; four breakpoint addresses; $FFFF: empty
BPEND   EQU     BPADR+8         ; = VIRQ
PAGE    EQU     TMP+0           ; single step: 0, 1, 2 for pages 1-3
OPC     EQU     TMP+1           ;   opcode (second byte after a prefix)
OPND    EQU     TMP+2           ;   address of the first operand byte
PBYTE   EQU     TMP+4           ;   indexed postbyte
RXCRC   EQU     TMP+1           ; tape load: CRC read from the tape

VIRQ    EQU     $07E8           ; RAM vectors, jumped through by the ROM
VFIRQ   EQU     $07EA
VSWI2   EQU     $07EC
VSWI3   EQU     $07EE
KEY     EQU     $07F0           ; code of the last key read
KCNT    EQU     $07F1           ; keys read since reset
OFSB    EQU     $07F2           ; Ofs: branch address
OFST    EQU     $07F4           ; Ofs: target
EAR     EQU     $07F6           ; single step: base of an indexed address
* The tape routines use $07F2-$07F9 too.
SEGP    EQU     $07F2           ; save: next segment descriptor
SEGEND  EQU     $07F4           ; save: end of the current segment
LSTART  EQU     $07F2           ; load: block start and end as read
LEND    EQU     $07F4
SHIFT   EQU     $07F6           ; byte being sent or received
BITS    EQU     $07F7           ; bits left in it
NBITS   EQU     $07F8           ; save: bits per byte of this segment
LOWC    EQU     $07F9           ; save: delay count of the low half
ZCNT    EQU     $07F8           ; load: leader zeros counted
KWAIT   EQU     $07F9           ; load: nonzero while a key may cancel
DISP    EQU     $07FA           ; six digit latches, leftmost first

*--------------------------------------------------------------------
* Keypad states. The first six show a 16-bit field with two fixed
* characters after it (FLDTAB); the last three show a fixed message.
*--------------------------------------------------------------------
ST_MEMA EQU     0               ; Mem, address entry   AAAA --
ST_GO   EQU     1               ; Go                   PPPP PC
ST_OFS1 EQU     2               ; Ofs, branch address  AAAA o1
ST_OFS2 EQU     3               ; Ofs, target          TTTT o2
ST_P1   EQU     4               ; P, start             AAAA P1
ST_P2   EQU     5               ; P, end               AAAA P2
NFLD    EQU     6
ST_MEMD EQU     6               ; Mem, data mode       AAAA DD
ST_REG  EQU     7               ; Reg
ST_STOP EQU     8               ; stop display         PPPP oo
ST_BPT  EQU     9               ; Bpt                  AAAA bn
ST_OFS3 EQU     10              ; Ofs, result          BBBB VV
ST_SIGN EQU     11              ; 6809 uP
ST_ERR  EQU     12              ; Err- --
ST_GOOD EQU     13              ; 600d --

*--------------------------------------------------------------------
* Tape timing. A bit is a pulse, high then low for the same time:
* 250 cycles for a 0, 500 for a 1. Delay loops take 5 cycles a pass.
*--------------------------------------------------------------------
H0      EQU     49              ; high half of a 0: 5*49+7 = 252 cycles
L0      EQU     42              ; low half of a 0:  5*42+42 = 252 cycles
H1      EQU     99              ; high half of a 1: 502 cycles
L1      EQU     92              ; low half of a 1:  502 cycles
KBYTE   EQU     6               ; passes saved when a new byte is fetched
KSEG    EQU     15              ; passes saved when a new segment starts
* The loader times a high level in passes of 13 cycles.
RXGLI   EQU     8               ; under 100 cycles: a glitch
RXONE   EQU     29              ; from 375 cycles: a 1
RXLONG  EQU     116             ; over 1,500 cycles: a broken pulse
RXTIME  EQU     1000            ; a low of 15,000 cycles: the tape broke off

        SETDP   MONDP
        ORG     $E000

*********************************************************************
* Cold start
*********************************************************************
RESET   ORCC    #$50            ; the processor leaves reset with I and F clear
        LDS     #MONSTK
        JSR     MONIN           ; a program stopped by Rst keeps no SWI
        LDX     #REGS           ; registers and state: all zero
RS1     CLR     ,X+
        CMPX    #BPADR
        BNE     RS1
        LDA     #$50
        STA     RCC
        LDD     #$0780
        STD     RS
        LDD     #RTIINS         ; nothing on the board interrupts: IRQ and
        STD     VIRQ            ; FIRQ just return
        STD     VFIRQ
        LDD     #STOPENT        ; SWI2 and SWI3 stop a program like SWI
        STD     VSWI2
        STD     VSWI3
        LDD     #$FF00          ; no key yet, none counted
        STD     KEY
RS2     STA     ,X+             ; every breakpoint slot empty
        CMPX    #BPEND
        BNE     RS2
        LBRA    WARM

*--------------------------------------------------------------------
* inc / dec in each state (offsets from INCTAB)
*--------------------------------------------------------------------
INCTAB  FCB     $80+IMEMA-INCTAB,INCBASE-INCTAB,$80+IOFS1-INCTAB,$80+IOFS2-INCTAB
        FCB     $80+IP1-INCTAB,$80+IP2-INCTAB,IMEMD-INCTAB,IREG-INCTAB
        FCB     INCBASE-INCTAB,IBPT-INCTAB,$80+IOFS3-INCTAB,INCBASE-INCTAB
        FCB     INCBASE-INCTAB,INCBASE-INCTAB

INCBASE RTS                     ; ignored
IOFS1   LDD     OFSB            ; Ofs: the target starts at the branch
        STD     OFST
        LDA     #ST_OFS2
        BRA     SETST
IOFS2   LDA     #ST_OFS3
        BRA     SETST
IP1     LDA     #ST_P2
        BRA     SETST
IP2     LDD     PEND            ; P: save, unless the end is before the
        CMPD    PSTART          ; start
        BLO     SHOWERR
        JMP     SAVE
IOFS3   BSR     OFSCALC         ; write the offset, then Mem data there
        BNE     INCBASE         ; out of range: nothing to write
        LDX     OFSB
        LEAX    1,X
        STB     ,X
        STX     MEMADR
IMEMA   LDA     #ST_MEMD        ; Mem address: on to the data
        BRA     SETST
IMEMD   LDX     MEMADR
        LEAX    1,X
        CMPA    #KINC
        BEQ     IM1
        LEAX    -2,X
IM1     STX     MEMADR
        BRA     FRESHF
IREG    LDB     #9
        BRA     CYCLE
IBPT    LDB     #4
* CYCLE: IDX one up (inc, A) or down (dec), wrapping within 0..B-1.
CYCLE   STB     TMP
        LDB     IDX
        INCB
        CMPA    #KINC
        BEQ     CY1
        SUBB    #2
        BPL     CY1
        ADDB    TMP
CY1     CMPB    TMP
        BLO     CY2
        CLRB
CY2     STB     IDX
        BRA     FRESHF

* OFSCALC: B = target - (branch + 2); Z = 0 when that does not fit in a
* signed byte.
OFSCALC LDD     OFST
        SUBD    OFSB
        SUBD    #2
        STA     TMP
        SEX                     ; in range when A is B's sign
        CMPA    TMP
        RTS

SHOWERR LDA     #ST_ERR
        BRA     SETST

* MONIN: the monitor's DP, no step pending, every trap taken out.
MONIN   LDA     #MONDP
        TFR     A,DP
        CLR     RESUME
        JMP     UNTRAP

* NMI in the monitor, and the end of a cold start: the PIA set up
* (cassette out low), the sign-on.
NMIMON  LDS     #MONSTK
        BSR     MONIN
WARM    JSR     PIAINIT
SIGNON  LDA     #ST_SIGN
* SETST: enter state A, its field shown afresh; back to the main loop.
SETST   STA     STATE
        CLR     IDX
FRESHF  CLR     NDIG            ; the field is shown afresh

*********************************************************************
* Main loop: show the state, refresh the digits, wait for a key.
*********************************************************************
MAIN    LDS     #MONSTK         ; every function ends here
        JSR     RENDER
ML1     JSR     REFRESH
        JSR     GETKEY
        BCC     ML1
        BSR     KEYIN
        BRA     MAIN

*--------------------------------------------------------------------
* KEYIN: act on key code A.
*--------------------------------------------------------------------
KEYIN   STA     KEY
        INC     KCNT
        CMPA    #KINC
        BLO     KHEX
        CMPA    #KMEM
        BLO     KSTEP           ; inc, dec: the state's own handler
        SUBA    #KMEM
        ASLA
        LDX     #FUNTAB         ; a function key starts its function
        JMP     [A,X]

* inc/dec: the state's handler; those marked $80 take inc only.
KSTEP   LDB     STATE
        LDX     #INCTAB
        LDB     B,X
        BPL     KS1
        ANDB    #$7F
        CMPA    #KINC
        BNE     KH9
KS1     JMP     B,X

* A hex digit edits the field on display, if any.
KHEX    STA     DIGIT
        LDX     FLDP
        LDB     FLDW
        BEQ     KH9
        DECB
        BNE     KH1
        LDB     ,X              ; a byte (memory: as it reads back)
        BSR     NEWVAL
        STB     ,X
        RTS
KH1     LDD     ,X
        BSR     NEWVAL
        STD     ,X
        LDA     STATE           ; Mem: the 4th address digit goes on to
        BNE     KH9             ; the data
        LDA     NDIG
        CMPA    #4
        LBEQ    IMEMA
KH9     RTS

* NEWVAL: D = value shown -> D with DIGIT typed: the first digit
* replaces the value, later ones shift in from the right.
NEWVAL  TST     NDIG
        BNE     NV1
        CLRA
        CLRB
NV1     ASLB
        ROLA
        ASLB
        ROLA
        ASLB
        ROLA
        ASLB
        ROLA
        ORB     DIGIT
        INC     NDIG
        RTS

*--------------------------------------------------------------------
* Function keys
*--------------------------------------------------------------------
FMEM    CLRA                    ; ST_MEMA
        BRA     FSET
FREG    LDA     #ST_REG
FSET    BRA     SETST
FGO     LDA     #ST_GO          ; Go in Go runs the program
        CMPA    STATE
        BNE     FSET
        JMP     RUN
FBPT    LDA     #ST_BPT         ; Bpt in Bpt clears the slot shown
        CMPA    STATE
        BNE     FSET
        BSR     BPSLOT
        LDD     #$FFFF
        STD     ,X
        CLR     NDIG
        RTS
FOFS    LDD     MEMADR          ; the branch starts at the Mem address
        STD     OFSB
        LDA     #ST_OFS1
        BRA     FSET
FP      LDA     #ST_P2          ; P at the end address saves
        CMPA    STATE
        LBEQ    IP2
        DECA
        BRA     FSET

* BPSLOT: X -> breakpoint slot IDX.
BPSLOT  LDX     #BPADR
        LDB     IDX
        ASLB
        ABX
        RTS

* Function keys $12-$1B: Mem Reg Go Cnt X Bpt Ofs P L, blank
FUNTAB  FDB     FMEM,FREG,FGO,RUN,STEPX,FBPT,FOFS,FP,FLOAD
        FDB     KH9             ; the blank key: nothing
*********************************************************************
* Display routines
*********************************************************************
* RENDER: fill DISP for the current state. The display routine also
* names the field that hex digits edit (FLDW, FLDP).
RENDER  CLR     FLDW
        LDB     STATE
        SUBB    #NFLD
        BLO     RFLD
        SUBB    #ST_SIGN-NFLD
        BHS     RMSG
        ADDB    #ST_SIGN-NFLD
        ASLB
        LDX     #RENTAB
        JMP     [B,X]
RMSG    LDA     #6              ; a message
        MUL
        LDX     #MSGSIGN
        ABX
* PUT6: the six latches at X on the display.
PUT6    LDU     #DISP
        LDB     #6
P61     LDA     ,X+
        STA     ,U+
        DECB
        BNE     P61
        RTS
* SHOWMSG: the six latches at X on the display at once (the tape
* routines do not multiplex: the PIA holds them meanwhile).
SHOWMSG BSR     PUT6

* REFRESH: write the six latches to the display. The PIA keeps what is
* written for each digit, so the digit is selected first.
REFRESH LDX     #DISP
        LDB     #4
RF1     STB     PIAB            ; cassette bit 6 stays 0
        LDA     ,X+
        STA     PIAA
        INCB
        CMPB    #10
        BNE     RF1
        RTS

RFLD    ADDB    #NFLD           ; a field and two characters
        ASLB
        ASLB
        LDX     #FLDTAB
        ABX
        LDD     2,X
        STD     DISP+4
        LDX     ,X
* FIELDW: the word at X is the field, shown in the address digits.
FIELDW  STX     FLDP
        LDA     #2
        STA     FLDW
        LDD     ,X
* PUTW: D in the four address digits.
PUTW    LDX     #DISP
        BSR     PUTHEX          ; (B kept)
        TFR     B,A
        BRA     PUTHEX
* FIELDB: the byte at X is the field, shown in the data digits.
FIELDB  STX     FLDP
        LDA     #1
        STA     FLDW
        LDA     ,X
* PUTB: A in the two data digits.
PUTB    LDX     #DISP+4
* PUTHEX: A as two digits at X, X advanced.
PUTHEX  PSHS    A
        LSRA
        LSRA
        LSRA
        LSRA
        BSR     PUTNIB
        PULS    A
        ANDA    #$0F
PUTNIB  LDU     #SEGHEX
        LDA     A,U
        STA     ,X+
        RTS

RMEMD   LDD     MEMADR
        BSR     PUTW
        LDX     MEMADR
        BRA     FIELDB

RSTOP   LDD     RPC
        BSR     PUTW
        LDA     [RPC]
        BRA     PUTB

ROFS3   LDD     OFSB
        ADDD    #1
        BSR     PUTW
        JSR     OFSCALC
        BNE     RO1             ; out of range
        TFR     B,A
        BRA     PUTB
RO1     LDD     #CH_DASH*257
        STD     DISP+4
        RTS

* Reg: 16-bit registers as VVVV and a 2-letter name, 8-bit ones as a
* name padded with dashes and VV.
RREG    LDB     IDX
        LDA     #3
        MUL
        LDX     #REGTAB
        ABX
        LDB     ,X+             ; place in REGS
        LDU     #REGS
        LEAU    B,U
        CMPB    #4
        LDD     ,X              ; (keeps C)
        BHS     RR16
        STD     DISP+2
        LDD     #CH_DASH*257
        STD     DISP
        TFR     U,X
        BRA     FIELDB
RR16    STD     DISP+4
        TFR     U,X
        BRA     FIELDW

* Bpt: AAAA bn, or ---- bn for an empty slot ($FFFF), which is still
* the field: the first digit replaces it.
RBPT    LBSR    BPSLOT
        LBSR    FIELDW
        LDA     #CH_B
        LDX     #SEGHEX+1
        LDB     IDX
        LDB     B,X
        STD     DISP+4
        LDD     [FLDP]
        ADDD    #1
        BNE     RB9
        LDD     #CH_DASH*257
        STD     DISP
        STD     DISP+2
RB9     RTS

RENTAB  FDB     RMEMD,RREG,RSTOP,RBPT,ROFS3
* The field states: the field, and the two characters after it.
FLDTAB  FDB     MEMADR
        FCB     CH_DASH,CH_DASH
        FDB     RPC
        FCB     CH_P,CH_C
        FDB     OFSB
        FCB     CH_O,$F9
        FDB     OFST
        FCB     CH_O,$A4
        FDB     PSTART
        FCB     CH_P,$F9
        FDB     PEND
        FCB     CH_P,$A4

*********************************************************************
* Keypad
*********************************************************************
* GETKEY: C = 1 and A = key code when a key was pressed; C = 0 if none.
* A row read returns a pressed key as a 0 bit and clears the row, so
* each press is seen exactly once.
GETKEY  LDX     #KEYTAB
        CLRB
GK1     STB     PIAB            ; select row B
        LDA     PIAA
        COMA
        ANDA    #$7F
        BNE     GK3
        LEAX    7,X
        INCB
        CMPB    #4
        BNE     GK1
        RTS                     ; C = 0: 4 - 4 borrows nothing
GK2     LEAX    1,X
        ASLA
GK3     BITA    #$40            ; column 0 is bit 6
        BEQ     GK2
        LDA     ,X
        ORCC    #1
        RTS

* PIAINIT: port A all outputs (segments; keypad reads bypass the
* direction register), port B bits 0-6 outputs, bit 7 the cassette in.
PIAINIT CLRA
        CLRB
        STD     PIACRA          ; CRA, CRB: reach the direction registers
        LDD     #$FF7F
        STD     PIAA            ; DDRA, DDRB
        LDD     #$0404
        STD     PIACRA          ; data registers from now on
        CLR     PIAB            ; cassette out low
        RTS

KEYTAB  FCB     $00,$01,$02,$03,$04,$05,$10     ; row 0: 0-5 inc
        FCB     $1B,$06,$07,$08,$09,$0A,$11     ; row 1: blank 6-A dec
        FCB     $17,$0B,$0C,$0D,$0E,$0F,$12     ; row 2: Bpt B-F Mem
        FCB     $16,$19,$1A,$18,$15,$14,$13     ; row 3: X P L Ofs Cnt Go Reg
SEGHEX  FCB     $81,$F9,$A4,$E0,$D8,$C2,$82,$F1 ; 0-7
        FCB     $80,$C0,CH_A,CH_B,CH_C,CH_D,CH_E,$96    ; 8-F
MSGSIGN FCB     $82,$80,$81,$C0,CH_U,CH_P               ; 6809 uP
MSGERR  FCB     CH_E,CH_R,CH_R,CH_DASH,CH_DASH,CH_DASH  ; Err- --
MSGGOOD FCB     $82,$81,$81,CH_D,CH_DASH,CH_DASH        ; 600d --
MSGSAVE FCB     CH_S,CH_A,CH_U,CH_E,CH_DASH,CH_DASH     ; 5AuE --
MSGREAD FCB     CH_R,CH_E,CH_A,CH_D,CH_DASH,CH_DASH     ; rEAd --
* Registers in Reg order: place in REGS, name. Places 0-3 are bytes.
REGTAB  FCB     10,CH_P,CH_C            ; PC
        FCB     1,CH_DASH,CH_A          ; ---A
        FCB     2,CH_DASH,CH_B          ; ---b
        FCB     0,CH_C,CH_C             ; --CC
        FCB     3,CH_D,CH_P             ; --dP
        FCB     4,CH_DASH,CH_H          ; -H  (X: the display has no X)
        FCB     6,CH_DASH,CH_Y          ; -y
        FCB     8,CH_DASH,CH_U          ; -u
        FCB     12,CH_DASH,CH_S         ; -5  (S)

*********************************************************************
* Running a program
*********************************************************************
* RUN (Go, Cnt): insert the breakpoints and start at the saved PC. A
* breakpoint at the start address is first stepped over without it.
RUN     LBSR    ATBPT
        BCC     RUNGO
        INC     RESUME          ; (0 whenever the monitor waits for keys)
        BRA     STEP
RUNGO   BSR     MKFRAME
        BCC     RUNERR
        BSR     PUTBPS
        BRA     LAUNCH

* STEPX (X): execute one instruction, then stop.
STEPX   CLR     RESUME
STEP    BSR     MKFRAME
        BCC     RUNERR
        JSR     NEXTPC          ; X = where the next stop is trapped
        BCC     LAUNCH          ; no trap to set: not RAM
        BSR     PUTTRAP
* LAUNCH: RTI into the frame that MKFRAME built below the user's S.
LAUNCH  LDS     RS
        LEAS    -12,S
        RTI

RUNERR  CLR     RESUME
        JMP     SHOWERR

* MKFRAME: an empty trap table, marked live, and the register frame (E
* set) in the 12 bytes below the user's S. C = 0 (and no frame written)
* when they are not user RAM. The trap count is cleared before the
* marker is set, so a reset can always trust the pair.
MKFRAME CLR     NTRAP
        LDA     #TRAPMK
        STA     MAGIC
        LDX     RS
        LEAX    -12,X
        BSR     USERRAM
        BCC     MK9
        LDU     #REGS
        LDA     ,U+
        ORA     #$80            ; E: RTI pulls every register
        LDB     #12
MK1     STA     ,X+
        LDA     ,U+
        DECB
        BNE     MK1
MK9     RTS                     ; C from USERRAM

* USERRAM: C = 1 when X is user RAM: $0000-$1FFF (four images of the
* 2 KB) less the monitor's own $0780-$07FF in each. X kept.
USERRAM TFR     X,D
        CMPA    #$20
        BHS     UR9             ; C = 0
        ANDA    #$07
        CMPD    #$0780          ; C = 1 below
UR9     RTS

* TRAPENT: X -> trap entry B.
TRAPENT LDX     #TRAPS
        ABX
        ASLB
        ABX
        RTS

* PUTTRAP: a trap at X. The entry is recorded and counted before the
* SWI is written: a reset or NMI in between restores an unchanged byte.
PUTTRAP TFR     X,Y
        LDB     NTRAP
        BSR     TRAPENT
        STY     ,X
        LDA     ,Y
        STA     2,X
        INC     NTRAP
        LDA     #$3F            ; SWI
        STA     ,Y
        RTS

* PUTBPS: a trap at every breakpoint. An empty slot ($FFFF, in the
* ROM) takes a write that changes nothing.
PUTBPS  LDU     #BPADR
PB1     LDX     ,U++
        BSR     PUTTRAP
        CMPU    #BPEND
        BNE     PB1
        RTS

* UNTRAP: put the original bytes back, last trap first (two traps at
* one address then leave the true original). Each byte is restored
* before the count drops, so an interrupted UNTRAP can run again.
UNTRAP  LDA     MAGIC
        CMPA    #TRAPMK
        BNE     UT3
UT1     LDB     NTRAP
        BEQ     UT2
        DECB
        BSR     TRAPENT
        LDA     2,X
        STA     [,X]
        DEC     NTRAP
        BRA     UT1
UT2     CLR     MAGIC
UT3     RTS

* ATBPT: C = 1 when the saved PC is a breakpoint.
ATBPT   LDX     RPC
        LDU     #BPADR
        LDB     #4
AB1     CMPX    ,U++
        BEQ     SECRTS
        DECB
        BNE     AB1
CLCRTS  ANDCC   #$FE
        RTS
SECRTS  ORCC    #1
        RTS

* ISTRAP: C = 1 when X is the address of a trap in place.
ISTRAP  LDB     NTRAP
        LDU     #TRAPS
IT1     DECB
        BMI     CLCRTS
        CMPX    ,U
        BEQ     SECRTS
        LEAU    3,U
        BRA     IT1

*--------------------------------------------------------------------
* Coming back from a program. Every way in finds the user's registers
* stacked on the user's S (E set, twelve bytes); they are copied out
* before anything else is pushed, so the user's stack gets nothing more.
*--------------------------------------------------------------------
* SWI: one of our traps (the saved PC is the trap's address) or the
* program's own SWI (the saved PC is the address after it).
SWIENT  LDB     #1              ; see whether it is one of our traps
        BRA     STOPDP

* NMI: a program stops where it was; the monitor itself (PC in the
* ROM) abandons what it was doing and returns to the sign-on.
NMIENT  LDX     10,S
        CMPX    #$E000
        LBHS    NMIMON
* STOPENT: SWI2, SWI3 (through their RAM vectors), NMI.
STOPENT CLRB
STOPDP  LDA     #MONDP
        TFR     A,DP
        CLR     HIT
        LDX     #REGS
SV1     LDA     ,S+
        STA     ,X+
        CMPX    #RS
        BNE     SV1
        STS     RS
        LDS     #MONSTK
        TSTB
        BEQ     SV2
        LDX     RPC
        LEAX    -1,X
        BSR     ISTRAP
        BCC     SV2
        STX     RPC
        INC     HIT
SV2     BSR     UNTRAP
        LDA     RESUME          ; Go/Cnt stepping off a breakpoint runs
        CLR     RESUME          ; on, unless the step ended on one
        ANDA    HIT
        BEQ     SHOWSTP
        BSR     ATBPT
        LBCC    RUNGO
SHOWSTP LDA     #ST_STOP
        JMP     SETST

* Vectors through RAM
IRQENT  JMP     [VIRQ]
FIRQENT JMP     [VFIRQ]
SWI2ENT JMP     [VSWI2]
SWI3ENT JMP     [VSWI3]
RTIINS  RTI

*********************************************************************
* Single step: where the instruction at the saved PC goes next, found
* from the saved registers without executing it.
*********************************************************************
* OPLEN: B = operand bytes of opcode A on page PAGE (X kept).
OPLEN   LDU     #LENP1
        TST     PAGE
        BEQ     OL1
        LDB     #16             ; pages 2 and 3 go by row
        MUL
        LDU     #LENP2
OL1     BSR     GETB2
        CMPB    #3
        BNE     OL4
        LDA     ,X              ; indexed: the postbyte and its offset
        BSR     IDXEXT
        INCB
OL4     RTS

* GETB2: B = entry A of the table of 2-bit entries at U.
GETB2   TFR     A,B
        LSRB
        LSRB
        LDB     B,U
        ANDA    #3
OL2     DECA
        BMI     OL3
        LSRB
        LSRB
        BRA     OL2
OL3     ANDB    #3
        RTS

* IDXEXT: B = offset bytes after indexed postbyte A; Z = 1 for a 5-bit
* offset or an undefined form (none), Z = 0 for the others.
IDXEXT  TSTA
        BPL     IX9             ; 5-bit offset
        ANDA    #$1F
        LDU     #IXLEN
        BSR     GETB2
        CMPB    #3              ; an undefined form: none
        BNE     OL4
IX9     CLRB
        RTS
* Offset bytes of each indexed form (low five bits), 3: undefined.
IXLEN   FCB     $00,$C0,$39,$F9,$33,$C0,$39,$B9

* NEXTPC: X = the address to trap; C = 0 when no trap can be set there
* (not RAM). A call whose target is not RAM is stepped over.
NEXTPC  LDX     RPC
        CLR     PAGE
        LDA     ,X+
        CMPA    #$10
        BLO     NX1
        CMPA    #$11
        BHI     NX1
        SUBA    #$0F            ; 1: page 2, 2: page 3
        STA     PAGE
        LDA     ,X+             ; the second opcode byte
NX1     STX     OPND
        STA     OPC
        BSR     OPLEN
        ABX
        STX     PCNX
* SWI, SWI2 and SWI3 need nothing special: their stop handlers (or a
* user handler returning) come back, and the trap after them is
* simply not hit.
        LDA     OPC
        TFR     A,B
        ANDB    #$F0
        CMPB    #$20            ; branches, short and long
        BEQ     NXBR
        LDX     #NXTAB          ; (on pages 2 and 3 these codes are illegal:
*                               ; the processor restarts the monitor)
NT1     CMPA    ,X++
        BEQ     NT2
        CMPX    #NXTEND
        BNE     NT1
        BRA     NXSEQ
NT2     LDB     -1,X
        ABX
        JMP     ,X
* Page 1 control transfers other than the short branches: opcode and
* handler (from the end of the entry).
NXTAB   FCB     $8D,NXBSR-*-2
        FCB     $16,NXBR-*-2
        FCB     $17,NXBSR-*-2
        FCB     $0E,NXJMP-*-2
        FCB     $6E,NXJMP-*-2
        FCB     $7E,NXJMP-*-2
        FCB     $9D,NXJSR-*-2
        FCB     $AD,NXJSR-*-2
        FCB     $BD,NXJSR-*-2
        FCB     $39,NXRTS-*-2
        FCB     $3B,NXRTI-*-2
        FCB     $35,NXPULS-*-2
        FCB     $37,NXPULU-*-2
        FCB     $1F,NXTFR-*-2   ; TFR
        FCB     $1E,NXTFR-*-2   ; EXG
NXTEND  EQU     *

* TFR and EXG with PC. The source register (high digit) sets the size:
* a 16-bit source gives PC its whole value, an 8-bit one (A B CC DP)
* only PC's low byte. EXG PC,r gives PC r's 16-bit view: X Y U S D as
* they are, B as D. The other partners leave PC to bytes the monitor
* cannot see (A's high byte, CC's spare byte, the undefined codes) or,
* for DP, to CC:DP, never RAM since CC has E set: the trap goes after
* the instruction. TFR PC,r leaves PC alone.
NXTFR   LDB     [OPND]
        LDA     #16
        MUL                     ; A = source, B = destination * 16
        CMPB    #$50
        BNE     NXEXG           ; PC is not the destination
        CMPA    #5
        BHI     NX8
NXT16   LDU     #VIEW16         ; a 16-bit register's value
        LDB     A,U
        LDU     #REGS
        LDX     B,U
        BRA     NXTRY
NX8     SUBA    #8              ; an 8-bit source: A B CC DP as the
        CMPA    #3              ; frame below S holds them (CC with E)
        BHI     NXSEQ
        LDU     #FRAME8
        LDB     A,U
        LDX     RS
        LDB     B,X
        LDA     PCNX            ; PC's high byte stays
        BRA     NXTD
NXEXG   ASLA                    ; EXG PC,r: twice the source plus the
        ADDA    OPC             ; opcode is $28 for EXG ($1E) alone
        CMPA    #$28
        BNE     NXSEQ
        LDA     #16
        MUL                     ; A = r
        CMPA    #9              ; B's 16-bit view is D
        BNE     NXE1
        CLRA
NXE1    CMPA    #4
        BLS     NXT16
NXSEQ   LDX     PCNX            ; on to the next instruction
NXTRY   JMP     USERRAM
NXBR    BSR     RELTGT          ; a branch: a trap where it goes when
        TFR     D,X             ; taken, another after it
        BSR     NXTRY
        BCC     NXSEQ
        JSR     PUTTRAP
        BRA     NXSEQ
NXBSR   BSR     RELTGT          ; BSR and LBSR
        BRA     NXCALL
* RELTGT: D = the target of the relative branch at OPND (8 or 16-bit
* offset, by the instruction's length).
RELTGT  LDX     OPND
        LDD     ,X+
        CMPX    PCNX            ; one offset byte?
        BNE     RT3
        TFR     A,B
        SEX
RT3     ADDD    PCNX
        RTS

NXPULS  LDX     RS
        BRA     NXPUL
NXPULU  LDX     RU
NXPUL   LDA     [OPND]          ; register list
        BPL     NXSEQ           ; PC stays
        LDU     #PULW
NP1     LSRA
        BCC     NP2
        LDB     ,U
        ABX
NP2     LEAU    1,U
        CMPA    #1              ; only PC's bit left
        BNE     NP1
        LDX     ,X
        BRA     NXTRY
NXRTI   LDX     RS              ; PC after CC alone, or after all of them
        TST     ,X
        BPL     NXR1
        LEAX    9,X
NXR1    LDX     1,X
        BRA     NXTRY
NXRTS   LDX     [RS]
        BRA     NXTRY
NXJMP   BSR     EAOP
NXTD    TFR     D,X
        BRA     NXTRY
NXJSR   BSR     EAOP
NXCALL  TFR     D,X
        BSR     NXTRY
        BCC     NXSEQ           ; a call into the ROM runs at full speed
        RTS
* EAOP: D = the address a JMP or JSR goes to (rows 0/9 direct, 6/A
* indexed, 7/B extended).
EAOP    LDX     OPND
        LDA     OPC
        ASLA                    ; C = bit 5, N = bit 4
        ASLA
        ASLA
        BCC     EADIR
        BPL     EAIDX
        LDD     ,X
        RTS
EADIR   LDA     RDP
        LDB     ,X
        RTS

* EAIDX: D = the effective address of the indexed operand at X, from
* the saved registers; the side effects on the register happen when
* the instruction runs.
EAIDX   LDA     ,X+             ; postbyte; X -> its offset bytes
        STA     PBYTE
        LDB     #8              ; bits 6-5 to 1-0
        MUL
        ANDA    #3              ; X Y U S
        LDU     #VIEW16+1
        LDB     A,U
        LDU     #REGS
        LDD     B,U
        STD     EAR
        LDA     PBYTE
        LBSR    IDXEXT          ; B = offset bytes
        BEQ     EAFB            ; 5-bit offset or undefined form
        LDA     PBYTE
        ANDA    #$0F
        CMPA    #$0F            ; [n]: no register
        BNE     EB1
        CLR     EAR
        CLR     EAR+1
EB1     CMPA    #$0C            ; n,PCR: from the end of the instruction
        BLO     EB2
        CMPA    #$0D
        BHI     EB2
        LEAU    B,X
        STU     EAR
EB2     DECB
        BMI     EB3
        BNE     EB4
        LDB     ,X              ; 8-bit offset
        BRA     EB7
EB4     LDD     ,X              ; 16-bit offset
        BRA     EAADD
EB3     CMPA    #$0B            ; D,R
        BNE     EB5
        LDD     RA
        BRA     EAADD
EB5     LDU     #SMALLT         ; ,R+ ,R++ ,-R ,--R ,R
        LDB     A,U
        CMPA    #$05
        BLO     EB7
        LDU     #REGS+7         ; B,R (5) and A,R (6)
        NEGA
        LDB     A,U
EB7     SEX
EAADD   ADDD    EAR
        TFR     D,X
        LDB     PBYTE
        BITB    #$10
        TFR     X,D             ; (flags kept)
        BEQ     EA9
        LDD     ,X              ; indirect
EA9     RTS
* The undefined forms, and the 5-bit offsets, add the postbyte's low
* bits with bit 7 kept and bit 4 as the sign; never indirect.
EAFB    LDB     PBYTE
        ANDB    #$9F
        BITB    #$10
        BEQ     EAF1
        ORB     #$F0
EAF1    SEX
        ADDD    EAR
        RTS
SMALLT  FCB     0,0,-1,-2,0

PULW    FCB     1,1,1,1,2,2,2   ; CC A B DP X Y U/S: bytes below PC
VIEW16  FCB     1,4,6,8,12,14   ; D X Y U S PC in REGS (PC: the next one)
FRAME8  FCB     -11,-10,-12,-9  ; A B CC DP in the frame, from the user's S

* Two bits per opcode, low bits first: operand bytes, 3 for indexed.
LENP1   FCB     $55,$55,$55,$55,$00,$A0,$10,$51     ; $00-$1F
        FCB     $55,$55,$55,$55,$FF,$55,$00,$01     ; $20-$3F
        FCB     $00,$00,$00,$00,$00,$00,$00,$00     ; $40-$5F
        FCB     $FF,$FF,$FF,$FF,$AA,$AA,$AA,$AA     ; $60-$7F
        FCB     $95,$55,$55,$66,$55,$55,$55,$55     ; $80-$9F
        FCB     $FF,$FF,$FF,$FF,$AA,$AA,$AA,$AA     ; $A0-$BF
        FCB     $95,$55,$55,$66,$55,$55,$55,$55     ; $C0-$DF
        FCB     $FF,$FF,$FF,$FF,$AA,$AA,$AA,$AA     ; $E0-$FF
LENP2   FCB     $20,$00,$B6,$B6                     ; rows 0-F

*********************************************************************
* Cassette
*********************************************************************
* CRCBLK: CRC-16 (polynomial $1021, from $FFFF) of a block: header at X
* (start, end), then the data from start to end.
CRCBLK  LDD     #$FFFF
        STD     CRCH
        LEAY    4,X
        BSR     CRCRUN
        LDY     -2,X            ; end
        LEAY    1,Y
        LDX     -4,X            ; start
* CRCRUN: the CRC over X up to Y (not included); at least one byte.
CRCRUN  LDA     ,X+
        EORA    CRCH
        LDB     #8
        STB     TMP
        LDB     CRCL
CB1     ASLB
        ROLA
        BCC     CB2
        EORA    #$10
        EORB    #$21
CB2     DEC     TMP
        BNE     CB1
        STD     CRCH
        PSHS    Y
        CMPX    ,S++
        BNE     CRCRUN
        RTS

*--------------------------------------------------------------------
* Load
*--------------------------------------------------------------------
* RXBIT: C = the next bit. Waits for a high level and times it in
* passes of 13 cycles. Inside a block a broken pulse, or a low level
* of 15,000 cycles, fails the load; while KWAIT is set (before the
* start bit) a broken pulse restarts the leader search, and during a
* silence a key cancels the load.
RXBIT   LDY     #RXTIME
RXW     LDA     PIAB
        BMI     RXHI
        LEAY    -1,Y            ; (LEAY sets Z; LEAU would not)
        BNE     RXW
        TST     KWAIT
        BEQ     LDERR
        JSR     GETKEY
        BCC     RXBIT
        STA     KEY             ; the key is read: cancel
        INC     KCNT
        JMP     SIGNON
RXHI    CLRB
RXH1    INCB
        BEQ     RXBAD
        LDA     PIAB
        BMI     RXH1
        CMPB    #RXGLI
        BLO     RXBIT           ; a glitch: wait for the next high
        CMPB    #RXLONG
        BHS     RXBAD
        ADDB    #$100-RXONE     ; C = 1 from RXONE passes up: a 1
        RTS
RXBAD   TST     KWAIT
        BNE     LD0
LDERR   JMP     SHOWERR

FLOAD   LDX     #MSGREAD
        JSR     SHOWMSG
        LDA     #1
        STA     KWAIT           ; a key cancels until the start bit
LD0     LDS     #MONSTK
        CLR     ZCNT
LD1     BSR     RXBIT
        BCS     LD2
        INC     ZCNT
        BRA     LD1
LD2     LDA     ZCNT
        CMPA    #32             ; a start bit needs 32 zeros before it
        BLO     LD0
        CLR     KWAIT
        LDX     #LSTART         ; start and end
LD3     BSR     RXBYTE
        STA     ,X+
        CMPX    #LEND+2
        BNE     LD3
        LDX     LSTART
        LDD     LEND
        CMPD    LSTART
        BLO     LDERR
LD4     BSR     RXBYTE          ; the data, stored in user RAM only
        PSHS    A               ; (a byte dropped elsewhere fails the
        JSR     USERRAM         ; CRC check)
        PULS    A
        BCC     LD4A
        STA     ,X
LD4A    CMPX    LEND
        BEQ     LD5
        LEAX    1,X
        BRA     LD4
LD5     BSR     RXBYTE          ; the CRC
        STA     RXCRC
        BSR     RXBYTE
        STA     RXCRC+1
        LDX     #LSTART
        JSR     CRCBLK
        LDD     CRCH
        CMPD    RXCRC
        BNE     LDERR
        LDD     LSTART
        STD     RPC
        STD     MEMADR
LDGOOD  LDA     #ST_GOOD
        JMP     SETST

* RXBYTE: A = the next byte, least significant bit first. X kept.
RXBYTE  LDA     #8
        STA     BITS
RXB1    JSR     RXBIT
        ROR     SHIFT
        DEC     BITS
        BNE     RXB1
        LDA     SHIFT
        RTS

*--------------------------------------------------------------------
* Save: leader of 128 zeros, a 1, start and end, the data, the CRC,
* 8 zeros. The CRC is computed first: no pause inside the block.
*--------------------------------------------------------------------
SAVE    LDX     #MSGSAVE
        JSR     SHOWMSG
        LDX     #PSTART
        LBSR    CRCBLK
        LDX     #TXSEGS         ; (TZERO is never written: always 0)
        STX     SEGP
        BRA     TXSEG

* One pulse per bit, C = the bit. Timing counts cycles from each edge
* (the end of a STB to PIAB) to the next; the paths between two edges
* are balanced with the delay counts above.
TXBIT   LDD     #H0*256+L0
        BCC     TX1
        LDD     #H1*256+L1
TX1     STB     <LOWC
        LDB     #TAPEHI
        STB     PIAB            ; rising edge
TXH     DECA
        BNE     TXH
        LDB     #TAPELO
        STB     PIAB            ; falling edge
        DEC     <BITS
        BEQ     TXNB
        LSR     <SHIFT          ; the next bit of this byte
        LDA     <LOWC
        BRA     TXL
TXNB    CMPX    <SEGEND
        BEQ     TXSEG
        LDA     ,X+             ; the next byte of this segment
        STA     <SHIFT
        LDA     <NBITS
        STA     <BITS
        LDA     <LOWC
        SUBA    #KBYTE
        LSR     <SHIFT
TXL     DECA                    ; DECA leaves C, the next bit, alone
        BNE     TXL
        BRA     TXBIT
TXSEG   LDY     <SEGP           ; the next segment
        LDA     ,Y+
        BEQ     TXEND
        STA     <NBITS
        STA     <BITS
        LDX     ,Y++
        BEQ     TXDATA
        LDD     ,Y++
        BRA     TXS2
TXDATA  LEAY    2,Y             ; the data: PSTART to PEND
        LDX     <PSTART
        LDD     <PEND
        ADDD    #1
TXS2    STD     <SEGEND
        STY     <SEGP
        LDA     ,X+
        STA     <SHIFT
        LDA     <LOWC
        SUBA    #KSEG
        LSR     <SHIFT
        BRA     TXL
TXEND   EQU     LDGOOD

* Segments: bits per byte, first byte, end (excluded); a zero address
* stands for the data.
TXSEGS  FCB     128             ; leader: 128 zeros out of one zero byte
        FDB     ZEROB,ZEROB+1
        FCB     1               ; start bit
        FDB     ONEB,ONEB+1
        FCB     8               ; start and end addresses
        FDB     PSTART,PSTART+4
        FCB     8               ; data
        FDB     0,0
        FCB     8               ; CRC and the trailer byte
        FDB     CRCH,CRCH+3
ZEROB   FCB     0               ; (also ends the list)
ONEB    FCB     1

FREE    EQU     $E7F0-*         ; bytes left before the vectors

*********************************************************************
* Vectors
*********************************************************************
        ORG     $E7F0
        FDB     RESET           ; reserved
        FDB     SWI3ENT
        FDB     SWI2ENT
        FDB     FIRQENT
        FDB     IRQENT
        FDB     SWIENT
        FDB     NMIENT
        FDB     RESET
