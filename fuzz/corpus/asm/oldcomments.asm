        NAM  old style
        OPT  PAG
        PAG
LEN     EQU  4 - 11 bytes of the name
EOT     EQU  4
        ORG  $0100
start   LDA  ,X+ ** next byte
        CMPA #', ? comma
        BNE  start
        FDB  start * first entry
        FCC  "WHAT?"
        FCB  EOT
        FCC  /ok/;glued comment
        IFNE LEN-4
        FCB  1
        ENDC
        IFLE LEN
        FCB  2
        ENDC
        END  start
