* test program
PIA     EQU $A004
        ORG $E000
start:  LDS #$07E0
        LDA #$FF
        STA PIA
        LDX #table
loop    LDA ,X+
        BEQ done
        JSR sub
        BRA loop
done    SWI
sub     PSHS A,B,X
        LDD 2,X
        LEAX -20,Y
        LDA [5,S]
        STA <$10
        LDY >$10
        TFR A,B
        EXG X,Y
        LDA A,X
        LEAX table,PCR
        LBRA start
        PULS A,B,X,PC
table   FCB 1,2,3,"hi",0
        FDB start,$1234
        FCC /Hello/
        RMB 4
        FILL $AA,3
        ASL ,--S
        LDX [$1234]
        SWI2
        SWI3
        CMPS #1
        ORG $E7FE
        FDB start
        END start
