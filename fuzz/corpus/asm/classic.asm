 NAM classic
 TTL forms of the old assemblers
 OPT l,s
PROMPT EQU '>  prompt character
 ORG $1000
START LDAA #'A  open quote
 CMPA #'  a blank
 CPX #$1234
 CLC
 TAB
 ABA
 INX
 LDA 0,X+
 STA <$DF9D
 FDB START-*
 FCB -128, 203,  19
 FCS /HELLO/
 ALIGN 16,$FF
 SPC 2
 PAGE
 LLEN 80
 END START
