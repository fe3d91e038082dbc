* MAXI : le plus grand octet (sans signe) d'une table.
* Entrée : X pointe sur la table, B en donne la longueur (1 à 255).
* Sortie : A = le plus grand octet ; X et B intacts.
        ORG     $0100
MAXI    PSHS    X,B
        CLRA
LOOP    CMPA    ,X+
        BHS     NEXT            ; A >= l'octet (sans signe) : A reste
        LDA     -1,X
NEXT    DECB
        BNE     LOOP
        PULS    B,X,PC
