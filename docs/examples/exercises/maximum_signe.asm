* Une solution fausse : la comparaison est signée (BGE), 80 passe pour -128.
        ORG     $0100
MAXI    PSHS    X,B
        CLRA
LOOP    CMPA    ,X+
        BGE     NEXT
        LDA     -1,X
NEXT    DECB
        BNE     LOOP
        PULS    B,X,PC
