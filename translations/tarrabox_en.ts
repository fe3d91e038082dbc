<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>BreakpointPanel</name>
    <message>
        <source>Points d&apos;arrêt</source>
        <translation>Breakpoints</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Passages</source>
        <translation>Hits</translation>
    </message>
    <message>
        <source>adresse ou symbole</source>
        <translation>address or symbol</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Adresse inconnue : %1</source>
        <translation>Unknown address: %1</translation>
    </message>
    <message>
        <source>point d&apos;arrêt %1 déplacé de %2 à %3</source>
        <translation>breakpoint %1 moved from %2 to %3</translation>
    </message>
    <message>
        <source>étiquette %1 disparue : point d&apos;arrêt laissé en %2</source>
        <translation>label %1 gone: breakpoint left at %2</translation>
    </message>
    <message>
        <source>Symboles relus : </source>
        <translation>Symbols read again: </translation>
    </message>
    <message>
        <source> ; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>(%1 disparue)</source>
        <translation>(%1 gone)</translation>
    </message>
</context>
<context>
    <name>Debug</name>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>PC Trap=</source>
        <translation>PC Trap=</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>StepByStep</source>
        <translation>StepByStep</translation>
    </message>
    <message>
        <source>Skip S/P</source>
        <translation>Skip S/P</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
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
        <translation>Display Disasm</translation>
    </message>
    <message>
        <source>Display Registers</source>
        <translation>Display Registers</translation>
    </message>
    <message>
        <source>Display S Stack</source>
        <translation>Display S Stack</translation>
    </message>
    <message>
        <source>Display U Stack</source>
        <translation>Display U Stack</translation>
    </message>
    <message>
        <source>Stack S</source>
        <translation>Stack S</translation>
    </message>
    <message>
        <source>Stack U</source>
        <translation>Stack U</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Stack</translation>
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
        <translation>Trace Window</translation>
    </message>
    <message>
        <source>Trace On/Off</source>
        <translation>Trace On/Off</translation>
    </message>
    <message>
        <source>Display Trace</source>
        <translation>Display Trace</translation>
    </message>
    <message>
        <source>Clear Trace</source>
        <translation>Clear Trace</translation>
    </message>
    <message>
        <source>Dump Window</source>
        <translation>Dump Window</translation>
    </message>
    <message>
        <source>Edit Memory</source>
        <translation>Edit Memory</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Display Mem</source>
        <translation>Display Mem</translation>
    </message>
    <message>
        <source>Trace Window - Press update</source>
        <translation>Trace Window - Press update</translation>
    </message>
    <message>
        <source>Commandes</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Panneaux</source>
        <translation>Panels</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>E&amp;xécution</source>
        <translation>E&amp;xecution</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>&amp;Pas à pas</source>
        <translation>&amp;Step</translation>
    </message>
    <message>
        <source>Pas à pas &amp;principal (sans entrer dans les appels)</source>
        <translation>Step &amp;over (without entering calls)</translation>
    </message>
    <message>
        <source>&amp;Sortir du sous-programme (Step Out)</source>
        <translation>Step &amp;out of the subroutine (Step Out)</translation>
    </message>
    <message>
        <source>Point d&apos;&amp;arrêt ici</source>
        <translation>Toggle &amp;breakpoint here</translation>
    </message>
    <message>
        <source>&amp;Affichage</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Panneaux</source>
        <translation>&amp;Panels</translation>
    </message>
    <message>
        <source>Run (F5)</source>
        <translation>Run (F5)</translation>
    </message>
    <message>
        <source>Stop (Maj+F5)</source>
        <translation>Stop (Shift+F5)</translation>
    </message>
    <message>
        <source>StepByStep : Start ou F11 exécute une instruction</source>
        <translation>StepByStep: Start or F11 runs one instruction</translation>
    </message>
    <message>
        <source>Skip S/P : F10 exécute un appel entier</source>
        <translation>Skip S/P: F10 runs a whole call</translation>
    </message>
    <message>
        <source>Une instruction (F11)</source>
        <translation>One instruction (F11)</translation>
    </message>
    <message>
        <source>Pas a&amp;rrière</source>
        <translation>Step &amp;back</translation>
    </message>
    <message>
        <source>Retour arrière &amp;jusqu&apos;au point d&apos;arrêt</source>
        <translation>Run back &amp;to the breakpoint</translation>
    </message>
    <message>
        <source>Revenir au &amp;présent</source>
        <translation>Back to the &amp;present</translation>
    </message>
</context>
<context>
    <name>DebugPanels</name>
    <message>
        <source>Panneaux</source>
        <translation>Panels</translation>
    </message>
    <message>
        <source>Pas à pas principal : exécution jusqu&apos;à %1</source>
        <translation>Step over: running to %1</translation>
    </message>
    <message>
        <source>Arrêté à %1</source>
        <translation>Stopped at %1</translation>
    </message>
    <message>
        <source>En cours</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>PC=%1, instruction n° %2 de l&apos;historique</source>
        <translation>PC=%1, instruction no. %2 of the history</translation>
    </message>
    <message>
        <source>Début de l&apos;historique : rien n&apos;est enregistré avant ce point</source>
        <translation>Start of the history: nothing is recorded before this point</translation>
    </message>
    <message>
        <source>Pas arrière : %1</source>
        <translation>Step back: %1</translation>
    </message>
    <message>
        <source>Retour arrière au point d&apos;arrêt %1 : %2</source>
        <translation>Back to breakpoint %1: %2</translation>
    </message>
    <message>
        <source>Retour arrière à la surveillance mémoire : %1</source>
        <translation>Back to the memory watch: %1</translation>
    </message>
    <message>
        <source>Retour arrière : aucun arrêt avant, début de l&apos;historique (%1)</source>
        <translation>Run back: no stop before, start of the history (%1)</translation>
    </message>
    <message>
        <source>Dernière écriture en %1 : aucune dans l&apos;historique</source>
        <translation>Last write at %1: none in the history</translation>
    </message>
    <message>
        <source>Dernière écriture en %1 : l&apos;instruction à exécuter, %2</source>
        <translation>Last write at %1: the instruction about to run, %2</translation>
    </message>
    <message>
        <source>Historique : %1</source>
        <translation>History: %1</translation>
    </message>
    <message>
        <source>Présent : %1</source>
        <translation>Present: %1</translation>
    </message>
</context>
<context>
    <name>ExerciseResults</name>
    <message>
        <source>Vérifier un exercice : %1</source>
        <translation>Check an exercise: %1</translation>
    </message>
    <message>
        <source>%1
Programme vérifié : %2
Cas réussis : %3 sur %4 ; points : %5 sur %6</source>
        <translation>%1
Program checked: %2
Cases passed: %3 of %4; points: %5 of %6</translation>
    </message>
    <message>
        <source>Cas</source>
        <translation>Case</translation>
    </message>
    <message>
        <source>Résultat</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Raison</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>réussi</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>échoué</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ouvrir dans le débogueur</source>
        <translation>Open in the debugger</translation>
    </message>
    <message>
        <source>La machine préparée comme ce cas, arrêtée à son départ</source>
        <translation>The machine set up as this case, stopped at its start</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Fichiers (*.bin)</source>
        <translation>Files (*.bin)</translation>
    </message>
    <message>
        <source>fichier vide : rien n&apos;a été chargé</source>
        <translation>empty file: nothing was loaded</translation>
    </message>
    <message>
        <source>%1 octet chargé en %2</source>
        <translation>%1 byte loaded at %2</translation>
    </message>
    <message>
        <source>%1 octets chargés en %2</source>
        <translation>%1 bytes loaded at %2</translation>
    </message>
    <message>
        <source> ; %1 octet au-delà de la RAM ignoré</source>
        <translation>; %1 byte beyond the RAM ignored</translation>
    </message>
    <message>
        <source> ; %1 octets au-delà de la RAM ignorés</source>
        <translation>; %1 bytes beyond the RAM ignored</translation>
    </message>
    <message>
        <source>%1 octet de %2 sauvegardé dans %3</source>
        <translation>%1 byte of %2 saved to %3</translation>
    </message>
    <message>
        <source>%1 octets de %2 sauvegardés dans %3</source>
        <translation>%1 bytes of %2 saved to %3</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Chargement en mémoire</source>
        <translation>Load into memory</translation>
    </message>
    <message>
        <source>Chargement fichier Binaire</source>
        <translation>Load binary file</translation>
    </message>
    <message>
        <source>Adresse de chargement (hexadécimal) ?</source>
        <translation>Load address (hexadecimal)?</translation>
    </message>
    <message>
        <source>Erreur de chargement !</source>
        <translation>Load error!</translation>
    </message>
    <message>
        <source>Téléchargement effectué !</source>
        <translation>Loaded!</translation>
    </message>
    <message>
        <source>Sauver zone mémoire</source>
        <translation>Save memory range</translation>
    </message>
    <message>
        <source>Sauver zone mémoire en Fichier BIN</source>
        <translation>Save memory range as a BIN file</translation>
    </message>
    <message>
        <source>Adresse de départ (hexadécimal) ?</source>
        <translation>Start address (hexadecimal)?</translation>
    </message>
    <message>
        <source>Adresse de fin (hexadécimal) ?</source>
        <translation>End address (hexadecimal)?</translation>
    </message>
    <message>
        <source>Erreur d&apos;écriture !</source>
        <translation>Write error!</translation>
    </message>
    <message>
        <source>Sauvegarde effectuée !</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Ouvrir </source>
        <translation>Open </translation>
    </message>
    <message>
        <source>Sauvegarder</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ouverture Fichier ROM </source>
        <translation>Open ROM file </translation>
    </message>
    <message>
        <source>Fichiers (*.BIN *.ROM);;(*.*)</source>
        <translation>Files (*.BIN *.ROM);;(*.*)</translation>
    </message>
    <message>
        <source>Charger ROM</source>
        <translation>Load ROM</translation>
    </message>
    <message>
        <source>Ce fichier ne contient que %1 octet (%2 attendus) : les vecteurs manquent. Charger quand même ?</source>
        <translation>This file holds only %1 byte (%2 expected): the vectors are missing. Load it anyway?</translation>
    </message>
    <message>
        <source>Ce fichier ne contient que %1 octets (%2 attendus) : les vecteurs manquent. Charger quand même ?</source>
        <translation>This file holds only %1 bytes (%2 expected): the vectors are missing. Load it anyway?</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>Critical Error</translation>
    </message>
    <message>
        <source>Error loading ROM !</source>
        <translation>Error loading ROM !</translation>
    </message>
</context>
<context>
    <name>HistoryBar</name>
    <message>
        <source>Retour arrière jusqu&apos;au point d&apos;arrêt (Maj+F8)</source>
        <translation>Run back to the breakpoint (Shift+F8)</translation>
    </message>
    <message>
        <source>◀</source>
        <translation>◀</translation>
    </message>
    <message>
        <source>Pas arrière (Maj+F7)</source>
        <translation>Step back (Shift+F7)</translation>
    </message>
    <message>
        <source>▶|</source>
        <translation>▶|</translation>
    </message>
    <message>
        <source>Revenir au présent</source>
        <translation>Back to the present</translation>
    </message>
    <message>
        <source>Historique : glisser ou cliquer pour aller à une instruction enregistrée</source>
        <translation>History: drag or click to go to a recorded instruction</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>History</translation>
    </message>
    <message>
        <source>pas d&apos;historique</source>
        <translation>no history</translation>
    </message>
    <message>
        <source>%1 / %2 instr. · %3 cycles</source>
        <translation>%1 / %2 instr. · %3 cycles</translation>
    </message>
    <message>
        <source> · en arrière de %1 instr.</source>
        <translation> · %1 instr. back</translation>
    </message>
</context>
<context>
    <name>ListingPanel</name>
    <message>
        <source>Désassemblage</source>
        <translation>Disassembly</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Listing</translation>
    </message>
    <message>
        <source>Exécuter jusqu&apos;ici</source>
        <translation>Run to here</translation>
    </message>
    <message>
        <source>adresse ou symbole</source>
        <translation>address or symbol</translation>
    </message>
    <message>
        <source>Adresse inconnue : %1</source>
        <translation>Unknown address: %1</translation>
    </message>
    <message>
        <source>Step Out (Maj+F11)</source>
        <translation>Step Out (Shift+F11)</translation>
    </message>
    <message>
        <source>Exécution jusqu&apos;à %1</source>
        <translation>Running to %1</translation>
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
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Edition</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Outils</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Informations</source>
        <translation>&amp;Information</translation>
    </message>
    <message>
        <source>&amp;Marquage Reg</source>
        <translation>&amp;Register names</translation>
    </message>
    <message>
        <source>&amp;Nouveau</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Ouvrir</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Sauvegarder</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Charger fichier binaire</source>
        <translation>&amp;Load binary file</translation>
    </message>
    <message>
        <source>&amp;Sauver fivhier binaire</source>
        <translation>Save &amp;binary file</translation>
    </message>
    <message>
        <source>Charger &amp;ROM</source>
        <translation>Load &amp;ROM</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>&amp;Lancer Tape</source>
        <translation>&amp;Play Tape</translation>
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
        <translation>&amp;About</translation>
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
        <translation>S&amp;top Tape</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>Critical Error</translation>
    </message>
    <message>
        <source>Error loading ROM !</source>
        <translation>Error loading ROM !</translation>
    </message>
    <message>
        <source>ROM Loaded</source>
        <translation>ROM Loaded</translation>
    </message>
    <message>
        <source>Processor Freq = %1 KHz </source>
        <translation>Processor Freq = %1 KHz </translation>
    </message>
    <message>
        <source>Buffer : $%1 $%2 $%3 $%4   $%5 $%6 Key : $%7 / $%8</source>
        <translation>Buffer : $%1 $%2 $%3 $%4   $%5 $%6 Key : $%7 / $%8</translation>
    </message>
    <message>
        <source>Reading Tape %1%</source>
        <translation>Reading Tape %1%</translation>
    </message>
    <message>
        <source>Writing Tape</source>
        <translation>Writing Tape</translation>
    </message>
    <message>
        <source>Keyboard: </source>
        <translation>Keyboard: </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Touche « %1 » : aucune touche du Tarrabox</source>
        <translation>Key “%1”: not a Tarrabox key</translation>
    </message>
    <message>
        <source> Version V0
Émulateur écrit par l&apos;équipe du projet Tarrabox 6809
Micro processeur 6809, 2Ko RAM / 2 Ko ROM 1 PIA</source>
        <translation> Version V0
Emulator written by the Tarrabox 6809 project team
6809 microprocessor, 2 KB RAM / 2 KB ROM, 1 PIA</translation>
    </message>
    <message>
        <source>Oups ! Instruction 6809 illégale </source>
        <translation>Oops! Illegal 6809 instruction </translation>
    </message>
    <message>
        <source>Processeur arrêté : instruction illégale en %1 (Rst, Nouveau ou Charger ROM)</source>
        <translation>Processor stopped: illegal instruction at %1 (Rst, New or Load ROM)</translation>
    </message>
    <message>
        <source>&amp;Vitesse</source>
        <translation>&amp;Speed</translation>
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
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>Les réglages enregistrés n&apos;ont pas été lus : %1.</source>
        <translation>The saved settings were not read: %1.</translation>
    </message>
    <message>
        <source>Le fichier est conservé sous le nom %1 ; la fenêtre repart des réglages par défaut.</source>
        <translation>The file is kept as %1; the window starts from the default settings.</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;a pas pu être mis de côté ; les réglages de cette séance ne seront pas enregistrés.</source>
        <translation>The file %1 could not be set aside; this session&apos;s settings will not be saved.</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Charger programme</source>
        <translation>Load program</translation>
    </message>
    <message>
        <source>Sauver programme</source>
        <translation>Save program</translation>
    </message>
    <message>
        <source>Charger symboles</source>
        <translation>Load symbols</translation>
    </message>
    <message>
        <source>Ouvrir un fichier</source>
        <translation>Open a file</translation>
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
        <translation>Binary (*.bin)</translation>
    </message>
    <message>
        <source>Charger &amp;programme (S19, HEX, BIN)...</source>
        <translation>Load &amp;program (S19, HEX, BIN)...</translation>
    </message>
    <message>
        <source>&amp;Recharger le programme</source>
        <translation>&amp;Reload the program</translation>
    </message>
    <message>
        <source>Sauver pro&amp;gramme...</source>
        <translation>Save pro&amp;gram...</translation>
    </message>
    <message>
        <source>Charger s&amp;ymboles...</source>
        <translation>Load s&amp;ymbols...</translation>
    </message>
    <message>
        <source>Programmes (*.s19 *.srec *.mot *.s28 *.s37 *.hex *.ihx *.bin)</source>
        <translation>Programs (*.s19 *.srec *.mot *.s28 *.s37 *.hex *.ihx *.bin)</translation>
    </message>
    <message>
        <source>Tous les fichiers (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Programme refusé : %1
%2
Rien n&apos;a été chargé.</source>
        <translation>Program refused: %1
%2
Nothing was loaded.</translation>
    </message>
    <message>
        <source>Adresse de chargement (hexadécimal) ?</source>
        <translation>Load address (hexadecimal)?</translation>
    </message>
    <message>
        <source>Programme chargé : %1</source>
        <translation>Program loaded: %1</translation>
    </message>
    <message>
        <source>Attention : le programme écrit sur la pile et les variables du moniteur (%1-%2) ; le moniteur peut s&apos;arrêter ou se perdre.</source>
        <translation>Warning: the program writes over the monitor&apos;s stack and variables (%1-%2); the monitor may stop or lose its way.</translation>
    </message>
    <message>
        <source>Cnt lance le programme, Go montre son adresse.</source>
        <translation>Cnt starts the program, Go shows its address.</translation>
    </message>
    <message>
        <source>Adresse de départ non placée : la ROM n&apos;est pas le moniteur intégré.</source>
        <translation>Start address not set: the ROM is not the built-in monitor.</translation>
    </message>
    <message>
        <source>Symboles : %1 lus (%2)</source>
        <translation>Symbols: %1 read (%2)</translation>
    </message>
    <message>
        <source>Symboles non lus (%1) : %2</source>
        <translation>Symbols not read (%1): %2</translation>
    </message>
    <message>
        <source>Recharger le programme</source>
        <translation>Reload the program</translation>
    </message>
    <message>
        <source>Adresse de début (hexadécimal) ?</source>
        <translation>First address (hexadecimal)?</translation>
    </message>
    <message>
        <source>Adresse de fin (hexadécimal) ?</source>
        <translation>End address (hexadecimal)?</translation>
    </message>
    <message>
        <source>Adresse d&apos;exécution (hexadécimal) ?</source>
        <translation>Run address (hexadecimal)?</translation>
    </message>
    <message>
        <source>Erreur d&apos;écriture !
%1 : %2</source>
        <translation>Write error!
%1: %2</translation>
    </message>
    <message>
        <source>Sauvegarde effectuée !
%1-%2 (%3 octets), départ %4, dans %5</source>
        <translation>Saved!
%1-%2 (%3 bytes), start %4, in %5</translation>
    </message>
    <message>
        <source>Symboles (*.sym);;Tous les fichiers (*)</source>
        <translation>Symbols (*.sym);;All files (*)</translation>
    </message>
    <message>
        <source>Symboles refusés : %1
%2
Les symboles connus sont gardés.</source>
        <translation>Symbols refused: %1
%2
The symbols already known are kept.</translation>
    </message>
    <message>
        <source>%1 symboles lus : %2</source>
        <translation>%1 symbols read: %2</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été ouvert : %2</source>
        <translation>“%1” was not opened: %2</translation>
    </message>
    <message>
        <source>fichier introuvable.</source>
        <translation>file not found.</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier.</source>
        <translation>it is not a file.</translation>
    </message>
    <message>
        <source>ce texte n&apos;est pas une bande (une ligne « cycles niveau » par changement, niveau 0 ou 1).</source>
        <translation>this text is not a tape (one line “cycles level” per change, level 0 or 1).</translation>
    </message>
    <message>
        <source>ni S-records, ni Intel HEX, ni .bin, .rom, .sym, ni bande .txt.</source>
        <translation>neither S-records, Intel HEX, .bin, .rom, .sym nor a .txt tape.</translation>
    </message>
    <message>
        <source>Un seul fichier à la fois : %1 fichiers déposés, aucun n&apos;a été ouvert.</source>
        <translation>One file at a time: %1 files dropped, none was opened.</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été ouvert : ce n&apos;est pas un fichier local.</source>
        <translation>“%1” was not opened: it is not a local file.</translation>
    </message>
    <message>
        <source>Nouveau sour&amp;ce</source>
        <translation>New sour&amp;ce</translation>
    </message>
    <message>
        <source>Ouvrir so&amp;urce...</source>
        <translation>Open so&amp;urce...</translation>
    </message>
    <message>
        <source>Programme assemblé chargé : %1</source>
        <translation>Assembled program loaded: %1</translation>
    </message>
    <message>
        <source> ; adresse de départ non placée : la ROM n&apos;est pas le moniteur intégré</source>
        <translation>; start address not set: the ROM is not the built-in monitor</translation>
    </message>
    <message>
        <source>Programme non lancé : la ROM n&apos;est pas le moniteur intégré.</source>
        <translation>Program not started: the ROM is not the built-in monitor.</translation>
    </message>
    <message>
        <source>Lancement en %1...</source>
        <translation>Starting at %1...</translation>
    </message>
    <message>
        <source>Programme lancé en %1</source>
        <translation>Program started at %1</translation>
    </message>
    <message>
        <source>Fichiers (*.txt)</source>
        <translation>Files (*.txt)</translation>
    </message>
    <message>
        <source>Fichiers (*.txt);;Tous les fichiers (*)</source>
        <translation>Files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Save to Tape</source>
        <translation>Save to Tape</translation>
    </message>
    <message>
        <source>Load Tape File</source>
        <translation>Load Tape File</translation>
    </message>
    <message>
        <source>Tape not loaded !
</source>
        <translation>Tape not loaded !
</translation>
    </message>
    <message>
        <source>Playing Tape </source>
        <translation>Playing Tape </translation>
    </message>
    <message>
        <source>Tape stopped</source>
        <translation>Tape stopped</translation>
    </message>
    <message>
        <source>End of Tape</source>
        <translation>End of Tape</translation>
    </message>
    <message>
        <source> Save to Tape</source>
        <translation> Save to Tape</translation>
    </message>
    <message>
        <source>Do you want to save the Tape ?</source>
        <translation>Do you want to save the Tape ?</translation>
    </message>
    <message>
        <source>Save the Tape </source>
        <translation>Save the Tape </translation>
    </message>
    <message>
        <source>Tape not saved !
</source>
        <translation>Tape not saved !
</translation>
    </message>
    <message>
        <source> : </source>
        <translation>: </translation>
    </message>
    <message>
        <source>Tape Saved !
%1 bytes written to %2</source>
        <translation>Tape Saved !
%1 bytes written to %2</translation>
    </message>
    <message>
        <source>Saving Cancelled !</source>
        <translation>Saving Cancelled !</translation>
    </message>
    <message>
        <source>Coller comme touches</source>
        <translation>Paste as keys</translation>
    </message>
    <message>
        <source>Taper un fichier de touches</source>
        <translation>Type a key file</translation>
    </message>
    <message>
        <source>Co&amp;ller comme touches</source>
        <translation>Paste as &amp;keys</translation>
    </message>
    <message>
        <source>&amp;Taper un fichier de touches...</source>
        <translation>&amp;Type a key file...</translation>
    </message>
    <message>
        <source>Rien n&apos;a été tapé : le texte a une erreur.
</source>
        <translation>Nothing was typed: the text has an error.
</translation>
    </message>
    <message>
        <source>Aucune touche à taper.</source>
        <translation>No key to type.</translation>
    </message>
    <message>
        <source>Touches (*.txt *.keys *.lst);;Tous (*)</source>
        <translation>Keys (*.txt *.keys *.lst);;All (*)</translation>
    </message>
    <message>
        <source>Rien n&apos;a été tapé : %1
%2</source>
        <translation>Nothing was typed: %1
%2</translation>
    </message>
    <message>
        <source>Programme lancé</source>
        <translation>Program started</translation>
    </message>
    <message>
        <source>Frappe terminée</source>
        <translation>Typing done</translation>
    </message>
    <message>
        <source>Frappe annulée (%1 / %2)</source>
        <translation>Typing cancelled (%1 / %2)</translation>
    </message>
    <message>
        <source>Frappe : %1 / %2 touches (Échap pour arrêter)</source>
        <translation>Typing: %1 / %2 keys (Esc to stop)</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>History</translation>
    </message>
    <message>
        <source>La machine est revenue en arrière. Cette action efface la suite enregistrée (%1 cycles, %2 s de temps machine) : l&apos;exécution repartira d&apos;ici.

Continuer ?</source>
        <translation>The machine has gone back in time. This action drops the recorded future (%1 cycles, %2 s of machine time): execution goes on from here.

Continue?</translation>
    </message>
    <message>
        <source>Effacer la suite</source>
        <translation>Drop the future</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Vérifier un exercice</source>
        <translation>Check an exercise</translation>
    </message>
    <message>
        <source>Vérifier un e&amp;xercice...</source>
        <translation>Check an e&amp;xercise...</translation>
    </message>
    <message>
        <source>Exercices (*.toml);;Tous les fichiers (*)</source>
        <translation>Exercises (*.toml);;All files (*)</translation>
    </message>
    <message>
        <source>la source assemblée en dernier</source>
        <translation>the source assembled last</translation>
    </message>
    <message>
        <source>le programme %1, relu</source>
        <translation>the program %1, read again</translation>
    </message>
    <message>
        <source>la mémoire (0000-%1, départ %2)</source>
        <translation>the memory (0000-%1, start %2)</translation>
    </message>
    <message>
        <source>Exercice refusé : %1
%2</source>
        <translation>Exercise refused: %1
%2</translation>
    </message>
    <message>
        <source>Pas de programme à déboguer : %1</source>
        <translation>No program to debug: %1</translation>
    </message>
    <message>
        <source>Le cas « %1 » ne peut pas être préparé : %2</source>
        <translation>The case “%1” cannot be set up: %2</translation>
    </message>
    <message>
        <source>Cas « %1 » prêt dans le débogueur, arrêté au départ %2</source>
        <translation>Case “%1” ready in the debugger, stopped at its start %2</translation>
    </message>
    <message>
        <source>Programme assemblé non chargé : la suite enregistrée de l&apos;historique est gardée</source>
        <translation>Assembled program not loaded: the recorded future of the history is kept</translation>
    </message>
</context>
<context>
    <name>MemoryPanel</name>
    <message>
        <source>Mémoire</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>adresse ou symbole</source>
        <translation>address or symbol</translation>
    </message>
    <message>
        <source>Adresse inconnue : %1</source>
        <translation>Unknown address: %1</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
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
        <translation>Show</translation>
    </message>
    <message>
        <source>Suivre</source>
        <translation>Follow</translation>
    </message>
    <message>
        <source>Valeur refusée : %1</source>
        <translation>Value refused: %1</translation>
    </message>
    <message>
        <source>Écriture refusée à %1 (ROM ou rien à cette adresse)</source>
        <translation>Write refused at %1 (ROM or nothing at this address)</translation>
    </message>
    <message>
        <source>Dernière écriture en %1</source>
        <translation>Last write at %1</translation>
    </message>
    <message>
        <source>Modification annulée : la suite enregistrée de l&apos;historique est gardée</source>
        <translation>Change cancelled: the recorded future of the history is kept</translation>
    </message>
</context>
<context>
    <name>MessageText</name>
    <message>
        <source>Adresse invalide !
Aucune adresse n&apos;a été tapée ; adresses valides : de %1 à %2.</source>
        <translation>Invalid address!
No address was typed; valid addresses: %1 to %2.</translation>
    </message>
    <message>
        <source>Adresse invalide !
%1 est hors de la plage permise : de %2 à %3.</source>
        <translation>Invalid address!
%1 is outside the allowed range: %2 to %3.</translation>
    </message>
    <message>
        <source>Adresse invalide !
« %1 » n&apos;est pas un nombre hexadécimal (chiffres 0-9 et A-F) ; adresses valides : de %2 à %3.</source>
        <translation>Invalid address!
“%1” is not a hexadecimal number (digits 0-9 and A-F); valid addresses: %2 to %3.</translation>
    </message>
</context>
<context>
    <name>RegisterPanel</name>
    <message>
        <source>Registres</source>
        <translation>Registers</translation>
    </message>
    <message>
        <source>Cycles : %1 depuis l&apos;arrêt,
%2 depuis le reset</source>
        <translation>Cycles: %1 since the stop,
%2 since the reset</translation>
    </message>
    <message>
        <source>Valeur refusée pour %1 : %2</source>
        <translation>Value refused for %1: %2</translation>
    </message>
    <message>
        <source>Modification annulée : la suite enregistrée de l&apos;historique est gardée</source>
        <translation>Change cancelled: the recorded future of the history is kept</translation>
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
        <translation>6809 sources (*.asm *.s *.inc *.a09);;All files (*)</translation>
    </message>
    <message>
        <source>Rechercher</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Casse exacte</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Rechercher :</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Remplacer</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Tout remplacer</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>Remplacer par :</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>%1 remplacement(s)</source>
        <translation>%1 replacement(s)</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Nouveau source</source>
        <translation>&amp;New source</translation>
    </message>
    <message>
        <source>&amp;Ouvrir source...</source>
        <translation>&amp;Open source...</translation>
    </message>
    <message>
        <source>&amp;Enregistrer</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Enregistrer &amp;sous...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>&amp;Fermer l&apos;onglet</source>
        <translation>&amp;Close the tab</translation>
    </message>
    <message>
        <source>&amp;Edition</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Rétablir</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Re&amp;chercher...</source>
        <translation>&amp;Find...</translation>
    </message>
    <message>
        <source>Rechercher le &amp;suivant</source>
        <translation>Find &amp;next</translation>
    </message>
    <message>
        <source>Rem&amp;placer...</source>
        <translation>Re&amp;place...</translation>
    </message>
    <message>
        <source>&amp;Programme</source>
        <translation>&amp;Program</translation>
    </message>
    <message>
        <source>&amp;Assembler</source>
        <translation>&amp;Assemble</translation>
    </message>
    <message>
        <source>Assembler et &amp;lancer</source>
        <translation>Assemble and &amp;run</translation>
    </message>
    <message>
        <source>Pas à pas (&amp;ligne)</source>
        <translation>Step (&amp;line)</translation>
    </message>
    <message>
        <source>Pas par-&amp;dessus (ligne)</source>
        <translation>Step &amp;over (line)</translation>
    </message>
    <message>
        <source>&amp;Point d&apos;arrêt sur la ligne</source>
        <translation>&amp;Breakpoint on the line</translation>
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
        <translation>* New program for the Tarrabox 6809.
* Ctrl+B assembles and loads the program; F5 assembles it and starts it
* at START, as Cnt does. A click in the margin sets a breakpoint.

        ORG     $0100
START
        SWI                     ; back to the monitor
        END     START
</translation>
    </message>
    <message>
        <source>nouveau%1.asm</source>
        <translation>new%1.asm</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier</source>
        <translation>it is not a file</translation>
    </message>
    <message>
        <source>fichier introuvable</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été ouvert : %2.</source>
        <translation>“%1” was not opened: %2.</translation>
    </message>
    <message>
        <source>Ouvrir source</source>
        <translation>Open source</translation>
    </message>
    <message>
        <source>Enregistrer le source</source>
        <translation>Save the source</translation>
    </message>
    <message>
        <source>« %1 » n&apos;a pas été enregistré : %2
Le texte reste ici, non enregistré.</source>
        <translation>“%1” was not saved: %2
The text stays here, not saved.</translation>
    </message>
    <message>
        <source>Enregistré : %1 (%2 octets)</source>
        <translation>Saved: %1 (%2 bytes)</translation>
    </message>
    <message>
        <source>« %1 » a été modifié. Enregistrer les modifications ?</source>
        <translation>“%1” was changed. Save the changes?</translation>
    </message>
    <message>
        <source>pas encore enregistré</source>
        <translation>not saved yet</translation>
    </message>
    <message>
        <source>Non rouverts : %1</source>
        <translation>Not reopened: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>« %1 » introuvable</source>
        <translation>“%1” not found</translation>
    </message>
    <message>
        <source>avertissement</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>erreur</source>
        <translation>error</translation>
    </message>
    <message>
        <source>Rien à assembler : ouvrez ou créez un source.</source>
        <translation>Nothing to assemble: open or create a source.</translation>
    </message>
    <message>
        <source>le programme n&apos;a pas d&apos;octets : rien à charger</source>
        <translation>the program has no bytes: nothing to load</translation>
    </message>
    <message>
        <source>%1-%2 est hors de la RAM (%3-%4) : rien n&apos;a été chargé</source>
        <translation>%1-%2 is outside the RAM (%3-%4): nothing was loaded</translation>
    </message>
    <message>
        <source>END sans adresse de départ : le programme part de sa première adresse, %1</source>
        <translation>END without a start address: the program starts at its first address, %1</translation>
    </message>
    <message>
        <source>Assemblage : %1 erreur(s), rien n&apos;a été chargé.</source>
        <translation>Assembly: %1 error(s), nothing was loaded.</translation>
    </message>
    <message>
        <source>Source non chargé : %1 erreur(s)</source>
        <translation>Source not loaded: %1 error(s)</translation>
    </message>
    <message>
        <source>Point d&apos;arrêt retiré (ligne %1)</source>
        <translation>Breakpoint removed (line %1)</translation>
    </message>
    <message>
        <source>Point d&apos;arrêt noté ligne %1 : il prendra son adresse à l&apos;assemblage.</source>
        <translation>Breakpoint noted on line %1: it takes its address when the source is assembled.</translation>
    </message>
    <message>
        <source>Ligne %1 : pas de code, pas de point d&apos;arrêt.</source>
        <translation>Line %1: no code, no breakpoint.</translation>
    </message>
    <message>
        <source>Point d&apos;arrêt en %1 (ligne %2)</source>
        <translation>Breakpoint at %1 (line %2)</translation>
    </message>
    <message>
        <source>Assemblez d&apos;abord le programme (Ctrl+B).</source>
        <translation>Assemble the program first (Ctrl+B).</translation>
    </message>
    <message>
        <source>Pas à pas impossible : le débogueur n&apos;a pas de programme assemblé.</source>
        <translation>Cannot step: the debugger has no assembled program.</translation>
    </message>
    <message>
        <source>Arrêté en %1, ligne %2</source>
        <translation>Stopped at %1, line %2</translation>
    </message>
    <message>
        <source>
en $%1 : %2</source>
        <translation>
at $%1: %2</translation>
    </message>
</context>
<context>
    <name>WatchPanel</name>
    <message>
        <source>Surveillance mémoire</source>
        <translation>Memory watch</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Plage</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Accès</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>Arrêts</source>
        <translation>Stops</translation>
    </message>
    <message>
        <source>de</source>
        <translation>from</translation>
    </message>
    <message>
        <source>à (option)</source>
        <translation>to (optional)</translation>
    </message>
    <message>
        <source>écriture</source>
        <translation>write</translation>
    </message>
    <message>
        <source>lecture</source>
        <translation>read</translation>
    </message>
    <message>
        <source>les deux</source>
        <translation>both</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Adresse inconnue : %1</source>
        <translation>Unknown address: %1</translation>
    </message>
    <message>
        <source>Dernière écriture</source>
        <translation>Last write</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Chargement ...</source>
        <translation>Loading ...</translation>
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
        <translation>The RAM cleared, then the monitor restarts</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>New</translation>
    </message>
    <message>
        <source>S19, Intel HEX, binaire, .sym, .asm, bande .txt</source>
        <translation>S19, Intel HEX, binary, .sym, .asm, .txt tape</translation>
    </message>
    <message>
        <source>Charger programme…</source>
        <translation>Load program…</translation>
    </message>
    <message>
        <source>Sauver programme…</source>
        <translation>Save program…</translation>
    </message>
    <message>
        <source>Sauvegarder la RAM</source>
        <translation>Save the RAM</translation>
    </message>
    <message>
        <source>Ouvrir une RAM…</source>
        <translation>Open a RAM…</translation>
    </message>
    <message>
        <source>Charger ROM…</source>
        <translation>Load ROM…</translation>
    </message>
    <message>
        <source>ROM d&apos;origine</source>
        <translation>Built-in ROM</translation>
    </message>
    <message>
        <source>Lancer Tape…</source>
        <translation>Play Tape…</translation>
    </message>
    <message>
        <source>Arrêter Tape</source>
        <translation>Stop Tape</translation>
    </message>
    <message>
        <source>Coller comme touches…</source>
        <translation>Paste as keys…</translation>
    </message>
    <message>
        <source>Vitesse</source>
        <translation>Speed</translation>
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
        <translation>Information</translation>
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
        <translation>System</translation>
    </message>
    <message>
        <source>Face avant</source>
        <translation>Front panel</translation>
    </message>
    <message>
        <source>Afficheur</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Clavier : Échap</source>
        <translation>Keyboard: Escape</translation>
    </message>
    <message>
        <source>NMI</source>
        <translation>NMI</translation>
    </message>
    <message>
        <source>Clavier : F12</source>
        <translation>Keyboard: F12</translation>
    </message>
    <message>
        <source>Rst</source>
        <translation>Rst</translation>
    </message>
    <message>
        <source>Adresse du binaire</source>
        <translation>Address of the binary</translation>
    </message>
    <message>
        <source>Charger</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>De</source>
        <translation>From</translation>
    </message>
    <message>
        <source>à</source>
        <translation>to</translation>
    </message>
    <message>
        <source>départ</source>
        <translation>start</translation>
    </message>
    <message>
        <source>Sauver (.s19)</source>
        <translation>Save (.s19)</translation>
    </message>
    <message>
        <source>Do you want to save the Tape ?</source>
        <translation>Do you want to save the Tape ?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Touches à taper (noms de touches, chiffres hexadécimaux, lignes de listing) :</source>
        <translation>Keys to type (key names, hexadecimal digits, listing lines):</translation>
    </message>
    <message>
        <source>Taper</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Éditeur</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Débogueur</source>
        <translation>Debugger</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>Assembler</source>
        <translation>Assemble</translation>
    </message>
    <message>
        <source>Ctrl+Entrée</source>
        <translation>Ctrl+Enter</translation>
    </message>
    <message>
        <source>Charger et lancer</source>
        <translation>Load and run</translation>
    </message>
    <message>
        <source>Ouvrir source…</source>
        <translation>Open source…</translation>
    </message>
    <message>
        <source>Enregistrer source</source>
        <translation>Save source</translation>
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
        <translation>Run</translation>
    </message>
    <message>
        <source>Maj+F5</source>
        <translation>Shift+F5</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>F11</source>
        <translation>F11</translation>
    </message>
    <message>
        <source>Pas à pas</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>F10</source>
        <translation>F10</translation>
    </message>
    <message>
        <source>Pas par-dessus</source>
        <translation>Step over</translation>
    </message>
    <message>
        <source>Maj+F11</source>
        <translation>Shift+F11</translation>
    </message>
    <message>
        <source>Sortir</source>
        <translation>Step out</translation>
    </message>
    <message>
        <source>Désassemblage</source>
        <translation>Disassembly</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>Points d&apos;arrêt</source>
        <translation>Breakpoints</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Mémoire</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>Déposez un programme, des symboles, une bande ou une source</source>
        <translation>Drop a program, symbols, a tape or a source</translation>
    </message>
    <message>
        <source>Micro processeur 6809, 2Ko RAM / 2 Ko ROM 1 PIA — édition web</source>
        <translation>6809 microprocessor, 2 KB RAM / 2 KB ROM, 1 PIA — web edition</translation>
    </message>
    <message>
        <source>Espace</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Échap</source>
        <translation>Escape</translation>
    </message>
    <message>
        <source>Clavier : %1</source>
        <translation>Keyboard: %1</translation>
    </message>
    <message>
        <source>Frappe : %1 / %2 touches</source>
        <translation>Typing: %1 / %2 keys</translation>
    </message>
    <message>
        <source>Frappe terminée : %1 touches</source>
        <translation>Typing done: %1 keys</translation>
    </message>
    <message>
        <source>Instruction illégale à %1 encore : processeur arrêté (Rst ou Nouveau le relance)</source>
        <translation>Illegal instruction at %1 again: processor held (Rst or New starts it again)</translation>
    </message>
    <message>
        <source>Instruction illégale à %1 : le processeur redémarre</source>
        <translation>Illegal instruction at %1: the processor restarts</translation>
    </message>
    <message>
        <source>End of Tape</source>
        <translation>End of Tape</translation>
    </message>
    <message>
        <source>Processor Freq = %1 KHz </source>
        <translation>Processor Freq = %1 KHz </translation>
    </message>
    <message>
        <source>Reading Tape %1%</source>
        <translation>Reading Tape %1%</translation>
    </message>
    <message>
        <source>Writing Tape</source>
        <translation>Writing Tape</translation>
    </message>
    <message>
        <source>Tape Saved !</source>
        <translation>Tape Saved !</translation>
    </message>
    <message>
        <source>Saving Cancelled !</source>
        <translation>Saving Cancelled !</translation>
    </message>
    <message>
        <source>Tape stopped</source>
        <translation>Tape stopped</translation>
    </message>
    <message>
        <source>Bande %1 lancée</source>
        <translation>Tape %1 playing</translation>
    </message>
    <message>
        <source>%1 : %2 symboles</source>
        <translation>%1: %2 symbols</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 : à quelle adresse ?</source>
        <translation>%1: at what address?</translation>
    </message>
    <message>
        <source> ; </source>
        <translation>; </translation>
    </message>
    <message>
        <source> ; adresse de départ non placée : la ROM n&apos;est pas le moniteur intégré</source>
        <translation>; start address not set: the ROM is not the built-in monitor</translation>
    </message>
    <message>
        <source>Adresse invalide : quatre chiffres hexadécimaux au plus</source>
        <translation>Invalid address: four hexadecimal digits at most</translation>
    </message>
    <message>
        <source>%1 : une ROM fait au plus 2048 octets (%2)</source>
        <translation>%1: a ROM is 2048 bytes at most (%2)</translation>
    </message>
    <message>
        <source>ROM %1 chargée</source>
        <translation>ROM %1 loaded</translation>
    </message>
    <message>
        <source>RAM %1 chargée</source>
        <translation>RAM %1 loaded</translation>
    </message>
    <message>
        <source>%1 : une image de RAM fait 2048 octets (%2)</source>
        <translation>%1: a RAM image is 2048 bytes (%2)</translation>
    </message>
    <message>
        <source>Sauver programme : adresses hexadécimales de quatre chiffres au plus</source>
        <translation>Save program: hexadecimal addresses of four digits at most</translation>
    </message>
    <message>
        <source>Sauver programme : la plage doit être dans la RAM (0000-07FF), la fin après le début</source>
        <translation>Save program: the range must be in the RAM (0000-07FF), the end after the start</translation>
    </message>
    <message>
        <source>Programme %1-%2 sauvé (départ %3)</source>
        <translation>Program %1-%2 saved (start %3)</translation>
    </message>
    <message>
        <source>ROM d&apos;origine chargée</source>
        <translation>Built-in ROM loaded</translation>
    </message>
    <message>
        <source>ligne %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>programme</source>
        <translation>program</translation>
    </message>
    <message>
        <source> : </source>
        <translation>: </translation>
    </message>
    <message>
        <source>Assemblage réussi : aucun octet</source>
        <translation>Assembled: no bytes</translation>
    </message>
    <message>
        <source>Assemblage réussi : %1-%2</source>
        <translation>Assembled: %1-%2</translation>
    </message>
    <message>
        <source>%1 erreurs</source>
        <translation>%1 errors</translation>
    </message>
    <message>
        <source>%1 erreur</source>
        <translation>%1 error</translation>
    </message>
    <message>
        <source>Aucun octet à charger</source>
        <translation>No bytes to load</translation>
    </message>
    <message>
        <source>Programme non chargé : des octets hors de la RAM (0000-07FF)</source>
        <translation>Program not loaded: bytes outside the RAM (0000-07FF)</translation>
    </message>
    <message>
        <source>Programme assemblé chargé : %1</source>
        <translation>Assembled program loaded: %1</translation>
    </message>
    <message>
        <source> ; lancé en %1</source>
        <translation>; started at %1</translation>
    </message>
    <message>
        <source> ; non lancé : la ROM n&apos;est pas le moniteur intégré</source>
        <translation>; not started: the ROM is not the built-in monitor</translation>
    </message>
    <message>
        <source>Source %1 ouverte</source>
        <translation>Source %1 opened</translation>
    </message>
    <message>
        <source>Registres : arrêtez d&apos;abord le processeur (Stop)</source>
        <translation>Registers: stop the processor first (Stop)</translation>
    </message>
    <message>
        <source>Registre %1 : valeur refusée</source>
        <translation>Register %1: value refused</translation>
    </message>
    <message>
        <source>Arrêté</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>En marche</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>ligne %1 : %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Cliquer : point d&apos;arrêt</source>
        <translation>Click: breakpoint</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Point d&apos;arrêt : adresse invalide</source>
        <translation>Breakpoint: invalid address</translation>
    </message>
    <message>
        <source>Programme %1 introuvable (%2)</source>
        <translation>Program %1 not found (%2)</translation>
    </message>
    <message>
        <source>Symboles %1 introuvables (%2)</source>
        <translation>Symbols %1 not found (%2)</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Retour arrière jusqu&apos;au point d&apos;arrêt (Maj+F8)</source>
        <translation>Run back to the breakpoint (Shift+F8)</translation>
    </message>
    <message>
        <source>Retour arrière</source>
        <translation>Run back</translation>
    </message>
    <message>
        <source>Pas arrière (Maj+F7)</source>
        <translation>Step back (Shift+F7)</translation>
    </message>
    <message>
        <source>Pas arrière</source>
        <translation>Step back</translation>
    </message>
    <message>
        <source>Historique : glisser ou cliquer pour aller à une instruction enregistrée</source>
        <translation>History: drag or click to go to a recorded instruction</translation>
    </message>
    <message>
        <source>Revenir au présent</source>
        <translation>Back to the present</translation>
    </message>
    <message>
        <source>Surveillance mémoire</source>
        <translation>Memory watch</translation>
    </message>
    <message>
        <source>de</source>
        <translation>from</translation>
    </message>
    <message>
        <source>à (option)</source>
        <translation>to (optional)</translation>
    </message>
    <message>
        <source>écriture</source>
        <translation>write</translation>
    </message>
    <message>
        <source>lecture</source>
        <translation>read</translation>
    </message>
    <message>
        <source>les deux</source>
        <translation>both</translation>
    </message>
    <message>
        <source>Revenir à l&apos;instruction qui a écrit en dernier l&apos;octet de cette adresse</source>
        <translation>Go back to the instruction that last wrote the byte at this address</translation>
    </message>
    <message>
        <source>Dernière écriture</source>
        <translation>Last write</translation>
    </message>
    <message>
        <source>Annulé : la suite enregistrée est gardée</source>
        <translation>Cancelled: the recorded future is kept</translation>
    </message>
    <message>
        <source>Surveillance active</source>
        <translation>Watch enabled</translation>
    </message>
    <message>
        <source>Arrêts : %1</source>
        <translation>Stops: %1</translation>
    </message>
    <message>
        <source>Adresse inconnue : %1</source>
        <translation>Unknown address: %1</translation>
    </message>
    <message>
        <source>pas d&apos;historique</source>
        <translation>no history</translation>
    </message>
    <message>
        <source>%1 / %2 instr. · %3 cycles</source>
        <translation>%1 / %2 instr. · %3 cycles</translation>
    </message>
    <message>
        <source> · en arrière de %1 instr.</source>
        <translation> · %1 instr. back</translation>
    </message>
    <message>
        <source>PC=%1, instruction n° %2 de l&apos;historique</source>
        <translation>PC=%1, instruction no. %2 of the history</translation>
    </message>
    <message>
        <source>Début de l&apos;historique : rien n&apos;est enregistré avant ce point</source>
        <translation>Start of the history: nothing is recorded before this point</translation>
    </message>
    <message>
        <source>Pas arrière : %1</source>
        <translation>Step back: %1</translation>
    </message>
    <message>
        <source>Retour arrière au point d&apos;arrêt %1 : %2</source>
        <translation>Back to breakpoint %1: %2</translation>
    </message>
    <message>
        <source>Retour arrière à la surveillance mémoire : %1</source>
        <translation>Back to the memory watch: %1</translation>
    </message>
    <message>
        <source>Retour arrière : aucun arrêt avant, début de l&apos;historique (%1)</source>
        <translation>Run back: no stop before, start of the history (%1)</translation>
    </message>
    <message>
        <source>Présent : %1</source>
        <translation>Present: %1</translation>
    </message>
    <message>
        <source>Dernière écriture en %1 : aucune dans l&apos;historique</source>
        <translation>Last write at %1: none in the history</translation>
    </message>
    <message>
        <source>Dernière écriture en %1 : l&apos;instruction à exécuter, %2</source>
        <translation>Last write at %1: the instruction about to run, %2</translation>
    </message>
    <message>
        <source>Historique : %1</source>
        <translation>History: %1</translation>
    </message>
    <message>
        <source>La machine est revenue en arrière. Cette action efface la suite enregistrée (%1 cycles, %2 s de temps machine) : l&apos;exécution repartira d&apos;ici.

Continuer ?</source>
        <translation>The machine has gone back in time. This action drops the recorded future (%1 cycles, %2 s of machine time): execution goes on from here.

Continue?</translation>
    </message>
    <message>
        <source>Les cas d&apos;un exercice (.toml) sur le programme chargé</source>
        <translation>The cases of an exercise (.toml) on the program loaded</translation>
    </message>
    <message>
        <source>Vérifier un exercice…</source>
        <translation>Check an exercise…</translation>
    </message>
    <message>
        <source>Cas</source>
        <translation>Case</translation>
    </message>
    <message>
        <source>Résultat</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Raison</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Jusqu&apos;à la ligne suivante du source</source>
        <translation>To the next line of the source</translation>
    </message>
    <message>
        <source>Pas à pas (ligne)</source>
        <translation>Step (line)</translation>
    </message>
    <message>
        <source>Un appel fait sur la ligne s&apos;exécute en entier</source>
        <translation>A call made on the line runs whole</translation>
    </message>
    <message>
        <source>Pas par-dessus (ligne)</source>
        <translation>Step over (line)</translation>
    </message>
    <message>
        <source>Voir la ligne dans l&apos;éditeur</source>
        <translation>Show the line in the editor</translation>
    </message>
    <message>
        <source>Exercice refusé : %1
%2</source>
        <translation>Exercise refused: %1
%2</translation>
    </message>
    <message>
        <source>la source assemblée en dernier</source>
        <translation>the source assembled last</translation>
    </message>
    <message>
        <source>le programme %1</source>
        <translation>the program %1</translation>
    </message>
    <message>
        <source>la mémoire (0000-%1, départ %2)</source>
        <translation>the memory (0000-%1, start %2)</translation>
    </message>
    <message>
        <source>Vérifier un exercice : %1</source>
        <translation>Check an exercise: %1</translation>
    </message>
    <message>
        <source>%1
Programme vérifié : %2
Cas réussis : %3 sur %4 ; points : %5 sur %6</source>
        <translation>%1
Program checked: %2
Cases passed: %3 of %4; points: %5 of %6</translation>
    </message>
    <message>
        <source>réussi</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>échoué</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>Ouvrir dans le débogueur</source>
        <translation>Open in the debugger</translation>
    </message>
    <message>
        <source>La machine préparée comme ce cas, arrêtée à son départ</source>
        <translation>The machine set up as this case, stopped at its start</translation>
    </message>
    <message>
        <source>Le cas « %1 » ne peut pas être préparé : %2</source>
        <translation>The case “%1” cannot be set up: %2</translation>
    </message>
    <message>
        <source>Cas « %1 » : la machine est arrêtée au départ du programme</source>
        <translation>Case “%1”: the machine is stopped at the program’s start</translation>
    </message>
    <message>
        <source>Assemblez d&apos;abord le programme (Ctrl+B).</source>
        <translation>Assemble the program first (Ctrl+B).</translation>
    </message>
    <message>
        <source>Ligne %1 : pas de code, pas de point d&apos;arrêt.</source>
        <translation>Line %1: no code, no breakpoint.</translation>
    </message>
    <message>
        <source>Point d&apos;arrêt en %1 (ligne %2)</source>
        <translation>Breakpoint at %1 (line %2)</translation>
    </message>
    <message>
        <source>Point d&apos;arrêt retiré (ligne %1)</source>
        <translation>Breakpoint removed (line %1)</translation>
    </message>
    <message>
        <source>Pas à pas impossible : le débogueur n&apos;a pas de programme assemblé.</source>
        <translation>Cannot step: the debugger has no assembled program.</translation>
    </message>
    <message>
        <source>Exercice %1 introuvable (%2)</source>
        <translation>Exercise %1 not found (%2)</translation>
    </message>
</context>
</TS>
