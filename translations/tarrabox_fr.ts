<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>BreakpointPanel</name>
    <message>
        <source>Points d&apos;arrêt</source>
        <translation>Points d&apos;arrêt</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Passages</source>
        <translation>Passages</translation>
    </message>
    <message>
        <source>adresse ou symbole</source>
        <translation>adresse ou symbole</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Adresse inconnue : %1</source>
        <translation>Adresse inconnue : %1</translation>
    </message>
    <message>
        <source>point d&apos;arrêt %1 déplacé de %2 à %3</source>
        <translation>point d&apos;arrêt %1 déplacé de %2 à %3</translation>
    </message>
    <message>
        <source>étiquette %1 disparue : point d&apos;arrêt laissé en %2</source>
        <translation>étiquette %1 disparue : point d&apos;arrêt laissé en %2</translation>
    </message>
    <message>
        <source>Symboles relus : </source>
        <translation>Symboles relus : </translation>
    </message>
    <message>
        <source> ; </source>
        <translation> ; </translation>
    </message>
    <message>
        <source>(%1 disparue)</source>
        <translation>(%1 disparue)</translation>
    </message>
</context>
<context>
    <name>Debug</name>
    <message>
        <source>Debug</source>
        <translation>Débogueur</translation>
    </message>
    <message>
        <source>PC Trap=</source>
        <translation>Piège PC=</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>StepByStep</source>
        <translation>Pas à pas</translation>
    </message>
    <message>
        <source>Skip S/P</source>
        <translation>Sauter S/P</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Départ</translation>
    </message>
    <message>
        <source>Reg A</source>
        <translation>Reg A</translation>
    </message>
    <message>
        <source>Reg B</source>
        <translation>Reg B</translation>
    </message>
    <message>
        <source>Reg CC</source>
        <translation>Reg CC</translation>
    </message>
    <message>
        <source>Reg DP</source>
        <translation>Reg DP</translation>
    </message>
    <message>
        <source>Reg X</source>
        <translation>Reg X</translation>
    </message>
    <message>
        <source>Reg Y</source>
        <translation>Reg Y</translation>
    </message>
    <message>
        <source>Reg S</source>
        <translation>Reg S</translation>
    </message>
    <message>
        <source>Reg U</source>
        <translation>Reg U</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>Display Dessas</source>
        <translation>Afficher désass.</translation>
    </message>
    <message>
        <source>Display Registers</source>
        <translation>Afficher registres</translation>
    </message>
    <message>
        <source>Display S Stack</source>
        <translation>Afficher pile S</translation>
    </message>
    <message>
        <source>Display U Stack</source>
        <translation>Afficher pile U</translation>
    </message>
    <message>
        <source>Stack S</source>
        <translation>Pile S</translation>
    </message>
    <message>
        <source>Stack U</source>
        <translation>Pile U</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Pile</translation>
    </message>
    <message>
        <source>Stack +1</source>
        <translation>Stack +1</translation>
    </message>
    <message>
        <source>Stack +2</source>
        <translation>Stack +2</translation>
    </message>
    <message>
        <source>Stack +3</source>
        <translation>Stack +3</translation>
    </message>
    <message>
        <source>Stack +4</source>
        <translation>Stack +4</translation>
    </message>
    <message>
        <source>Stack +5</source>
        <translation>Stack +5</translation>
    </message>
    <message>
        <source>Stack +6</source>
        <translation>Stack +6</translation>
    </message>
    <message>
        <source>Stack +7</source>
        <translation>Stack +7</translation>
    </message>
    <message>
        <source>Stack +8</source>
        <translation>Stack +8</translation>
    </message>
    <message>
        <source>Stack +9</source>
        <translation>Stack +9</translation>
    </message>
    <message>
        <source>Trace Window</source>
        <translation>Fenêtre de trace</translation>
    </message>
    <message>
        <source>Trace On/Off</source>
        <translation>Trace oui/non</translation>
    </message>
    <message>
        <source>Display Trace</source>
        <translation>Afficher trace</translation>
    </message>
    <message>
        <source>Clear Trace</source>
        <translation>Effacer trace</translation>
    </message>
    <message>
        <source>Dump Window</source>
        <translation>Fenêtre mémoire</translation>
    </message>
    <message>
        <source>Edit Memory</source>
        <translation>Modifier mémoire</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Display Mem</source>
        <translation>Afficher mém.</translation>
    </message>
    <message>
        <source>Trace Window - Press update</source>
        <translation>Fenêtre de trace - appuyez sur mise à jour</translation>
    </message>
    <message>
        <source>Commandes</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>Panneaux</source>
        <translation>Panneaux</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>E&amp;xécution</source>
        <translation>E&amp;xécution</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Lancer</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Arrêter</translation>
    </message>
    <message>
        <source>&amp;Pas à pas</source>
        <translation>&amp;Pas à pas</translation>
    </message>
    <message>
        <source>Pas à pas &amp;principal (sans entrer dans les appels)</source>
        <translation>Pas à pas &amp;principal (sans entrer dans les appels)</translation>
    </message>
    <message>
        <source>&amp;Sortir du sous-programme (Step Out)</source>
        <translation>&amp;Sortir du sous-programme</translation>
    </message>
    <message>
        <source>Point d&apos;&amp;arrêt ici</source>
        <translation>Point d&apos;&amp;arrêt ici</translation>
    </message>
    <message>
        <source>&amp;Affichage</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Panneaux</source>
        <translation>&amp;Panneaux</translation>
    </message>
    <message>
        <source>Run (F5)</source>
        <translation>Lancer (F5)</translation>
    </message>
    <message>
        <source>Stop (Maj+F5)</source>
        <translation>Arrêter (Maj+F5)</translation>
    </message>
    <message>
        <source>StepByStep : Start ou F11 exécute une instruction</source>
        <translation>Pas à pas : Départ ou F11 exécute une instruction</translation>
    </message>
    <message>
        <source>Skip S/P : F10 exécute un appel entier</source>
        <translation>Sauter S/P : F10 exécute un appel entier</translation>
    </message>
    <message>
        <source>Une instruction (F11)</source>
        <translation>Une instruction (F11)</translation>
    </message>
    <message>
        <source>Pas a&amp;rrière</source>
        <translation>Pas a&amp;rrière</translation>
    </message>
    <message>
        <source>Retour arrière &amp;jusqu&apos;au point d&apos;arrêt</source>
        <translation>Retour arrière &amp;jusqu&apos;au point d&apos;arrêt</translation>
    </message>
    <message>
        <source>Revenir au &amp;présent</source>
        <translation>Revenir au &amp;présent</translation>
    </message>
</context>
<context>
    <name>DebugPanels</name>
    <message>
        <source>Panneaux</source>
        <translation>Panneaux</translation>
    </message>
    <message>
        <source>Pas à pas principal : exécution jusqu&apos;à %1</source>
        <translation>Pas à pas principal : exécution jusqu&apos;à %1</translation>
    </message>
    <message>
        <source>Arrêté à %1</source>
        <translation>Arrêté à %1</translation>
    </message>
    <message>
        <source>En cours</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>PC=%1, instruction n° %2 de l&apos;historique</source>
        <translation>PC=%1, instruction n° %2 de l&apos;historique</translation>
    </message>
    <message>
        <source>Début de l&apos;historique : rien n&apos;est enregistré avant ce point</source>
        <translation>Début de l&apos;historique : rien n&apos;est enregistré avant ce point</translation>
    </message>
    <message>
        <source>Pas arrière : %1</source>
        <translation>Pas arrière : %1</translation>
    </message>
    <message>
        <source>Retour arrière au point d&apos;arrêt %1 : %2</source>
        <translation>Retour arrière au point d&apos;arrêt %1 : %2</translation>
    </message>
    <message>
        <source>Retour arrière à la surveillance mémoire : %1</source>
        <translation>Retour arrière à la surveillance mémoire : %1</translation>
    </message>
    <message>
        <source>Retour arrière : aucun arrêt avant, début de l&apos;historique (%1)</source>
        <translation>Retour arrière : aucun arrêt avant, début de l&apos;historique (%1)</translation>
    </message>
    <message>
        <source>Dernière écriture en %1 : aucune dans l&apos;historique</source>
        <translation>Dernière écriture en %1 : aucune dans l&apos;historique</translation>
    </message>
    <message>
        <source>Dernière écriture en %1 : l&apos;instruction à exécuter, %2</source>
        <translation>Dernière écriture en %1 : l&apos;instruction à exécuter, %2</translation>
    </message>
    <message>
        <source>Historique : %1</source>
        <translation>Historique : %1</translation>
    </message>
    <message>
        <source>Présent : %1</source>
        <translation>Présent : %1</translation>
    </message>
</context>
<context>
    <name>ExerciseResults</name>
    <message>
        <source>Vérifier un exercice : %1</source>
        <translation>Vérifier un exercice : %1</translation>
    </message>
    <message>
        <source>%1
Programme vérifié : %2
Cas réussis : %3 sur %4 ; points : %5 sur %6</source>
        <translation>%1
Programme vérifié : %2
Cas réussis : %3 sur %4 ; points : %5 sur %6</translation>
    </message>
    <message>
        <source>Cas</source>
        <translation>Cas</translation>
    </message>
    <message>
        <source>Résultat</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Raison</source>
        <translation>Raison</translation>
    </message>
    <message>
        <source>réussi</source>
        <translation>réussi</translation>
    </message>
    <message>
        <source>échoué</source>
        <translation>échoué</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Ouvrir dans le débogueur</source>
        <translation>Ouvrir dans le débogueur</translation>
    </message>
    <message>
        <source>La machine préparée comme ce cas, arrêtée à son départ</source>
        <translation>La machine préparée comme ce cas, arrêtée à son départ</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Fichiers (*.bin)</source>
        <translation>Fichiers (*.bin)</translation>
    </message>
    <message>
        <source>fichier vide : rien n&apos;a été chargé</source>
        <translation>fichier vide : rien n&apos;a été chargé</translation>
    </message>
    <message>
        <source>%1 octet chargé en %2</source>
        <translation>%1 octet chargé en %2</translation>
    </message>
    <message>
        <source>%1 octets chargés en %2</source>
        <translation>%1 octets chargés en %2</translation>
    </message>
    <message>
        <source> ; %1 octet au-delà de la RAM ignoré</source>
        <translation> ; %1 octet au-delà de la RAM ignoré</translation>
    </message>
    <message>
        <source> ; %1 octets au-delà de la RAM ignorés</source>
        <translation> ; %1 octets au-delà de la RAM ignorés</translation>
    </message>
    <message>
        <source>%1 octet de %2 sauvegardé dans %3</source>
        <translation>%1 octet de %2 sauvegardé dans %3</translation>
    </message>
    <message>
        <source>%1 octets de %2 sauvegardés dans %3</source>
        <translation>%1 octets de %2 sauvegardés dans %3</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Chargement en mémoire</source>
        <translation>Chargement en mémoire</translation>
    </message>
    <message>
        <source>Chargement fichier Binaire</source>
        <translation>Chargement fichier Binaire</translation>
    </message>
    <message>
        <source>Adresse de chargement (hexadécimal) ?</source>
        <translation>Adresse de chargement (hexadécimal) ?</translation>
    </message>
    <message>
        <source>Erreur de chargement !</source>
        <translation>Erreur de chargement !</translation>
    </message>
    <message>
        <source>Téléchargement effectué !</source>
        <translation>Téléchargement effectué !</translation>
    </message>
    <message>
        <source>Sauver zone mémoire</source>
        <translation>Sauver zone mémoire</translation>
    </message>
    <message>
        <source>Sauver zone mémoire en Fichier BIN</source>
        <translation>Sauver zone mémoire en Fichier BIN</translation>
    </message>
    <message>
        <source>Adresse de départ (hexadécimal) ?</source>
        <translation>Adresse de départ (hexadécimal) ?</translation>
    </message>
    <message>
        <source>Adresse de fin (hexadécimal) ?</source>
        <translation>Adresse de fin (hexadécimal) ?</translation>
    </message>
    <message>
        <source>Erreur d&apos;écriture !</source>
        <translation>Erreur d&apos;écriture !</translation>
    </message>
    <message>
        <source>Sauvegarde effectuée !</source>
        <translation>Sauvegarde effectuée !</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Ouvrir </source>
        <translation>Ouvrir </translation>
    </message>
    <message>
        <source>Sauvegarder</source>
        <translation>Sauvegarder</translation>
    </message>
    <message>
        <source>Ouverture Fichier ROM </source>
        <translation>Ouverture Fichier ROM </translation>
    </message>
    <message>
        <source>Fichiers (*.BIN *.ROM);;(*.*)</source>
        <translation>Fichiers (*.BIN *.ROM);;(*.*)</translation>
    </message>
    <message>
        <source>Charger ROM</source>
        <translation>Charger ROM</translation>
    </message>
    <message>
        <source>Ce fichier ne contient que %1 octet (%2 attendus) : les vecteurs manquent. Charger quand même ?</source>
        <translation>Ce fichier ne contient que %1 octet (%2 attendus) : les vecteurs manquent. Charger quand même ?</translation>
    </message>
    <message>
        <source>Ce fichier ne contient que %1 octets (%2 attendus) : les vecteurs manquent. Charger quand même ?</source>
        <translation>Ce fichier ne contient que %1 octets (%2 attendus) : les vecteurs manquent. Charger quand même ?</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>Erreur critique</translation>
    </message>
    <message>
        <source>Error loading ROM !</source>
        <translation>Erreur de chargement de la ROM !</translation>
    </message>
</context>
<context>
    <name>HistoryBar</name>
    <message>
        <source>Retour arrière jusqu&apos;au point d&apos;arrêt (Maj+F8)</source>
        <translation>Retour arrière jusqu&apos;au point d&apos;arrêt (Maj+F8)</translation>
    </message>
    <message>
        <source>◀</source>
        <translation>◀</translation>
    </message>
    <message>
        <source>Pas arrière (Maj+F7)</source>
        <translation>Pas arrière (Maj+F7)</translation>
    </message>
    <message>
        <source>▶|</source>
        <translation>▶|</translation>
    </message>
    <message>
        <source>Revenir au présent</source>
        <translation>Revenir au présent</translation>
    </message>
    <message>
        <source>Historique : glisser ou cliquer pour aller à une instruction enregistrée</source>
        <translation>Historique : glisser ou cliquer pour aller à une instruction enregistrée</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>pas d&apos;historique</source>
        <translation>pas d&apos;historique</translation>
    </message>
    <message>
        <source>%1 / %2 instr. · %3 cycles</source>
        <translation>%1 / %2 instr. · %3 cycles</translation>
    </message>
    <message>
        <source> · en arrière de %1 instr.</source>
        <translation> · en arrière de %1 instr.</translation>
    </message>
</context>
<context>
    <name>ListingPanel</name>
    <message>
        <source>Désassemblage</source>
        <translation>Désassemblage</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Listing</translation>
    </message>
    <message>
        <source>Exécuter jusqu&apos;ici</source>
        <translation>Exécuter jusqu&apos;ici</translation>
    </message>
    <message>
        <source>adresse ou symbole</source>
        <translation>adresse ou symbole</translation>
    </message>
    <message>
        <source>Adresse inconnue : %1</source>
        <translation>Adresse inconnue : %1</translation>
    </message>
    <message>
        <source>Step Out (Maj+F11)</source>
        <translation>Sortir (Maj+F11)</translation>
    </message>
    <message>
        <source>Exécution jusqu&apos;à %1</source>
        <translation>Exécution jusqu&apos;à %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>TarraBox 6809</source>
        <translation>TarraBox 6809</translation>
    </message>
    <message>
        <source>TARRABOX 09</source>
        <translation>TARRABOX 09</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>Ofs</source>
        <translation>Ofs</translation>
    </message>
    <message>
        <source>Cnt</source>
        <translation>Cnt</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>Reg</source>
        <translation>Reg</translation>
    </message>
    <message>
        <source>Bpt</source>
        <translation>Bpt</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Mem</source>
        <translation>Mem</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>dec</source>
        <translation>dec</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>inc</source>
        <translation>inc</translation>
    </message>
    <message>
        <source>NMI</source>
        <translation>NMI</translation>
    </message>
    <message>
        <source>Rst</source>
        <translation>Rst</translation>
    </message>
    <message>
        <source>LoopTime</source>
        <translation>LoopTime</translation>
    </message>
    <message>
        <source>RomName</source>
        <translation>RomName</translation>
    </message>
    <message>
        <source>DISBUFF</source>
        <translation>DISBUFF</translation>
    </message>
    <message>
        <source>  CC              A                 B              DP              X              Y       </source>
        <translation>  CC              A                 B              DP              X              Y       </translation>
    </message>
    <message>
        <source> U            PC</source>
        <translation> U            PC</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edition</source>
        <translation>&amp;Edition</translation>
    </message>
    <message>
        <source>&amp;Outils</source>
        <translation>&amp;Outils</translation>
    </message>
    <message>
        <source>&amp;Informations</source>
        <translation>&amp;Informations</translation>
    </message>
    <message>
        <source>&amp;Marquage Reg</source>
        <translation>&amp;Marquage Reg</translation>
    </message>
    <message>
        <source>&amp;Nouveau</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Ouvrir</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Sauvegarder</source>
        <translation>&amp;Sauvegarder</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Charger fichier binaire</source>
        <translation>&amp;Charger fichier binaire</translation>
    </message>
    <message>
        <source>&amp;Sauver fivhier binaire</source>
        <translation>&amp;Sauver fivhier binaire</translation>
    </message>
    <message>
        <source>Charger &amp;ROM</source>
        <translation>Charger &amp;ROM</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>&amp;Lancer Tape</source>
        <translation>&amp;Lancer Tape</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Debug</source>
        <translation>&amp;Debug</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>A &amp;propos</source>
        <translation>A &amp;propos</translation>
    </message>
    <message>
        <source>O&amp;n</source>
        <translation>O&amp;n</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>O&amp;ff</translation>
    </message>
    <message>
        <source>Arrê&amp;ter Tape</source>
        <translation>Arrê&amp;ter Tape</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>Erreur critique</translation>
    </message>
    <message>
        <source>Error loading ROM !</source>
        <translation>Erreur de chargement de la ROM !</translation>
    </message>
    <message>
        <source>ROM Loaded</source>
        <translation>ROM chargée</translation>
    </message>
    <message>
        <source>Processor Freq = %1 KHz </source>
        <translation>Fréquence processeur = %1 kHz </translation>
    </message>
    <message>
        <source>Buffer : $%1 $%2 $%3 $%4   $%5 $%6 Key : $%7 / $%8</source>
        <translation>Tampon : $%1 $%2 $%3 $%4   $%5 $%6 Touche : $%7 / $%8</translation>
    </message>
    <message>
        <source>Reading Tape %1%</source>
        <translation>Lecture bande %1 %</translation>
    </message>
    <message>
        <source>Writing Tape</source>
        <translation>Écriture bande</translation>
    </message>
    <message>
        <source>Keyboard: </source>
        <translation>Clavier : </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Touche « %1 » : aucune touche du Tarrabox</source>
        <translation>Touche « %1 » : aucune touche du Tarrabox</translation>
    </message>
    <message>
        <source> Version V0
Émulateur écrit par l&apos;équipe du projet Tarrabox 6809
Micro processeur 6809, 2Ko RAM / 2 Ko ROM 1 PIA</source>
        <translation> Version V0
Émulateur écrit par l&apos;équipe du projet Tarrabox 6809
Micro processeur 6809, 2Ko RAM / 2 Ko ROM 1 PIA</translation>
    </message>
    <message>
        <source>Oups ! Instruction 6809 illégale </source>
        <translation>Oups ! Instruction 6809 illégale </translation>
    </message>
    <message>
        <source>Processeur arrêté : instruction illégale en %1 (Rst, Nouveau ou Charger ROM)</source>
        <translation>Processeur arrêté : instruction illégale en %1 (Rst, Nouveau ou Charger ROM)</translation>
    </message>
    <message>
        <source>&amp;Vitesse</source>
        <translation>&amp;Vitesse</translation>
    </message>
    <message>
        <source>&amp;Maximum</source>
        <translation>&amp;Maximum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>&amp;Système</source>
        <translation>&amp;Système</translation>
    </message>
    <message>
        <source>Les réglages enregistrés n&apos;ont pas été lus : %1.</source>
        <translation>Les réglages enregistrés n&apos;ont pas été lus : %1.</translation>
    </message>
    <message>
        <source>Le fichier est conservé sous le nom %1 ; la fenêtre repart des réglages par défaut.</source>
        <translation>Le fichier est conservé sous le nom %1 ; la fenêtre repart des réglages par défaut.</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;a pas pu être mis de côté ; les réglages de cette séance ne seront pas enregistrés.</source>
        <translation>Le fichier %1 n&apos;a pas pu être mis de côté ; les réglages de cette séance ne seront pas enregistrés.</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Charger programme</source>
        <translation>Charger programme</translation>
    </message>
    <message>
        <source>Sauver programme</source>
        <translation>Sauver programme</translation>
    </message>
    <message>
        <source>Charger symboles</source>
        <translation>Charger symboles</translation>
    </message>
    <message>
        <source>Ouvrir un fichier</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>S-records (*.s19 *.srec *.mot *.s28 *.s37)</source>
        <translation>S-records (*.s19 *.srec *.mot *.s28 *.s37)</translation>
    </message>
    <message>
        <source>Intel HEX (*.hex *.ihx)</source>
        <translation>Intel HEX (*.hex *.ihx)</translation>
    </message>
    <message>
        <source>Binaire (*.bin)</source>
        <translation>Binaire (*.bin)</translation>
    </message>
    <message>
        <source>Charger &amp;programme (S19, HEX, BIN)...</source>
        <translation>Charger &amp;programme (S19, HEX, BIN)...</translation>
    </message>
    <message>
        <source>&amp;Recharger le programme</source>
        <translation>&amp;Recharger le programme</translation>
    </message>
    <message>
        <source>Sauver pro&amp;gramme...</source>
        <translation>Sauver pro&amp;gramme...</translation>
    </message>
    <message>
        <source>Charger s&amp;ymboles...</source>
        <translation>Charger s&amp;ymboles...</translation>
    </message>
    <message>
        <source>Programmes (*.s19 *.srec *.mot *.s28 *.s37 *.hex *.ihx *.bin)</source>
        <translation>Programmes (*.s19 *.srec *.mot *.s28 *.s37 *.hex *.ihx *.bin)</translation>
    </message>
    <message>
        <source>Tous les fichiers (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Programme refusé : %1
%2
Rien n&apos;a été chargé.</source>
        <translation>Programme refusé : %1
%2
Rien n&apos;a été chargé.</translation>
    </message>
    <message>
        <source>Adresse de chargement (hexadécimal) ?</source>
        <translation>Adresse de chargement (hexadécimal) ?</translation>
    </message>
    <message>
        <source>Programme chargé : %1</source>
        <translation>Programme chargé : %1</translation>
    </message>
    <message>
        <source>Attention : le programme écrit sur la pile et les variables du moniteur (%1-%2) ; le moniteur peut s&apos;arrêter ou se perdre.</source>
        <translation>Attention : le programme écrit sur la pile et les variables du moniteur (%1-%2) ; le moniteur peut s&apos;arrêter ou se perdre.</translation>
    </message>
    <message>
        <source>Cnt lance le programme, Go montre son adresse.</source>
        <translation>Cnt lance le programme, Go montre son adresse.</translation>
    </message>
    <message>
        <source>Adresse de départ non placée : la ROM n&apos;est pas le moniteur intégré.</source>
        <translation>Adresse de départ non placée : la ROM n&apos;est pas le moniteur intégré.</translation>
    </message>
    <message>
        <source>Symboles : %1 lus (%2)</source>
        <translation>Symboles : %1 lus (%2)</translation>
    </message>
    <message>
        <source>Symboles non lus (%1) : %2</source>
        <translation>Symboles non lus (%1) : %2</translation>
    </message>
    <message>
        <source>Recharger le programme</source>
        <translation>Recharger le programme</translation>
    </message>
    <message>
        <source>Adresse de début (hexadécimal) ?</source>
        <translation>Adresse de début (hexadécimal) ?</translation>
    </message>
    <message>
        <source>Adresse de fin (hexadécimal) ?</source>
        <translation>Adresse de fin (hexadécimal) ?</translation>
    </message>
    <message>
        <source>Adresse d&apos;exécution (hexadécimal) ?</source>
        <translation>Adresse d&apos;exécution (hexadécimal) ?</translation>
    </message>
    <message>
        <source>Erreur d&apos;écriture !
%1 : %2</source>
        <translation>Erreur d&apos;écriture !
%1 : %2</translation>
    </message>
    <message>
        <source>Sauvegarde effectuée !
%1-%2 (%3 octets), départ %4, dans %5</source>
        <translation>Sauvegarde effectuée !
%1-%2 (%3 octets), départ %4, dans %5</translation>
    </message>
    <message>
        <source>Symboles (*.sym);;Tous les fichiers (*)</source>
        <translation>Symboles (*.sym);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Symboles refusés : %1
%2
Les symboles connus sont gardés.</source>
        <translation>Symboles refusés : %1
%2
Les symboles connus sont gardés.</translation>
    </message>
    <message>
        <source>%1 symboles lus : %2</source>
        <translation>%1 symboles lus : %2</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été ouvert : %2</source>
        <translation>« %1 » n&apos;a pas été ouvert : %2</translation>
    </message>
    <message>
        <source>fichier introuvable.</source>
        <translation>fichier introuvable.</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier.</source>
        <translation>ce n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <source>ce texte n&apos;est pas une bande (une ligne « cycles niveau » par changement, niveau 0 ou 1).</source>
        <translation>ce texte n&apos;est pas une bande (une ligne « cycles niveau » par changement, niveau 0 ou 1).</translation>
    </message>
    <message>
        <source>ni S-records, ni Intel HEX, ni .bin, .rom, .sym, ni bande .txt.</source>
        <translation>ni S-records, ni Intel HEX, ni .bin, .rom, .sym, ni bande .txt.</translation>
    </message>
    <message>
        <source>Un seul fichier à la fois : %1 fichiers déposés, aucun n&apos;a été ouvert.</source>
        <translation>Un seul fichier à la fois : %1 fichiers déposés, aucun n&apos;a été ouvert.</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été ouvert : ce n&apos;est pas un fichier local.</source>
        <translation>« %1 » n&apos;a pas été ouvert : ce n&apos;est pas un fichier local.</translation>
    </message>
    <message>
        <source>Nouveau sour&amp;ce</source>
        <translation>Nouveau sour&amp;ce</translation>
    </message>
    <message>
        <source>Ouvrir so&amp;urce...</source>
        <translation>Ouvrir so&amp;urce...</translation>
    </message>
    <message>
        <source>Programme assemblé chargé : %1</source>
        <translation>Programme assemblé chargé : %1</translation>
    </message>
    <message>
        <source> ; adresse de départ non placée : la ROM n&apos;est pas le moniteur intégré</source>
        <translation> ; adresse de départ non placée : la ROM n&apos;est pas le moniteur intégré</translation>
    </message>
    <message>
        <source>Programme non lancé : la ROM n&apos;est pas le moniteur intégré.</source>
        <translation>Programme non lancé : la ROM n&apos;est pas le moniteur intégré.</translation>
    </message>
    <message>
        <source>Lancement en %1...</source>
        <translation>Lancement en %1...</translation>
    </message>
    <message>
        <source>Programme lancé en %1</source>
        <translation>Programme lancé en %1</translation>
    </message>
    <message>
        <source>Fichiers (*.txt)</source>
        <translation>Fichiers (*.txt)</translation>
    </message>
    <message>
        <source>Fichiers (*.txt);;Tous les fichiers (*)</source>
        <translation>Fichiers (*.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Save to Tape</source>
        <translation>Enregistrer sur bande</translation>
    </message>
    <message>
        <source>Load Tape File</source>
        <translation>Charger un fichier de bande</translation>
    </message>
    <message>
        <source>Tape not loaded !
</source>
        <translation>Bande non chargée !
</translation>
    </message>
    <message>
        <source>Playing Tape </source>
        <translation>Lecture de la bande </translation>
    </message>
    <message>
        <source>Tape stopped</source>
        <translation>Bande arrêtée</translation>
    </message>
    <message>
        <source>End of Tape</source>
        <translation>Fin de bande</translation>
    </message>
    <message>
        <source> Save to Tape</source>
        <translation> Enregistrer sur bande</translation>
    </message>
    <message>
        <source>Do you want to save the Tape ?</source>
        <translation>Voulez-vous enregistrer la bande ?</translation>
    </message>
    <message>
        <source>Save the Tape </source>
        <translation>Enregistrer la bande </translation>
    </message>
    <message>
        <source>Tape not saved !
</source>
        <translation>Bande non enregistrée !
</translation>
    </message>
    <message>
        <source> : </source>
        <translation> : </translation>
    </message>
    <message>
        <source>Tape Saved !
%1 bytes written to %2</source>
        <translation>Bande enregistrée !
%1 octets écrits dans %2</translation>
    </message>
    <message>
        <source>Saving Cancelled !</source>
        <translation>Enregistrement annulé !</translation>
    </message>
    <message>
        <source>Coller comme touches</source>
        <translation>Coller comme touches</translation>
    </message>
    <message>
        <source>Taper un fichier de touches</source>
        <translation>Taper un fichier de touches</translation>
    </message>
    <message>
        <source>Co&amp;ller comme touches</source>
        <translation>Co&amp;ller comme touches</translation>
    </message>
    <message>
        <source>&amp;Taper un fichier de touches...</source>
        <translation>&amp;Taper un fichier de touches...</translation>
    </message>
    <message>
        <source>Rien n&apos;a été tapé : le texte a une erreur.
</source>
        <translation>Rien n&apos;a été tapé : le texte a une erreur.
</translation>
    </message>
    <message>
        <source>Aucune touche à taper.</source>
        <translation>Aucune touche à taper.</translation>
    </message>
    <message>
        <source>Touches (*.txt *.keys *.lst);;Tous (*)</source>
        <translation>Touches (*.txt *.keys *.lst);;Tous (*)</translation>
    </message>
    <message>
        <source>Rien n&apos;a été tapé : %1
%2</source>
        <translation>Rien n&apos;a été tapé : %1
%2</translation>
    </message>
    <message>
        <source>Programme lancé</source>
        <translation>Programme lancé</translation>
    </message>
    <message>
        <source>Frappe terminée</source>
        <translation>Frappe terminée</translation>
    </message>
    <message>
        <source>Frappe annulée (%1 / %2)</source>
        <translation>Frappe annulée (%1 / %2)</translation>
    </message>
    <message>
        <source>Frappe : %1 / %2 touches (Échap pour arrêter)</source>
        <translation>Frappe : %1 / %2 touches (Échap pour arrêter)</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>La machine est revenue en arrière. Cette action efface la suite enregistrée (%1 cycles, %2 s de temps machine) : l&apos;exécution repartira d&apos;ici.

Continuer ?</source>
        <translation>La machine est revenue en arrière. Cette action efface la suite enregistrée (%1 cycles, %2 s de temps machine) : l&apos;exécution repartira d&apos;ici.

Continuer ?</translation>
    </message>
    <message>
        <source>Effacer la suite</source>
        <translation>Effacer la suite</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Vérifier un exercice</source>
        <translation>Vérifier un exercice</translation>
    </message>
    <message>
        <source>Vérifier un e&amp;xercice...</source>
        <translation>Vérifier un e&amp;xercice...</translation>
    </message>
    <message>
        <source>Exercices (*.toml);;Tous les fichiers (*)</source>
        <translation>Exercices (*.toml);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>la source assemblée en dernier</source>
        <translation>la source assemblée en dernier</translation>
    </message>
    <message>
        <source>le programme %1, relu</source>
        <translation>le programme %1, relu</translation>
    </message>
    <message>
        <source>la mémoire (0000-%1, départ %2)</source>
        <translation>la mémoire (0000-%1, départ %2)</translation>
    </message>
    <message>
        <source>Exercice refusé : %1
%2</source>
        <translation>Exercice refusé : %1
%2</translation>
    </message>
    <message>
        <source>Pas de programme à déboguer : %1</source>
        <translation>Pas de programme à déboguer : %1</translation>
    </message>
    <message>
        <source>Le cas « %1 » ne peut pas être préparé : %2</source>
        <translation>Le cas « %1 » ne peut pas être préparé : %2</translation>
    </message>
    <message>
        <source>Cas « %1 » prêt dans le débogueur, arrêté au départ %2</source>
        <translation>Cas « %1 » prêt dans le débogueur, arrêté au départ %2</translation>
    </message>
    <message>
        <source>Programme assemblé non chargé : la suite enregistrée de l&apos;historique est gardée</source>
        <translation>Programme assemblé non chargé : la suite enregistrée de l&apos;historique est gardée</translation>
    </message>
</context>
<context>
    <name>MemoryPanel</name>
    <message>
        <source>Mémoire</source>
        <translation>Mémoire</translation>
    </message>
    <message>
        <source>adresse ou symbole</source>
        <translation>adresse ou symbole</translation>
    </message>
    <message>
        <source>Adresse inconnue : %1</source>
        <translation>Adresse inconnue : %1</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Voir</source>
        <translation>Voir</translation>
    </message>
    <message>
        <source>Suivre</source>
        <translation>Suivre</translation>
    </message>
    <message>
        <source>Valeur refusée : %1</source>
        <translation>Valeur refusée : %1</translation>
    </message>
    <message>
        <source>Écriture refusée à %1 (ROM ou rien à cette adresse)</source>
        <translation>Écriture refusée à %1 (ROM ou rien à cette adresse)</translation>
    </message>
    <message>
        <source>Dernière écriture en %1</source>
        <translation>Dernière écriture en %1</translation>
    </message>
    <message>
        <source>Modification annulée : la suite enregistrée de l&apos;historique est gardée</source>
        <translation>Modification annulée : la suite enregistrée de l&apos;historique est gardée</translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>Adresse invalide !
Aucune adresse n&apos;a été tapée ; adresses valides : de %1 à %2.</source>
        <translation>Adresse invalide !
Aucune adresse n&apos;a été tapée ; adresses valides : de %1 à %2.</translation>
    </message>
    <message>
        <source>Adresse invalide !
%1 est hors de la plage permise : de %2 à %3.</source>
        <translation>Adresse invalide !
%1 est hors de la plage permise : de %2 à %3.</translation>
    </message>
    <message>
        <source>Adresse invalide !
« %1 » n&apos;est pas un nombre hexadécimal (chiffres 0-9 et A-F) ; adresses valides : de %2 à %3.</source>
        <translation>Adresse invalide !
« %1 » n&apos;est pas un nombre hexadécimal (chiffres 0-9 et A-F) ; adresses valides : de %2 à %3.</translation>
    </message>
</context>
<context>
    <name>RegisterPanel</name>
    <message>
        <source>Registres</source>
        <translation>Registres</translation>
    </message>
    <message>
        <source>Cycles : %1 depuis l&apos;arrêt,
%2 depuis le reset</source>
        <translation>Cycles : %1 depuis l&apos;arrêt,
%2 depuis le reset</translation>
    </message>
    <message>
        <source>Valeur refusée pour %1 : %2</source>
        <translation>Valeur refusée pour %1 : %2</translation>
    </message>
    <message>
        <source>Modification annulée : la suite enregistrée de l&apos;historique est gardée</source>
        <translation>Modification annulée : la suite enregistrée de l&apos;historique est gardée</translation>
    </message>
</context>
<context>
    <name>SourceWindow</name>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Sources 6809 (*.asm *.s *.inc *.a09);;Tous les fichiers (*)</source>
        <translation>Sources 6809 (*.asm *.s *.inc *.a09);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Rechercher</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Casse exacte</source>
        <translation>Casse exacte</translation>
    </message>
    <message>
        <source>Rechercher :</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>Remplacer</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Tout remplacer</source>
        <translation>Tout remplacer</translation>
    </message>
    <message>
        <source>Remplacer par :</source>
        <translation>Remplacer par :</translation>
    </message>
    <message>
        <source>%1 remplacement(s)</source>
        <translation>%1 remplacement(s)</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Nouveau source</source>
        <translation>&amp;Nouveau source</translation>
    </message>
    <message>
        <source>&amp;Ouvrir source...</source>
        <translation>&amp;Ouvrir source...</translation>
    </message>
    <message>
        <source>&amp;Enregistrer</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Enregistrer &amp;sous...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>&amp;Fermer l&apos;onglet</source>
        <translation>&amp;Fermer l&apos;onglet</translation>
    </message>
    <message>
        <source>&amp;Edition</source>
        <translation>&amp;Edition</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Rétablir</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Re&amp;chercher...</source>
        <translation>Re&amp;chercher...</translation>
    </message>
    <message>
        <source>Rechercher le &amp;suivant</source>
        <translation>Rechercher le &amp;suivant</translation>
    </message>
    <message>
        <source>Rem&amp;placer...</source>
        <translation>Rem&amp;placer...</translation>
    </message>
    <message>
        <source>&amp;Programme</source>
        <translation>&amp;Programme</translation>
    </message>
    <message>
        <source>&amp;Assembler</source>
        <translation>&amp;Assembler</translation>
    </message>
    <message>
        <source>Assembler et &amp;lancer</source>
        <translation>Assembler et &amp;lancer</translation>
    </message>
    <message>
        <source>Pas à pas (&amp;ligne)</source>
        <translation>Pas à pas (&amp;ligne)</translation>
    </message>
    <message>
        <source>Pas par-&amp;dessus (ligne)</source>
        <translation>Pas par-&amp;dessus (ligne)</translation>
    </message>
    <message>
        <source>&amp;Point d&apos;arrêt sur la ligne</source>
        <translation>&amp;Point d&apos;arrêt sur la ligne</translation>
    </message>
    <message>
        <source>* Nouveau programme pour le Tarrabox 6809.
* Ctrl+B assemble et charge le programme ; F5 l&apos;assemble et le lance
* à START, comme Cnt. Un clic dans la marge pose un point d&apos;arrêt.

        ORG     $0100
START
        SWI                     ; retour au moniteur
        END     START
</source>
        <translation>* Nouveau programme pour le Tarrabox 6809.
* Ctrl+B assemble et charge le programme ; F5 l&apos;assemble et le lance
* à START, comme Cnt. Un clic dans la marge pose un point d&apos;arrêt.

        ORG     $0100
START
        SWI                     ; retour au moniteur
        END     START
</translation>
    </message>
    <message>
        <source>nouveau%1.asm</source>
        <translation>nouveau%1.asm</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier</source>
        <translation>ce n&apos;est pas un fichier</translation>
    </message>
    <message>
        <source>fichier introuvable</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été ouvert : %2.</source>
        <translation>« %1 » n&apos;a pas été ouvert : %2.</translation>
    </message>
    <message>
        <source>Ouvrir source</source>
        <translation>Ouvrir source</translation>
    </message>
    <message>
        <source>Enregistrer le source</source>
        <translation>Enregistrer le source</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été enregistré : %2
Le texte reste ici, non enregistré.</source>
        <translation>« %1 » n&apos;a pas été enregistré : %2
Le texte reste ici, non enregistré.</translation>
    </message>
    <message>
        <source>Enregistré : %1 (%2 octets)</source>
        <translation>Enregistré : %1 (%2 octets)</translation>
    </message>
    <message>
        <source>« %1 » a été modifié. Enregistrer les modifications ?</source>
        <translation>« %1 » a été modifié. Enregistrer les modifications ?</translation>
    </message>
    <message>
        <source>pas encore enregistré</source>
        <translation>pas encore enregistré</translation>
    </message>
    <message>
        <source>Non rouverts : %1</source>
        <translation>Non rouverts : %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>« %1 » introuvable</source>
        <translation>« %1 » introuvable</translation>
    </message>
    <message>
        <source>avertissement</source>
        <translation>avertissement</translation>
    </message>
    <message>
        <source>erreur</source>
        <translation>erreur</translation>
    </message>
    <message>
        <source>Rien à assembler : ouvrez ou créez un source.</source>
        <translation>Rien à assembler : ouvrez ou créez un source.</translation>
    </message>
    <message>
        <source>le programme n&apos;a pas d&apos;octets : rien à charger</source>
        <translation>le programme n&apos;a pas d&apos;octets : rien à charger</translation>
    </message>
    <message>
        <source>%1-%2 est hors de la RAM (%3-%4) : rien n&apos;a été chargé</source>
        <translation>%1-%2 est hors de la RAM (%3-%4) : rien n&apos;a été chargé</translation>
    </message>
    <message>
        <source>END sans adresse de départ : le programme part de sa première adresse, %1</source>
        <translation>END sans adresse de départ : le programme part de sa première adresse, %1</translation>
    </message>
    <message>
        <source>Assemblage : %1 erreur(s), rien n&apos;a été chargé.</source>
        <translation>Assemblage : %1 erreur(s), rien n&apos;a été chargé.</translation>
    </message>
    <message>
        <source>Source non chargé : %1 erreur(s)</source>
        <translation>Source non chargé : %1 erreur(s)</translation>
    </message>
    <message>
        <source>Point d&apos;arrêt retiré (ligne %1)</source>
        <translation>Point d&apos;arrêt retiré (ligne %1)</translation>
    </message>
    <message>
        <source>Point d&apos;arrêt noté ligne %1 : il prendra son adresse à l&apos;assemblage.</source>
        <translation>Point d&apos;arrêt noté ligne %1 : il prendra son adresse à l&apos;assemblage.</translation>
    </message>
    <message>
        <source>Ligne %1 : pas de code, pas de point d&apos;arrêt.</source>
        <translation>Ligne %1 : pas de code, pas de point d&apos;arrêt.</translation>
    </message>
    <message>
        <source>Point d&apos;arrêt en %1 (ligne %2)</source>
        <translation>Point d&apos;arrêt en %1 (ligne %2)</translation>
    </message>
    <message>
        <source>Assemblez d&apos;abord le programme (Ctrl+B).</source>
        <translation>Assemblez d&apos;abord le programme (Ctrl+B).</translation>
    </message>
    <message>
        <source>Pas à pas impossible : le débogueur n&apos;a pas de programme assemblé.</source>
        <translation>Pas à pas impossible : le débogueur n&apos;a pas de programme assemblé.</translation>
    </message>
    <message>
        <source>Arrêté en %1, ligne %2</source>
        <translation>Arrêté en %1, ligne %2</translation>
    </message>
    <message>
        <source>
en $%1 : %2</source>
        <translation>
en $%1 : %2</translation>
    </message>
</context>
<context>
    <name>WatchPanel</name>
    <message>
        <source>Surveillance mémoire</source>
        <translation>Surveillance mémoire</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Plage</source>
        <translation>Plage</translation>
    </message>
    <message>
        <source>Accès</source>
        <translation>Accès</translation>
    </message>
    <message>
        <source>Arrêts</source>
        <translation>Arrêts</translation>
    </message>
    <message>
        <source>de</source>
        <translation>de</translation>
    </message>
    <message>
        <source>à (option)</source>
        <translation>à (option)</translation>
    </message>
    <message>
        <source>écriture</source>
        <translation>écriture</translation>
    </message>
    <message>
        <source>lecture</source>
        <translation>lecture</translation>
    </message>
    <message>
        <source>les deux</source>
        <translation>les deux</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Adresse inconnue : %1</source>
        <translation>Adresse inconnue : %1</translation>
    </message>
    <message>
        <source>Dernière écriture</source>
        <translation>Dernière écriture</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Chargement ...</source>
        <translation>Chargement ...</translation>
    </message>
</context>
<context>
    <name>pagetexts</name>
    <message>
        <source>TarraBox 6809</source>
        <translation>TarraBox 6809</translation>
    </message>
    <message>
        <source>TARRABOX 09</source>
        <translation>TARRABOX 09</translation>
    </message>
    <message>
        <source>La RAM à zéro, puis le moniteur redémarre</source>
        <translation>La RAM à zéro, puis le moniteur redémarre</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>S19, Intel HEX, binaire, .sym, .asm, bande .txt</source>
        <translation>S19, Intel HEX, binaire, .sym, .asm, bande .txt</translation>
    </message>
    <message>
        <source>Charger programme…</source>
        <translation>Charger programme…</translation>
    </message>
    <message>
        <source>Sauver programme…</source>
        <translation>Sauver programme…</translation>
    </message>
    <message>
        <source>Sauvegarder la RAM</source>
        <translation>Sauvegarder la RAM</translation>
    </message>
    <message>
        <source>Ouvrir une RAM…</source>
        <translation>Ouvrir une RAM…</translation>
    </message>
    <message>
        <source>Charger ROM…</source>
        <translation>Charger ROM…</translation>
    </message>
    <message>
        <source>ROM d&apos;origine</source>
        <translation>ROM d&apos;origine</translation>
    </message>
    <message>
        <source>Lancer Tape…</source>
        <translation>Lancer Tape…</translation>
    </message>
    <message>
        <source>Arrêter Tape</source>
        <translation>Arrêter Tape</translation>
    </message>
    <message>
        <source>Coller comme touches…</source>
        <translation>Coller comme touches…</translation>
    </message>
    <message>
        <source>Vitesse</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>1 MHz</source>
        <translation>1 MHz</translation>
    </message>
    <message>
        <source>2 MHz</source>
        <translation>2 MHz</translation>
    </message>
    <message>
        <source>5 MHz</source>
        <translation>5 MHz</translation>
    </message>
    <message>
        <source>10 MHz</source>
        <translation>10 MHz</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Langue / Language</source>
        <translation>Langue / Language</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Face avant</source>
        <translation>Face avant</translation>
    </message>
    <message>
        <source>Afficheur</source>
        <translation>Afficheur</translation>
    </message>
    <message>
        <source>Clavier : Échap</source>
        <translation>Clavier : Échap</translation>
    </message>
    <message>
        <source>NMI</source>
        <translation>NMI</translation>
    </message>
    <message>
        <source>Clavier : F12</source>
        <translation>Clavier : F12</translation>
    </message>
    <message>
        <source>Rst</source>
        <translation>Rst</translation>
    </message>
    <message>
        <source>Adresse du binaire</source>
        <translation>Adresse du binaire</translation>
    </message>
    <message>
        <source>Charger</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>De</source>
        <translation>De</translation>
    </message>
    <message>
        <source>à</source>
        <translation>à</translation>
    </message>
    <message>
        <source>départ</source>
        <translation>départ</translation>
    </message>
    <message>
        <source>Sauver (.s19)</source>
        <translation>Sauver (.s19)</translation>
    </message>
    <message>
        <source>Do you want to save the Tape ?</source>
        <translation>Voulez-vous enregistrer la bande ?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Touches à taper (noms de touches, chiffres hexadécimaux, lignes de listing) :</source>
        <translation>Touches à taper (noms de touches, chiffres hexadécimaux, lignes de listing) :</translation>
    </message>
    <message>
        <source>Taper</source>
        <translation>Taper</translation>
    </message>
    <message>
        <source>Éditeur</source>
        <translation>Éditeur</translation>
    </message>
    <message>
        <source>Débogueur</source>
        <translation>Débogueur</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>Assembler</source>
        <translation>Assembler</translation>
    </message>
    <message>
        <source>Ctrl+Entrée</source>
        <translation>Ctrl+Entrée</translation>
    </message>
    <message>
        <source>Charger et lancer</source>
        <translation>Charger et lancer</translation>
    </message>
    <message>
        <source>Ouvrir source…</source>
        <translation>Ouvrir source…</translation>
    </message>
    <message>
        <source>Enregistrer source</source>
        <translation>Enregistrer source</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>Maj+F5</source>
        <translation>Maj+F5</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>F11</source>
        <translation>F11</translation>
    </message>
    <message>
        <source>Pas à pas</source>
        <translation>Pas à pas</translation>
    </message>
    <message>
        <source>F10</source>
        <translation>F10</translation>
    </message>
    <message>
        <source>Pas par-dessus</source>
        <translation>Pas par-dessus</translation>
    </message>
    <message>
        <source>Maj+F11</source>
        <translation>Maj+F11</translation>
    </message>
    <message>
        <source>Sortir</source>
        <translation>Sortir</translation>
    </message>
    <message>
        <source>Désassemblage</source>
        <translation>Désassemblage</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>Points d&apos;arrêt</source>
        <translation>Points d&apos;arrêt</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Mémoire</source>
        <translation>Mémoire</translation>
    </message>
    <message>
        <source>Déposez un programme, des symboles, une bande ou une source</source>
        <translation>Déposez un programme, des symboles, une bande ou une source</translation>
    </message>
    <message>
        <source>Micro processeur 6809, 2Ko RAM / 2 Ko ROM 1 PIA — édition web</source>
        <translation>Micro processeur 6809, 2Ko RAM / 2 Ko ROM 1 PIA — édition web</translation>
    </message>
    <message>
        <source>Espace</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Échap</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>Clavier : %1</source>
        <translation>Clavier : %1</translation>
    </message>
    <message>
        <source>Frappe : %1 / %2 touches</source>
        <translation>Frappe : %1 / %2 touches</translation>
    </message>
    <message>
        <source>Frappe terminée : %1 touches</source>
        <translation>Frappe terminée : %1 touches</translation>
    </message>
    <message>
        <source>Instruction illégale à %1 encore : processeur arrêté (Rst ou Nouveau le relance)</source>
        <translation>Instruction illégale à %1 encore : processeur arrêté (Rst ou Nouveau le relance)</translation>
    </message>
    <message>
        <source>Instruction illégale à %1 : le processeur redémarre</source>
        <translation>Instruction illégale à %1 : le processeur redémarre</translation>
    </message>
    <message>
        <source>End of Tape</source>
        <translation>Fin de bande</translation>
    </message>
    <message>
        <source>Processor Freq = %1 KHz </source>
        <translation>Fréquence processeur = %1 kHz </translation>
    </message>
    <message>
        <source>Reading Tape %1%</source>
        <translation>Lecture bande %1 %</translation>
    </message>
    <message>
        <source>Writing Tape</source>
        <translation>Écriture bande</translation>
    </message>
    <message>
        <source>Tape Saved !</source>
        <translation>Bande enregistrée !</translation>
    </message>
    <message>
        <source>Saving Cancelled !</source>
        <translation>Enregistrement annulé !</translation>
    </message>
    <message>
        <source>Tape stopped</source>
        <translation>Bande arrêtée</translation>
    </message>
    <message>
        <source>Bande %1 lancée</source>
        <translation>Bande %1 lancée</translation>
    </message>
    <message>
        <source>%1 : %2 symboles</source>
        <translation>%1 : %2 symboles</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1 : à quelle adresse ?</source>
        <translation>%1 : à quelle adresse ?</translation>
    </message>
    <message>
        <source> ; </source>
        <translation> ; </translation>
    </message>
    <message>
        <source> ; adresse de départ non placée : la ROM n&apos;est pas le moniteur intégré</source>
        <translation> ; adresse de départ non placée : la ROM n&apos;est pas le moniteur intégré</translation>
    </message>
    <message>
        <source>Adresse invalide : quatre chiffres hexadécimaux au plus</source>
        <translation>Adresse invalide : quatre chiffres hexadécimaux au plus</translation>
    </message>
    <message>
        <source>%1 : une ROM fait au plus 2048 octets (%2)</source>
        <translation>%1 : une ROM fait au plus 2048 octets (%2)</translation>
    </message>
    <message>
        <source>ROM %1 chargée</source>
        <translation>ROM %1 chargée</translation>
    </message>
    <message>
        <source>RAM %1 chargée</source>
        <translation>RAM %1 chargée</translation>
    </message>
    <message>
        <source>%1 : une image de RAM fait 2048 octets (%2)</source>
        <translation>%1 : une image de RAM fait 2048 octets (%2)</translation>
    </message>
    <message>
        <source>Sauver programme : adresses hexadécimales de quatre chiffres au plus</source>
        <translation>Sauver programme : adresses hexadécimales de quatre chiffres au plus</translation>
    </message>
    <message>
        <source>Sauver programme : la plage doit être dans la RAM (0000-07FF), la fin après le début</source>
        <translation>Sauver programme : la plage doit être dans la RAM (0000-07FF), la fin après le début</translation>
    </message>
    <message>
        <source>Programme %1-%2 sauvé (départ %3)</source>
        <translation>Programme %1-%2 sauvé (départ %3)</translation>
    </message>
    <message>
        <source>ROM d&apos;origine chargée</source>
        <translation>ROM d&apos;origine chargée</translation>
    </message>
    <message>
        <source>ligne %1</source>
        <translation>ligne %1</translation>
    </message>
    <message>
        <source>programme</source>
        <translation>programme</translation>
    </message>
    <message>
        <source> : </source>
        <translation> : </translation>
    </message>
    <message>
        <source>Assemblage réussi : aucun octet</source>
        <translation>Assemblage réussi : aucun octet</translation>
    </message>
    <message>
        <source>Assemblage réussi : %1-%2</source>
        <translation>Assemblage réussi : %1-%2</translation>
    </message>
    <message>
        <source>%1 erreurs</source>
        <translation>%1 erreurs</translation>
    </message>
    <message>
        <source>%1 erreur</source>
        <translation>%1 erreur</translation>
    </message>
    <message>
        <source>Aucun octet à charger</source>
        <translation>Aucun octet à charger</translation>
    </message>
    <message>
        <source>Programme non chargé : des octets hors de la RAM (0000-07FF)</source>
        <translation>Programme non chargé : des octets hors de la RAM (0000-07FF)</translation>
    </message>
    <message>
        <source>Programme assemblé chargé : %1</source>
        <translation>Programme assemblé chargé : %1</translation>
    </message>
    <message>
        <source> ; lancé en %1</source>
        <translation> ; lancé en %1</translation>
    </message>
    <message>
        <source> ; non lancé : la ROM n&apos;est pas le moniteur intégré</source>
        <translation> ; non lancé : la ROM n&apos;est pas le moniteur intégré</translation>
    </message>
    <message>
        <source>Source %1 ouverte</source>
        <translation>Source %1 ouverte</translation>
    </message>
    <message>
        <source>Registres : arrêtez d&apos;abord le processeur (Stop)</source>
        <translation>Registres : arrêtez d&apos;abord le processeur (Stop)</translation>
    </message>
    <message>
        <source>Registre %1 : valeur refusée</source>
        <translation>Registre %1 : valeur refusée</translation>
    </message>
    <message>
        <source>Arrêté</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>En marche</source>
        <translation>En marche</translation>
    </message>
    <message>
        <source>ligne %1 : %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>Cliquer : point d&apos;arrêt</source>
        <translation>Cliquer : point d&apos;arrêt</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Point d&apos;arrêt : adresse invalide</source>
        <translation>Point d&apos;arrêt : adresse invalide</translation>
    </message>
    <message>
        <source>Programme %1 introuvable (%2)</source>
        <translation>Programme %1 introuvable (%2)</translation>
    </message>
    <message>
        <source>Symboles %1 introuvables (%2)</source>
        <translation>Symboles %1 introuvables (%2)</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Retour arrière jusqu&apos;au point d&apos;arrêt (Maj+F8)</source>
        <translation>Retour arrière jusqu&apos;au point d&apos;arrêt (Maj+F8)</translation>
    </message>
    <message>
        <source>Retour arrière</source>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Pas arrière (Maj+F7)</source>
        <translation>Pas arrière (Maj+F7)</translation>
    </message>
    <message>
        <source>Pas arrière</source>
        <translation>Pas arrière</translation>
    </message>
    <message>
        <source>Historique : glisser ou cliquer pour aller à une instruction enregistrée</source>
        <translation>Historique : glisser ou cliquer pour aller à une instruction enregistrée</translation>
    </message>
    <message>
        <source>Revenir au présent</source>
        <translation>Revenir au présent</translation>
    </message>
    <message>
        <source>Surveillance mémoire</source>
        <translation>Surveillance mémoire</translation>
    </message>
    <message>
        <source>de</source>
        <translation>de</translation>
    </message>
    <message>
        <source>à (option)</source>
        <translation>à (option)</translation>
    </message>
    <message>
        <source>écriture</source>
        <translation>écriture</translation>
    </message>
    <message>
        <source>lecture</source>
        <translation>lecture</translation>
    </message>
    <message>
        <source>les deux</source>
        <translation>les deux</translation>
    </message>
    <message>
        <source>Revenir à l&apos;instruction qui a écrit en dernier l&apos;octet de cette adresse</source>
        <translation>Revenir à l&apos;instruction qui a écrit en dernier l&apos;octet de cette adresse</translation>
    </message>
    <message>
        <source>Dernière écriture</source>
        <translation>Dernière écriture</translation>
    </message>
    <message>
        <source>Annulé : la suite enregistrée est gardée</source>
        <translation>Annulé : la suite enregistrée est gardée</translation>
    </message>
    <message>
        <source>Surveillance active</source>
        <translation>Surveillance active</translation>
    </message>
    <message>
        <source>Arrêts : %1</source>
        <translation>Arrêts : %1</translation>
    </message>
    <message>
        <source>Adresse inconnue : %1</source>
        <translation>Adresse inconnue : %1</translation>
    </message>
    <message>
        <source>pas d&apos;historique</source>
        <translation>pas d&apos;historique</translation>
    </message>
    <message>
        <source>%1 / %2 instr. · %3 cycles</source>
        <translation>%1 / %2 instr. · %3 cycles</translation>
    </message>
    <message>
        <source> · en arrière de %1 instr.</source>
        <translation> · en arrière de %1 instr.</translation>
    </message>
    <message>
        <source>PC=%1, instruction n° %2 de l&apos;historique</source>
        <translation>PC=%1, instruction n° %2 de l&apos;historique</translation>
    </message>
    <message>
        <source>Début de l&apos;historique : rien n&apos;est enregistré avant ce point</source>
        <translation>Début de l&apos;historique : rien n&apos;est enregistré avant ce point</translation>
    </message>
    <message>
        <source>Pas arrière : %1</source>
        <translation>Pas arrière : %1</translation>
    </message>
    <message>
        <source>Retour arrière au point d&apos;arrêt %1 : %2</source>
        <translation>Retour arrière au point d&apos;arrêt %1 : %2</translation>
    </message>
    <message>
        <source>Retour arrière à la surveillance mémoire : %1</source>
        <translation>Retour arrière à la surveillance mémoire : %1</translation>
    </message>
    <message>
        <source>Retour arrière : aucun arrêt avant, début de l&apos;historique (%1)</source>
        <translation>Retour arrière : aucun arrêt avant, début de l&apos;historique (%1)</translation>
    </message>
    <message>
        <source>Présent : %1</source>
        <translation>Présent : %1</translation>
    </message>
    <message>
        <source>Dernière écriture en %1 : aucune dans l&apos;historique</source>
        <translation>Dernière écriture en %1 : aucune dans l&apos;historique</translation>
    </message>
    <message>
        <source>Dernière écriture en %1 : l&apos;instruction à exécuter, %2</source>
        <translation>Dernière écriture en %1 : l&apos;instruction à exécuter, %2</translation>
    </message>
    <message>
        <source>Historique : %1</source>
        <translation>Historique : %1</translation>
    </message>
    <message>
        <source>La machine est revenue en arrière. Cette action efface la suite enregistrée (%1 cycles, %2 s de temps machine) : l&apos;exécution repartira d&apos;ici.

Continuer ?</source>
        <translation>La machine est revenue en arrière. Cette action efface la suite enregistrée (%1 cycles, %2 s de temps machine) : l&apos;exécution repartira d&apos;ici.

Continuer ?</translation>
    </message>
    <message>
        <source>Les cas d&apos;un exercice (.toml) sur le programme chargé</source>
        <translation>Les cas d&apos;un exercice (.toml) sur le programme chargé</translation>
    </message>
    <message>
        <source>Vérifier un exercice…</source>
        <translation>Vérifier un exercice…</translation>
    </message>
    <message>
        <source>Cas</source>
        <translation>Cas</translation>
    </message>
    <message>
        <source>Résultat</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Raison</source>
        <translation>Raison</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Jusqu&apos;à la ligne suivante du source</source>
        <translation>Jusqu&apos;à la ligne suivante du source</translation>
    </message>
    <message>
        <source>Pas à pas (ligne)</source>
        <translation>Pas à pas (ligne)</translation>
    </message>
    <message>
        <source>Un appel fait sur la ligne s&apos;exécute en entier</source>
        <translation>Un appel fait sur la ligne s&apos;exécute en entier</translation>
    </message>
    <message>
        <source>Pas par-dessus (ligne)</source>
        <translation>Pas par-dessus (ligne)</translation>
    </message>
    <message>
        <source>Voir la ligne dans l&apos;éditeur</source>
        <translation>Voir la ligne dans l&apos;éditeur</translation>
    </message>
    <message>
        <source>Exercice refusé : %1
%2</source>
        <translation>Exercice refusé : %1
%2</translation>
    </message>
    <message>
        <source>la source assemblée en dernier</source>
        <translation>la source assemblée en dernier</translation>
    </message>
    <message>
        <source>le programme %1</source>
        <translation>le programme %1</translation>
    </message>
    <message>
        <source>la mémoire (0000-%1, départ %2)</source>
        <translation>la mémoire (0000-%1, départ %2)</translation>
    </message>
    <message>
        <source>Vérifier un exercice : %1</source>
        <translation>Vérifier un exercice : %1</translation>
    </message>
    <message>
        <source>%1
Programme vérifié : %2
Cas réussis : %3 sur %4 ; points : %5 sur %6</source>
        <translation>%1
Programme vérifié : %2
Cas réussis : %3 sur %4 ; points : %5 sur %6</translation>
    </message>
    <message>
        <source>réussi</source>
        <translation>réussi</translation>
    </message>
    <message>
        <source>échoué</source>
        <translation>échoué</translation>
    </message>
    <message>
        <source>Ouvrir dans le débogueur</source>
        <translation>Ouvrir dans le débogueur</translation>
    </message>
    <message>
        <source>La machine préparée comme ce cas, arrêtée à son départ</source>
        <translation>La machine préparée comme ce cas, arrêtée à son départ</translation>
    </message>
    <message>
        <source>Le cas « %1 » ne peut pas être préparé : %2</source>
        <translation>Le cas « %1 » ne peut pas être préparé : %2</translation>
    </message>
    <message>
        <source>Cas « %1 » : la machine est arrêtée au départ du programme</source>
        <translation>Cas « %1 » : la machine est arrêtée au départ du programme</translation>
    </message>
    <message>
        <source>Assemblez d&apos;abord le programme (Ctrl+B).</source>
        <translation>Assemblez d&apos;abord le programme (Ctrl+B).</translation>
    </message>
    <message>
        <source>Ligne %1 : pas de code, pas de point d&apos;arrêt.</source>
        <translation>Ligne %1 : pas de code, pas de point d&apos;arrêt.</translation>
    </message>
    <message>
        <source>Point d&apos;arrêt en %1 (ligne %2)</source>
        <translation>Point d&apos;arrêt en %1 (ligne %2)</translation>
    </message>
    <message>
        <source>Point d&apos;arrêt retiré (ligne %1)</source>
        <translation>Point d&apos;arrêt retiré (ligne %1)</translation>
    </message>
    <message>
        <source>Pas à pas impossible : le débogueur n&apos;a pas de programme assemblé.</source>
        <translation>Pas à pas impossible : le débogueur n&apos;a pas de programme assemblé.</translation>
    </message>
    <message>
        <source>Exercice %1 introuvable (%2)</source>
        <translation>Exercice %1 introuvable (%2)</translation>
    </message>
</context>
</TS>
