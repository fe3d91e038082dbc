* Affiche le mot de 0040-0041 et l'octet de 0042 en hexadécimal.
* Le PIA garde le dessin de chaque chiffre : on choisit le chiffre sur le
* port B (4 = le plus à gauche), puis on écrit ses segments sur le port A
* (un bit à 0 allume un segment).
PORTA   EQU     $A004
PORTB   EQU     $A005
        ORG     $0100
START   LDB     #4              ; le chiffre de gauche
        LDA     $40
        BSR     OCTET
        LDA     $41
        BSR     OCTET
        LDA     $42
        BSR     OCTET
FIN     BRA     FIN             ; l'affichage reste

* OCTET : A en deux chiffres, aux chiffres B et B+1 ; B avance de 2.
OCTET   PSHS    A
        LSRA
        LSRA
        LSRA
        LSRA
        BSR     CHIFFRE
        PULS    A
        ANDA    #$0F
* CHIFFRE : le chiffre hexadécimal A au chiffre B ; B avance de 1.
CHIFFRE LDX     #SEGMENTS
        LDA     A,X
        STB     PORTB
        STA     PORTA
        INCB
        RTS

SEGMENTS FCB    $81,$F9,$A4,$E0,$D8,$C2,$82,$F1 ; 0-7
        FCB     $80,$C0,$90,$8A,$87,$A8,$86,$96 ; 8-F
