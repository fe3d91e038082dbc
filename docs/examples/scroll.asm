; A message scrolling across the six digits, drawn segment by segment:
; letters such as H, L and O are patterns the monitor never shows.
; Assemble with:  build/tools/tarrasm docs/examples/scroll.asm -o scroll.bin
; Load at $0100 and start with Go 0100 Go.

PIAA    EQU     $A004           ; port A: segments (or DDRA)
PIAB    EQU     $A005           ; port B: digit select (or DDRB)
CRA     EQU     $A006
CRB     EQU     $A007

; Segment bits of a digit latch; a segment lights while its bit is 0.
SA      EQU     $08             ; top
SB      EQU     $02             ; upper right
SC      EQU     $04             ; lower right
SD      EQU     $10             ; bottom
SE      EQU     $40             ; lower left
SF      EQU     $20             ; upper left
SG      EQU     $01             ; middle

FRAMES  EQU     1500            ; display refreshes per scroll step

        ORG     $0100
START   ORCC    #$50            ; no interrupts
        CLR     CRA             ; reach the direction registers
        CLR     CRB
        LDA     #$7F
        STA     PIAA            ; segments out
        LDA     #$0F
        STA     PIAB            ; digit select out
        LDA     #$04
        STA     CRA             ; back to the data registers
        STA     CRB
        CLR     OFFSET
STEP    LDY     #FRAMES
FRAME   LDX     #MSG
        LDB     OFFSET
        ABX                     ; X: the first character shown
        LDB     #4              ; digit selects 4 to 9
DIGIT   STB     PIAB
        LDA     ,X+
        STA     PIAA            ; the PIA latches it for that digit
        INCB
        CMPB    #10
        BNE     DIGIT
        LEAY    -1,Y
        BNE     FRAME
        LDA     OFFSET
        INCA
        CMPA    #MSGLEN
        BNE     KEEP
        CLRA
KEEP    STA     OFFSET
        BRA     STEP

OFFSET  RMB     1

; The latch bytes: all segments off ($7F) less the lit ones.
MSG     FCB     $7F-(SB+SC+SE+SF+SG)            ; H
        FCB     $7F-(SA+SD+SE+SF+SG)            ; E
        FCB     $7F-(SD+SE+SF)                  ; L
        FCB     $7F-(SD+SE+SF)                  ; L
        FCB     $7F-(SA+SB+SC+SD+SE+SF)         ; O
        FCB     $7F                             ; blank
        FCB     $7F-(SA+SC+SD+SE+SF+SG)         ; 6
        FCB     $7F-(SA+SB+SC+SD+SE+SF+SG)      ; 8
        FCB     $7F-(SA+SB+SC+SD+SE+SF)         ; 0
        FCB     $7F-(SA+SB+SC+SD+SF+SG)         ; 9
        FCB     $7F                             ; blank
        FCB     $7F-(SA+SD+SG)                  ; three bars
        FCB     $7F                             ; blank
MSGLEN  EQU     *-MSG
; The first six again, so a window of six never wraps.
        FCB     $7F-(SB+SC+SE+SF+SG)
        FCB     $7F-(SA+SD+SE+SF+SG)
        FCB     $7F-(SD+SE+SF)
        FCB     $7F-(SD+SE+SF)
        FCB     $7F-(SA+SB+SC+SD+SE+SF)
        FCB     $7F
        END
