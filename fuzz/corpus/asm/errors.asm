        ORG $E000
a       LDA #300
a       NOP
        FOO 1
        LDA undefined
        BRA far
        TFR A,X
        LDA #1 junk
        PSHS S
        FCB 1,
        LDA [,X+]
        RMB 100000
        ORG $E080
far     RTS
