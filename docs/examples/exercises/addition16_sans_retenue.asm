* Une solution fausse : la retenue n'est jamais écrite.
        ORG     $0100
START   LDD     ,X
        ADDD    2,X
        STD     4,X
        SWI
