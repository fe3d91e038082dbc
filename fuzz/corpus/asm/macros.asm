 INCLUDE "macros.asm"
 ORG $2000
store MACRO
 LDA #\1
 STA \2
 ENDM
wait MACRO
l\@ DECA
 BNE l\@
 ENDM
here store 5,$40
 wait
 twice store 1,$41
 IFDEF FUZZ
 FCB 1
 ELSE
 FCB 2
 ENDIF
 IF 2+3*4-14
 NOP
 ENDIF
1 NOP
 BRA 1B
 BRA 1F
1 NOP
a NOP
@l BRA @l
 INCLUDE "back.asm"
