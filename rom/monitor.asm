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
* 4 d, 5 f, 6 e); bit 7 is kept set.
*--------------------------------------------------------------------
CH_A    EQU     $90
CH_B    EQU     $8A             ; b
CH_C    EQU     $87
CH_D    EQU     $A8             ; d
CH_E    EQU     $86
CH_H    EQU     $91
CH_P    EQU     $97
CH_S    EQU     $C2             ; 5
CH_U    EQU     $89             ; u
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

BPUSE   EQU     REGS+16         ; bit n set: breakpoint slot n+1 in use
BPADR   EQU     BPUSE+1         ; four breakpoint addresses

* Trap table: the SWI bytes the monitor has put into user memory, each
* with the byte it replaced. Reset does not clear it: a cold start
* finds the marker and puts the bytes back first.
NTRAPS  EQU     5
TRAPS   EQU     BPADR+8         ; 5 x (address, original byte)
NTRAP   EQU     TRAPS+15        ; traps in place
MAGIC   EQU     NTRAP+1         ; TRAPMK while the table is live
TRAPMK  EQU     $5AA5

MEMADR  EQU     MAGIC+2         ; last Mem address
PSTART  EQU     MEMADR+2        ; P: start and end; these four bytes are
PEND    EQU     PSTART+2        ; also the header of a saved block
CRCH    EQU     PEND+2          ; CRC, then a zero byte: the block's end
CRCL    EQU     CRCH+1
TZERO   EQU     CRCH+2
STATE   EQU     TZERO+1         ; keypad state (ST_...)
FRESH   EQU     STATE+1         ; nonzero: the next digit replaces the field
NDIG    EQU     FRESH+1         ; digits typed since the field was shown
IDX     EQU     NDIG+1          ; register index or breakpoint slot
RESUME  EQU     IDX+1           ; Go/Cnt stepping off a breakpoint
HIT     EQU     RESUME+1        ; the stop came from one of our traps
DIGIT   EQU     HIT+1           ; hex digit typed
FLDW    EQU     DIGIT+1         ; field shown: 0 none, 1 byte, 2 word
FLDP    EQU     FLDW+1          ; where the field lives
TMP     EQU     FLDP+2          ; scratch, up to $07E7
PAGE    EQU     TMP+0           ; single step: 0, 1, 2 for pages 1-3
OPC     EQU     TMP+1           ;   opcode (second byte after a prefix)
OPND    EQU     TMP+2           ;   address of the first operand byte
PBYTE   EQU     TMP+4           ;   indexed postbyte
RXCRC   EQU     TMP+1           ; tape load: CRC read from the tape
BADST   EQU     TMP+3           ;   a byte could not be stored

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
* Keypad states
*--------------------------------------------------------------------
ST_SIGN EQU     0
ST_MEMA EQU     1
ST_MEMD EQU     2
ST_REG  EQU     3
ST_GO   EQU     4
ST_STOP EQU     5
ST_BPT  EQU     6
ST_OFS1 EQU     7
ST_OFS2 EQU     8
ST_OFS3 EQU     9
ST_P1   EQU     10
ST_P2   EQU     11
ST_ERR  EQU     12
ST_GOOD EQU     13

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
        LDA     #MONDP
        TFR     A,DP
        JSR     UNTRAP          ; a program stopped by Rst keeps no SWI
        JSR     PIAINIT
        LDX     #REGS           ; registers, breakpoints, state: all zero
RS1     CLR     ,X+
        CMPX    #VIRQ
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
SIGNON  CLRA                    ; ST_SIGN
* SETST: enter state A, its field shown afresh; back to the main loop.
SETST   STA     STATE
        CLR     IDX
        BSR     SETFRSH

*********************************************************************
* Main loop: show the state, refresh the digits, wait for a key.
*********************************************************************
MAIN    LDS     #MONSTK         ; every function ends here
        BSR     RENDER
ML1     JSR     REFRESH
        JSR     GETKEY
        BCC     ML1
        BSR     KEYIN
        BRA     MAIN

* SETFRSH: the field is shown afresh: the next digit replaces it.
SETFRSH LDA     #1
        STA     FRESH
        CLR     NDIG
IGNORE  RTS

* RENDER: fill DISP for the current state; the display routine also
* names the field that hex digits edit (FLDW, FLDP).
RENDER  CLR     FLDW
        LDB     STATE
        ASLB
        LDX     #RENTAB
        JMP     [B,X]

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
        CMPA    #KBLANK-KMEM
        BHS     IGNORE          ; the blank key does nothing
        ASLA
        LDX     #FUNTAB         ; a function key starts its function
        JMP     [A,X]
KSTEP   LDB     STATE
        ASLB
        LDX     #INCTAB
        JMP     [B,X]

* A hex digit edits the field on display, if any.
KHEX    STA     DIGIT
        LDX     FLDP
        LDB     FLDW
        BEQ     IGNORE
        DECB
        BNE     KH1
        LDB     ,X              ; a byte (memory: as it reads back)
        BSR     NEWVAL
        STB     ,X
        BRA     KH2
KH1     LDD     ,X
        BSR     NEWVAL
        STD     ,X
KH2     LDA     STATE
        CMPA    #ST_BPT
        BNE     KH3
        BSR     BPMASK          ; typing into a slot puts it in use
        ORA     BPUSE
        STA     BPUSE
        RTS
KH3     CMPA    #ST_MEMA        ; Mem: the 4th address digit goes on to
        BNE     IGNORE          ; the data
        LDA     NDIG
        CMPA    #4
        BNE     IGNORE
        BRA     INEXT1

* NEWVAL: D = value shown -> D with DIGIT typed: the first digit
* replaces the value, later ones shift in from the right.
NEWVAL  TST     FRESH
        BEQ     NV1
        CLR     FRESH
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

* BPMASK: A = the BPUSE bit of slot IDX. X kept.
BPMASK  LDA     #1
        LDB     IDX
BM1     DECB
        BMI     BM2
        ASLA
        BRA     BM1
BM2     RTS

*--------------------------------------------------------------------
* Function keys
*--------------------------------------------------------------------
FMEM    LDA     #ST_MEMA
        BRA     SETST
FREG    LDA     #ST_REG
        BRA     SETST
FGO     LDA     #ST_GO          ; Go in Go runs the program
        CMPA    STATE
        LBEQ    RUN
        BRA     SETST
FBPT    LDA     #ST_BPT         ; Bpt in Bpt clears the slot shown
        CMPA    STATE
        BNE     SETST
        BSR     BPMASK
        COMA
        ANDA    BPUSE
        STA     BPUSE
        BRA     SETFRSH
FOFS    LDD     MEMADR          ; the branch starts at the Mem address
        STD     OFSB
        LDA     #ST_OFS1
        BRA     SETST
FP      LDA     #ST_P2          ; P at the end address saves
        CMPA    STATE
        BEQ     PSAVE
        DECA
        BRA     SETST

*--------------------------------------------------------------------
* inc / dec in each state
*--------------------------------------------------------------------
* ONLYINC: back to KEYIN's caller unless the key was inc.
ONLYINC LDA     KEY
        CMPA    #KINC
        BEQ     OI1
        LEAS    2,S
OI1     RTS

* INEXT: inc goes on to the next state (Mem address to data, Ofs
* target to result, P start to end).
INEXT   BSR     ONLYINC
INEXT1  LDA     STATE
        INCA
        BRA     SETST

IOFS1   BSR     ONLYINC         ; the target starts at the branch
        LDD     OFSB
        STD     OFST
        BRA     INEXT1

IOFS3   BSR     ONLYINC         ; write the offset, then Mem data there
        BSR     OFSCALC
        BNE     OI1             ; out of range: nothing to write
        LDX     OFSB
        LEAX    1,X
        STB     ,X
        STX     MEMADR
        LDA     #ST_MEMD
        BRA     SETST

IP2     BSR     ONLYINC
PSAVE   LDD     PEND
        CMPD    PSTART
        LBLO    SHOWERR         ; end before start
        JMP     SAVE

IMEMD   LDX     MEMADR
        LEAX    1,X
        LDA     KEY
        CMPA    #KINC
        BEQ     IM1
        LEAX    -2,X
IM1     STX     MEMADR
        BRA     SETFRSH

IREG    LDA     #9
        BRA     CYCLE
IBPT    LDA     #4
* CYCLE: IDX one up (inc) or down (dec), wrapping within 0..A-1.
CYCLE   STA     TMP
        LDB     IDX
        LDA     KEY
        CMPA    #KINC
        BNE     CY2
        INCB
        CMPB    TMP
        BLO     CY3
        CLRB
        BRA     CY3
CY2     DECB
        BPL     CY3
        LDB     TMP
        DECB
CY3     STB     IDX
        JMP     SETFRSH

* OFSCALC: B = target - (branch + 2); Z = 0 when that does not fit in a
* signed byte.
OFSCALC LDD     OFST
        SUBD    OFSB
        SUBD    #2
        STA     TMP
        SEX                     ; in range when A is B's sign
        CMPA    TMP
        RTS

* Function keys $12-$1A: Mem Reg Go Cnt X Bpt Ofs P L
FUNTAB  FDB     FMEM,FREG,FGO,RUN,STEPX,FBPT,FOFS,FP,FLOAD
* inc/dec and display routine of each state
INCTAB  FDB     IGNORE,INEXT,IMEMD,IREG,IGNORE,IGNORE,IBPT
        FDB     IOFS1,INEXT,IOFS3,INEXT,IP2,IGNORE,IGNORE
RENTAB  FDB     RSIGN,RMEMA,RMEMD,RREG,RGO,RSTOP,RBPT
        FDB     ROFS1,ROFS2,ROFS3,RP1,RP2,RERR,RGOOD

*********************************************************************
* Display routines
*********************************************************************
RSIGN   LDX     #MSGSIGN
        BRA     PUT6
RERR    LDX     #MSGERR
        BRA     PUT6
RGOOD   LDX     #MSGGOOD
* PUT6, PUT4, PUT2: latches from X to all six digits, the four address
* digits or the two data digits.
PUT6    LDU     #DISP
        LDB     #6
        BRA     PUTN
PUT4    LDU     #DISP
        LDB     #4
        BRA     PUTN
PUT2    LDU     #DISP+4
        LDB     #2
PUTN    LDA     ,X+
        STA     ,U+
        DECB
        BNE     PUTN
        RTS

* FIELDW: the word at X is the field, shown in the address digits.
FIELDW  STX     FLDP
        LDA     #2
        STA     FLDW
        LDD     ,X
* PUTW: D in the four address digits.
PUTW    LDX     #DISP
        PSHS    B
        BSR     PUTHEX
        PULS    A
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

RMEMA   LDX     #MEMADR
        BSR     FIELDW
DASH2   LDX     #DASHES
        BRA     PUT2

RMEMD   LDD     MEMADR
        BSR     PUTW
        LDX     MEMADR
        BRA     FIELDB

RGO     LDX     #RPC
        BSR     FIELDW
        LDX     #REGTAB+1       ; "PC"
        BRA     PUT2

RSTOP   LDD     RPC
        BSR     PUTW
        LDA     [RPC]
        BRA     PUTB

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
        BHS     RR16
        LDD     ,X
        STD     DISP+2
        LDD     #CH_DASH*257
        STD     DISP
        TFR     U,X
        BRA     FIELDB
RR16    LDD     ,X
        STD     DISP+4
        TFR     U,X
        BRA     FIELDW

* Bpt: AAAA bn, or ---- bn for an empty slot (which is still the field:
* a digit puts it in use).
RBPT    LDB     IDX
        INCB
        LDA     #CH_B
        BSR     PUTLD
        LDX     #BPADR
        LDB     IDX
        ASLB
        ABX
        BSR     BPMASK
        BITA    BPUSE
        BNE     FIELDW
        STX     FLDP
        LDA     #2
        STA     FLDW
        LDX     #DASHES
        BRA     PUT4

ROFS1   LDX     #OFSB
        LDB     #1
        BRA     ROFS
ROFS2   LDX     #OFST
        LDB     #2
ROFS    LDA     #CH_O
* RFLD: the word at X as field, then letter A and digit B.
RFLD    PSHS    D
        BSR     FIELDW
        PULS    D
* PUTLD: letter latch A and hex digit B in the data digits.
PUTLD   STA     DISP+4
        LDX     #SEGHEX
        LDA     B,X
        STA     DISP+5
        RTS

ROFS3   LDD     OFSB
        ADDD    #1
        BSR     PUTW
        JSR     OFSCALC
        BNE     DASH2           ; out of range
        TFR     B,A
        BRA     PUTB

RP1     LDX     #PSTART
        LDB     #1
        BRA     RP
RP2     LDX     #PEND
        LDB     #2
RP      LDA     #CH_P
        BRA     RFLD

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

* SHOWMSG: the six latches at X on the display at once (the tape
* routines do not multiplex: the PIA holds them meanwhile).
SHOWMSG BSR     PUT6
        BRA     REFRESH

*********************************************************************
* Keypad
*********************************************************************
* GETKEY: C = 1 and A = key code when a key was pressed; C = 0 if none.
* A row read returns a pressed key as a 0 bit and clears the row, so
* each press is seen exactly once.
GETKEY  CLRB
GK1     STB     PIAB            ; select row B
        LDA     PIAA
        COMA
        ANDA    #$7F
        BNE     GK2
        INCB
        CMPB    #4
        BNE     GK1
        RTS                     ; C = 0: 4 - 4 borrows nothing
GK2     LDX     #KEYTAB
        PSHS    A
        LDA     #7
        MUL
        ABX                     ; the row's first key
        PULS    A
GK3     BITA    #$40            ; column 0 is bit 6
        BNE     GK4
        LEAX    1,X
        ASLA
        BRA     GK3
GK4     LDA     ,X
        ORCC    #1
        RTS

* PIAINIT: port A all outputs (segments; keypad reads bypass the
* direction register), port B bits 0-6 outputs, bit 7 the cassette in.
PIAINIT CLR     PIACRA
        CLR     PIACRB
        LDA     #$FF
        STA     PIAA
        LDA     #$7F
        STA     PIAB
        LDA     #$04
        STA     PIACRA
        STA     PIACRB
        CLR     PIAB            ; cassette out low
        RTS

KEYTAB  FCB     $00,$01,$02,$03,$04,$05,$10     ; row 0: 0-5 inc
        FCB     $1B,$06,$07,$08,$09,$0A,$11     ; row 1: blank 6-A dec
        FCB     $17,$0B,$0C,$0D,$0E,$0F,$12     ; row 2: Bpt B-F Mem
        FCB     $16,$19,$1A,$18,$15,$14,$13     ; row 3: X P L Ofs Cnt Go Reg
SEGHEX  FCB     $81,$F9,$A4,$E0,$D8,$C2,$82,$F1 ; 0-7
        FCB     $80,$C0,CH_A,CH_B,CH_C,CH_D,CH_E,$96    ; 8-F
MSGSIGN FCB     $82,$80,$81,$C0,CH_U,CH_P               ; 6809 uP
MSGSAVE FCB     CH_S,CH_A,CH_U,CH_E,CH_DASH,CH_DASH     ; 5AuE --
MSGGOOD FCB     $82,$81,$81,CH_D,CH_DASH,CH_DASH        ; 600d --
MSGREAD FCB     CH_R,CH_E,CH_A,CH_D,CH_DASH,CH_DASH     ; rEAd --
MSGERR  FCB     CH_E,CH_R,CH_R                          ; Err- --
DASHES  FCB     CH_DASH,CH_DASH,CH_DASH,CH_DASH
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
RUN     BSR     ATBPT
        BCC     RUNGO
        LDA     #1
        STA     RESUME
        BRA     STEP
RUNGO   BSR     MKFRAME
        BCS     RUNERR
        BSR     TRAPINI
        BSR     PUTBPS
        BRA     LAUNCH

* STEPX (X): execute one instruction, then stop.
STEPX   CLR     RESUME
STEP    BSR     MKFRAME
        BCS     RUNERR
        BSR     TRAPINI
        JSR     NEXTPC          ; X = where the next stop is trapped
        BCS     LAUNCH          ; no trap to set (SWI, or not RAM)
        BSR     PUTTRAP
* LAUNCH: RTI into the frame that MKFRAME built below the user's S.
LAUNCH  LDS     RS
        LEAS    -12,S
        RTI

RUNERR  CLR     RESUME
SHOWERR LDA     #ST_ERR
        JMP     SETST

* MKFRAME: write the register frame (E set) in the 12 bytes below the
* user's S and read it back. C = 1 when they are not user RAM: S too
* low, reaching into the monitor's own RAM, or not writable.
MKFRAME LDD     RS
        ANDA    #$07            ; the same in every image of the RAM
        CMPD    #12
        BLO     SECRTS
        CMPD    #$0780
        BHI     SECRTS
        LDX     RS
        LEAX    -12,X
        LDU     #REGS
        LDA     ,U+
        ORA     #$80            ; E: RTI pulls every register
        LDB     #12
MK1     STA     ,X
        CMPA    ,X+
        BNE     SECRTS
        LDA     ,U+
        DECB
        BNE     MK1
        RTS                     ; C = 0 from the last compare

*--------------------------------------------------------------------
* Traps: SWI bytes in user memory
*--------------------------------------------------------------------
* TRAPINI: an empty trap table, marked live. The count is cleared
* before the marker is set, so a reset can always trust the pair.
TRAPINI CLR     NTRAP
        LDD     #TRAPMK
        STD     MAGIC
        RTS

* TRAPENT: X -> trap entry B.
TRAPENT LDX     #TRAPS
        ABX
        ASLB
        ABX
        RTS

* PUTTRAP: a trap at X. The entry is recorded and counted before the
* SWI is written: a reset or NMI in between restores an unchanged byte.
PUTTRAP TFR     X,U
        LDB     NTRAP
        BSR     TRAPENT
        STU     ,X
        LDA     ,U
        STA     2,X
        INC     NTRAP
        LDA     #$3F            ; SWI
        STA     ,U
        RTS

* PUTBPS: a trap at every breakpoint in use.
PUTBPS  LDA     BPUSE
        LDX     #BPADR
PB1     LSRA
        BCC     PB2
        PSHS    A,X
        LDX     ,X
        BSR     PUTTRAP
        PULS    A,X
PB2     LEAX    2,X
        TSTA
        BNE     PB1
        RTS

* UNTRAP: put the original bytes back, last trap first (two traps at
* one address then leave the true original). Each byte is restored
* before the count drops, so an interrupted UNTRAP can run again.
UNTRAP  LDD     MAGIC
        CMPD    #TRAPMK
        BNE     UT3
UT1     LDB     NTRAP
        BEQ     UT2
        CMPB    #NTRAPS
        BHI     UT2             ; a count no insertion leaves: trust nothing
        DECB
        BSR     TRAPENT
        LDA     2,X
        STA     [,X]
        DEC     NTRAP
        BRA     UT1
UT2     CLR     NTRAP
        CLR     MAGIC
UT3     RTS

* ISTRAP: C = 1 when X is the address of a trap in place.
ISTRAP  LDB     NTRAP
        LDU     #TRAPS
IT1     DECB
        BMI     CLCRTS
        CMPX    ,U
        BEQ     SECRTS
        LEAU    3,U
        BRA     IT1

* ATBPT: C = 1 when the saved PC is a breakpoint in use.
ATBPT   LDX     RPC
        LDU     #BPADR
        LDA     BPUSE
        LDB     #4
AB1     LSRA
        BCC     AB2
        CMPX    ,U
        BEQ     SECRTS
AB2     LEAU    2,U
        DECB
        BNE     AB1
CLCRTS  ANDCC   #$FE
        RTS
SECRTS  ORCC    #1
        RTS

*--------------------------------------------------------------------
* Coming back from a program. Every way in finds the user's registers
* stacked on the user's S (E set, twelve bytes); they are copied out
* before anything else is pushed, so the user's stack gets nothing more.
*--------------------------------------------------------------------
* SWI: one of our traps (the saved PC is the trap's address) or the
* program's own SWI (the saved PC is the address after it).
SWIENT  LDA     #MONDP
        TFR     A,DP
        LDA     #1              ; see whether it is a trap
        BRA     STOPSV

* NMI: a program stops where it was; the monitor itself (PC in the
* ROM) abandons what it was doing and returns to the sign-on.
NMIENT  LDA     #MONDP
        TFR     A,DP
        LDX     10,S
        CMPX    #$E000
        BHS     NMIMON
* STOPENT: SWI2, SWI3 (through their RAM vectors), NMI.
STOPENT LDA     #MONDP
        TFR     A,DP
        CLRA
STOPSV  STA     HIT
        LDU     #REGS
        LDB     #12
SV1     LDA     ,S+
        STA     ,U+
        DECB
        BNE     SV1
        STS     RS
        LDS     #MONSTK
        TST     HIT
        BEQ     SV2
        CLR     HIT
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

NMIMON  LDS     #MONSTK
        CLR     RESUME
        JSR     PIAINIT         ; cassette out back to 0
        BSR     UNTRAP
        JMP     SIGNON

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
* NEXTPC: X = the address to trap; C = 1 when no trap is to be set
* (the program's own SWI comes back by itself; what is not RAM cannot
* take one). A call whose target is not RAM is stepped over.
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
        JSR     OPLEN
        ABX
        STX     PCNX
        LDA     OPC
        CMPA    #$3F            ; SWI, SWI2, SWI3
        BEQ     NXSWI
        TFR     A,B
        ANDB    #$F0
        CMPB    #$20            ; branches, short and long
        BEQ     NXBR
        TST     PAGE
        BNE     NXSEQ
        LDX     #NXTAB
NT1     CMPA    ,X++
        BEQ     NT2
        CMPX    #NXTEND
        BNE     NT1
NXSEQ   LDX     PCNX            ; on to the next instruction
NXTRY   JMP     CANTRAP
NT2     LDB     -1,X
        LDX     #NXBASE
        ABX
        JMP     ,X

* SWI2 and SWI3 go where their RAM vectors point: the stop handler in
* the ROM stops by itself, a handler in RAM takes the trap.
NXSWI   LDB     PAGE
        BEQ     SECRTS          ; SWI comes back by itself
        LDX     VSWI2
        DECB
        BEQ     NXTRY
        LDX     VSWI3
        BRA     NXTRY

NXBASE  EQU     *
NXBR    TFR     A,B             ; taken or not by the saved flags
        JSR     COND
        BCC     NXSEQ
NXLBRA  BSR     RELTGT
NXTD    TFR     D,X
        BRA     NXTRY
NXBSR   BSR     RELTGT          ; BSR and LBSR
        BRA     NXCALL
NXJSR   BSR     EAOP
NXCALL  TFR     D,X
        JSR     CANTRAP
        BCS     NXSEQ           ; a call into the ROM runs at full speed
        RTS
NXJMP   BSR     EAOP
        BRA     NXTD
NXRTS   LDX     [RS]
        BRA     NXTRY
NXRTI   LDX     RS              ; PC after CC alone, or after all of them
        LDA     ,X
        BMI     NXR1
        LDX     1,X
        BRA     NXTRY
NXR1    LDX     10,X
        BRA     NXTRY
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
* TFR and EXG into PC. Only the 16-bit registers are followed: what an
* 8-bit register gives PC is not known to the monitor.
NXTFR   LDA     [OPND]
        TFR     A,B
        ANDB    #$0F
        CMPB    #5
        BNE     NXSEQ
        BRA     NXXS
NXEXG   LDA     [OPND]
        TFR     A,B
        ANDB    #$0F
        CMPB    #5
        BEQ     NXXS            ; PC receives the source
        ANDA    #$F0
        CMPA    #$50
        BNE     NXSEQ
        TFR     B,A             ; PC, the source, receives the destination
        BRA     NX16
NXXS    LSRA
        LSRA
        LSRA
        LSRA
NX16    LDU     #VIEW16
        LDB     A,U
        BMI     NXSEQ
        LDU     #REGS
        LDX     B,U
        BRA     NXTRY

* RELTGT: D = the target of the relative branch at OPND (8 or 16-bit
* offset, by the instruction's length).
RELTGT  LDX     OPND
        LDD     PCNX
        SUBD    OPND
        DECB
        BNE     RT2
        LDB     ,X
        SEX
        BRA     RT3
RT2     LDD     ,X
RT3     ADDD    PCNX
        RTS

* EAOP: D = the address a JMP or JSR goes to (rows 0/9 direct, 6/A
* indexed, 7/B extended).
EAOP    LDA     OPC
        LSRA
        LSRA
        LSRA
        LSRA
        ANDA    #3
        LDX     OPND
        CMPA    #2
        BEQ     EAIDX
        BHI     EAEXT
        LDA     RDP
        LDB     ,X
        RTS
EAEXT   LDD     ,X
        RTS

* Page 1 control transfers other than the short branches: opcode and
* handler (from NXBASE).
NXTAB   FCB     $8D,NXBSR-NXBASE
        FCB     $16,NXLBRA-NXBASE
        FCB     $17,NXBSR-NXBASE
        FCB     $0E,NXJMP-NXBASE
        FCB     $6E,NXJMP-NXBASE
        FCB     $7E,NXJMP-NXBASE
        FCB     $9D,NXJSR-NXBASE
        FCB     $AD,NXJSR-NXBASE
        FCB     $BD,NXJSR-NXBASE
        FCB     $39,NXRTS-NXBASE
        FCB     $3B,NXRTI-NXBASE
        FCB     $35,NXPULS-NXBASE
        FCB     $37,NXPULU-NXBASE
        FCB     $1F,NXTFR-NXBASE
        FCB     $1E,NXEXG-NXBASE
NXTEND  EQU     *
PULW    FCB     1,1,1,1,2,2,2   ; CC A B DP X Y U/S: bytes below PC
* Place in REGS of what a 16-bit transfer reads from each register code
* (D X Y U S PC, and B, which gives D); $FF: not known.
VIEW16  FCB     1,4,6,8,12,14,$FF,$FF,$FF,1,$FF,$FF,$FF,$FF,$FF,$FF

* EAIDX: D = the effective address of the indexed operand at OPND, from
* the saved registers; the side effects on the register happen when
* the instruction runs.
EAIDX   LDX     OPND
        LDA     ,X+             ; postbyte; X -> its offset bytes
        STA     PBYTE
        LSRA
        LSRA
        LSRA
        LSRA
        LSRA
        ANDA    #3              ; X Y U S
        LDU     #RIDX
        LDB     A,U
        LDU     #REGS
        LDD     B,U
        STD     EAR
        LDA     PBYTE
        BPL     EAFB            ; 5-bit offset
        ANDA    #$1F
        LDU     #UNDEFL
EU1     CMPA    ,U+
        BEQ     EAFB            ; a form the processor does not define
        CMPU    #UNDEFL+9
        BNE     EU1
        ANDA    #$0F
        CMPA    #$0F            ; [n]: no register
        BNE     EB1
        CLR     EAR
        CLR     EAR+1
EB1     PSHS    A
        LDA     PBYTE
        BSR     IDXEXT          ; B = offset bytes
        PULS    A
        CMPA    #$0C            ; n,PCR: from the end of the instruction
        BLO     EB2
        CMPA    #$0D
        BHI     EB2
        LEAU    B,X
        STU     EAR
EB2     DECB
        BMI     EB3
        BNE     EB4
        LDB     ,X              ; 8-bit offset
        SEX
        BRA     EAADD
EB4     LDD     ,X              ; 16-bit offset
        BRA     EAADD
EB3     CMPA    #$0B            ; D,R
        BNE     EB5
        LDD     RA
        BRA     EAADD
EB5     LDU     #REGS
        CMPA    #$05            ; B,R
        BEQ     EB6
        LEAU    -1,U
        CMPA    #$06            ; A,R
        BEQ     EB6
        LDU     #SMALLT         ; ,R+ ,R++ ,-R ,--R ,R
EB6     LDB     A,U
        SEX
EAADD   ADDD    EAR
        LDB     PBYTE
        BITB    #$10
        BEQ     EA9
        TFR     D,X             ; indirect
        LDD     ,X
EA9     RTS
* The undefined forms, and the 5-bit offsets, add the postbyte's low
* bits with bit 7 kept and bit 4 as the sign.
EAFB    LDA     PBYTE
        ANDA    #$9F
        BITA    #$10
        BEQ     EAFB1
        ORA     #$F0
EAFB1   TFR     A,B
        SEX
        ADDD    EAR
        RTS
RIDX    FCB     4,6,8,12        ; X Y U S in REGS
UNDEFL  FCB     $07,$0A,$0E,$0F,$10,$12,$17,$1A,$1E
SMALLT  FCB     0,0,-1,-2,0

* OPLEN: B = operand bytes of opcode A on page PAGE (X kept).
OPLEN   LDU     #LENP1
        TST     PAGE
        BEQ     OL1
        LSRA                    ; pages 2 and 3 go by row
        LSRA
        LSRA
        LSRA
        LDU     #LENP2
OL1     TFR     A,B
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
        CMPB    #3
        BNE     OL4
        LDA     ,X              ; indexed: the postbyte and its offset
        BSR     IDXEXT
        INCB
OL4     RTS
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

* IDXEXT: B = offset bytes after indexed postbyte A.
IDXEXT  CLRB
        TSTA
        BPL     IE9             ; 5-bit offset
        ANDA    #$1F
        CMPA    #$1F            ; [n]
        BEQ     IE2
        ANDA    #$0F
        CMPA    #$08
        BEQ     IE1
        CMPA    #$0C
        BEQ     IE1
        CMPA    #$09
        BEQ     IE2
        CMPA    #$0D
        BNE     IE9
IE2     INCB
IE1     INCB
IE9     RTS

* COND: C = 1 when branch condition B (low four bits) holds for the
* saved flags. The processor decides: the saved CC is loaded and a
* branch of the same kind executed. Odd conditions are the complements
* of the even ones.
COND    PSHS    B
        ANDB    #$0E
        ASLB                    ; 4 bytes per pair
        LDX     #CONDTAB
        ABX
        LDA     RCC
        PSHS    CC
        TFR     A,CC
        JMP     ,X
CONDTAB BRA     CTRUE
        BRA     CFALSE
        BHI     CTRUE
        BRA     CFALSE
        BCC     CTRUE
        BRA     CFALSE
        BNE     CTRUE
        BRA     CFALSE
        BVC     CTRUE
        BRA     CFALSE
        BPL     CTRUE
        BRA     CFALSE
        BGE     CTRUE
        BRA     CFALSE
        BGT     CTRUE
        BRA     CFALSE
CTRUE   PULS    CC
        LDA     #1
        BRA     CEND
CFALSE  PULS    CC
        CLRA
CEND    EORA    ,S+
        LSRA
        RTS

* CANTRAP: C = 0 when a trap can go at X: user RAM that takes a write
* (the byte is written complemented, read back and put back). X kept.
CANTRAP TFR     X,D
        ANDA    #$07
        CMPD    #$0780          ; never in the monitor's own RAM
        LBHS    SECRTS
        LDA     ,X
        COMA
        STA     ,X
        LDB     ,X
        COMA
        STA     ,X
        COMB
        PSHS    A
        CMPB    ,S+
        LBNE    SECRTS
        RTS                     ; C = 0: equal

*********************************************************************
* Cassette
*********************************************************************
* CRCBLK: CRC-16 (polynomial $1021, from $FFFF) of a block: header at X
* (start, end), then the data from start to end.
CRCBLK  LDD     #$FFFF
        STD     CRCH
        LEAY    4,X
        PSHS    X
        BSR     CRCRUN
        PULS    U
        LDX     ,U              ; start
        LDY     2,U             ; end
        LEAY    1,Y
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
* Save: leader of 128 zeros, a 1, start and end, the data, the CRC,
* 8 zeros. The CRC is computed first: no pause inside the block.
*--------------------------------------------------------------------
SAVE    LDX     #MSGSAVE
        JSR     SHOWMSG
        LDX     #PSTART
        BSR     CRCBLK
        CLR     TZERO
        LDX     #TXSEGS
        STX     SEGP
        LDA     #KSEG+5
        STA     LOWC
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
TXEND   LDA     #ST_GOOD
        JMP     SETST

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

*--------------------------------------------------------------------
* Load
*--------------------------------------------------------------------
FLOAD   LDX     #MSGREAD
        JSR     SHOWMSG
        LDA     #1
        STA     KWAIT           ; a key cancels until the start bit
LD0     LDS     #MONSTK
        CLR     ZCNT
LD1     BSR     RXBIT
        BCS     LD2
        INC     ZCNT
        BNE     LD1
        DEC     ZCNT            ; count up to 255
        BRA     LD1
LD2     LDA     ZCNT
        CMPA    #32             ; a start bit needs 32 zeros before it
        BLO     LD0
        CLR     KWAIT
        CLR     BADST
        LDX     #LSTART         ; start and end
LD3     BSR     RXBYTE
        STA     ,X+
        CMPX    #LEND+2
        BNE     LD3
        LDX     LSTART
        LDD     LEND
        CMPD    LSTART
        BLO     LDERR
LD4     BSR     RXBYTE          ; the data
        BSR     STORE
        CMPX    LEND
        BEQ     LD5
        LEAX    1,X
        BRA     LD4
LD5     BSR     RXBYTE          ; the CRC
        STA     RXCRC
        BSR     RXBYTE
        STA     RXCRC+1
        TST     BADST
        BNE     LDERR
        LDX     #LSTART
        JSR     CRCBLK
        LDD     CRCH
        CMPD    RXCRC
        BNE     LDERR
        LDD     LSTART
        STD     RPC
        STD     MEMADR
        LDA     #ST_GOOD
        JMP     SETST
LDERR   JMP     SHOWERR

* STORE: byte A at X, in user RAM only; anywhere else it is not written
* and the load fails.
STORE   PSHS    A
        TFR     X,D
        CMPD    #$2000
        BHS     STO1
        ANDA    #$07
        CMPD    #$0780
        BHS     STO1
        PULS    A
        STA     ,X
        RTS
STO1    INC     BADST
        PULS    A,PC

* RXBYTE: A = the next byte, least significant bit first. X kept.
RXBYTE  LDA     #8
        STA     BITS
RXB1    BSR     RXBIT
        ROR     SHIFT
        DEC     BITS
        BNE     RXB1
        LDA     SHIFT
        RTS

* RXBIT: C = the next bit. Waits for a high level and times it in
* passes of 13 cycles. While KWAIT is set a key cancels the load and a
* broken pulse restarts the leader search; afterwards a broken pulse
* or a low level that lasts too long fails the load.
RXBIT   TST     KWAIT
        BNE     RXWK
        LDY     #RXTIME
RXW     LDA     PIAB
        BMI     RXHI
        LEAY    -1,Y
        BNE     RXW
        BRA     RXBAD
RXWK    LDA     PIAB
        BMI     RXHI
        JSR     GETKEY
        BCC     RXWK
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
        CMPB    #RXONE          ; C = 1 for a short pulse (a 0) ...
        COMB                    ; ... COMB sets C: undo it by the compare
        CMPB    #$FF-RXONE      ; C = 1 when B was RXONE or more: a 1
        RTS
RXBAD   TST     KWAIT
        BNE     LD0
        BRA     LDERR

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
