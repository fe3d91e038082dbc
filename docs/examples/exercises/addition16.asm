* Addition de deux nombres de 16 bits.
* Entrée : X pointe sur deux nombres de 16 bits (X et X+2).
* Sortie : la somme en X+4, la retenue (00 ou 01) en X+6, la somme dans D.
        ORG     $0100
START   CLR     6,X             ; avant l'addition : CLR efface aussi C
        LDD     ,X
        ADDD    2,X
        STD     4,X
        ROL     6,X             ; la retenue entre dans l'octet mis à 0
        SWI
