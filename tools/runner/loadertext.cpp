/*
 * Turns a loader's French message into English by matching it against a table of message
 * templates. inEnglish first takes off a leading line number, then messageInEnglish tries the
 * compiled templates in table order and fills the English wording of the first that fits with the
 * captured arguments. The patterns are built from the catalogue on the first call and shared by
 * later ones. Matching is on the exact wording, so a French text changed in a loader without its
 * entry here comes out untranslated.
 */
#include "loadertext.h"

#include <QRegularExpression>

#include <vector>

namespace loadertext {

namespace {

// French message, English message; %1... are the same arguments in both.
// More specific messages come before the ones they would also match.
struct Entry
{
    // Placeholders must appear in the order %1, %2, %3 here: the pattern's groups are numbered by
    // position, not by the digit written.
    const char *french;
    // May use the arguments in another order, since each is fetched by its number.
    const char *english;
};

// Order matters because an argument matches any run of characters. "adresse de départ 12345
// au-delà de FFFF" would also fit "adresse %1 au-delà de FFFF", with "de départ 12345" as its
// argument, so the start address entry has to stay above it.
const Entry catalogue[] = {
    // S-records and Intel HEX
    {"caractère %1 inattendu en colonne %2", "unexpected character %1 at column %2"},
    {"nombre impair de chiffres hexadécimaux (%1)", "odd number of hexadecimal digits (%1)"},
    {"enregistrement trop long (%1 octets)", "record too long (%1 bytes)"},
    {"somme de contrôle %1 attendue, %2 lue", "checksum %1 expected, %2 read"},
    {"données de %1 à %2, au-delà de FFFF", "data from %1 to %2, past FFFF"},
    {"données en %1-%2 hors de la RAM (%3-%4)", "data at %1-%2 outside the RAM (%3-%4)"},
    {"l'octet en %1 est déjà donné ligne %2", "the byte at %1 is already given on line %2"},
    {"adresse de départ %1 au-delà de FFFF", "start address %1 past FFFF"},
    {"deuxième adresse de départ %1 (ligne %2 : %3)", "second start address %1 (line %2: %3)"},
    {"le fichier ne contient aucune donnée", "the file holds no data"},
    {"enregistrement après l'enregistrement de fin (ligne %1)", "record after the end record (line %1)"},
    {"enregistrement S attendu", "S-record expected"},
    {"type d'enregistrement S%1 inconnu", "unknown record type S%1"},
    {"enregistrement sans longueur", "record without a length"},
    {"longueur %1 annoncée, %2 octets de données lus", "length %1 announced, %2 data bytes read"},
    {"longueur %1 annoncée, %2 octets lus", "length %1 announced, %2 bytes read"},
    {"longueur %1 trop courte pour un enregistrement S%2", "length %1 too short for an S%2 record"},
    {"enregistrement de données après le compte S5/S6 (ligne %1)", "data record after the S5/S6 count (line %1)"},
    {"adresse étendue %1 (type %2) : seules les adresses sur 16 bits sont acceptées",
     "extended address %1 (type %2): only 16-bit addresses are accepted"},
    {"adresse %1 au-delà de FFFF", "address %1 past FFFF"},
    {"S%1 compte %2 enregistrements de données, %3 lus", "S%1 counts %2 data records, %3 read"},
    {"enregistrement Intel HEX (« : ») attendu", "Intel HEX record (\":\") expected"},
    {"enregistrement trop court (%1 octets, 5 au moins)", "record too short (%1 bytes, at least 5)"},
    {"un enregistrement de type %1 doit avoir %2 octets de données, il en a %3",
     "a record of type %1 must have %2 data bytes, it has %3"},
    {"type d'enregistrement %1 inconnu", "unknown record type %1"},
    {"fichier incomplet : aucun enregistrement de fin (type 01)", "incomplete file: no end record (type 01)"},
    {"ni S-records ni Intel HEX", "neither S-records nor Intel HEX"},
    {"le fichier est vide", "the file is empty"},
    {"le fichier ne contient aucun enregistrement", "the file holds no records"},
    {"adresse %1 hors de la RAM (%2-%3)", "address %1 outside the RAM (%2-%3)"},
    {"%1 octets à partir de %2 dépassent la fin de la RAM (%3)", "%1 bytes from %2 run past the end of the RAM (%3)"},
    // Text checks (the same words as the bounded reader's English ones)
    {"pas un fichier texte : octet nul à la ligne %1", "not a text file: NUL byte at line %1"},
    {"pas un fichier texte : octet de contrôle %1 à la ligne %2", "not a text file: control byte 0x%1 at line %2"},
    // Symbol files
    {"nom de symbole « %1 » invalide", "invalid symbol name \"%1\""},
    {"« EQU » attendu après « %1 »", "\"EQU\" expected after \"%1\""},
    {"valeur attendue après « EQU »", "value expected after \"EQU\""},
    {"valeur « %1 » illisible", "unreadable value \"%1\""},
    {"texte en trop : « %1 »", "extra text: \"%1\""},
    {"« %1 » déjà défini ligne %2 avec une autre valeur", "\"%1\" already defined on line %2 with another value"},
    {"fichier trop grand (%1 octets ; %2 au plus)", "file too large (%1 bytes; at most %2)"},
};

struct Compiled
{
    QRegularExpression pattern;
    QString english;
};

// Each French message as a whole-text pattern with its arguments captured.
const std::vector<Compiled> &compiled()
{
    static const std::vector<Compiled> table = [] {
        std::vector<Compiled> result;
        const QRegularExpression argument(QStringLiteral("%[1-9]"));
        for (const Entry &entry : catalogue) {
            const QString french = QString::fromUtf8(entry.french);
            QString pattern = QStringLiteral("^");
            // End of the last placeholder handled, and so the start of the literal text still to
            // be copied.
            int at = 0;
            for (auto match = argument.globalMatch(french); match.hasNext();) {
                const auto m = match.next();
                // Escaped because the messages hold parentheses and other characters that mean
                // something in a pattern. For "somme de contrôle %1 attendue, %2 lue" the first
                // literal is characters 0 to 17, and the next starts at 20, after "%1".
                pattern += QRegularExpression::escape(french.mid(at, m.capturedStart() - at));
                // Needs at least one character, so a message with an empty argument does not
                // match. Being lazy, it stops at the first place where the rest of the template
                // fits.
                pattern += QStringLiteral("(.+?)");
                at = m.capturedEnd();
            }
            // The tail after the last placeholder, or the whole message when it has none.
            pattern += QRegularExpression::escape(french.mid(at)) + QStringLiteral("$");
            result.push_back({QRegularExpression(pattern), QString::fromUtf8(entry.english)});
        }
        return result;
    }();
    return table;
}

// An argument as the loaders quote it: « c » or "d'octet 1F".
QString argumentInEnglish(QString text)
{
    // Drops two characters at each end, the guillemet and its space: "« G »" becomes "G" in
    // straight quotes.
    if (text.startsWith(QStringLiteral("« ")) && text.endsWith(QStringLiteral(" »")))
        return QLatin1Char('"') + text.mid(2, text.size() - 4) + QLatin1Char('"');
    // The prefix is eight characters long, so "d'octet 1F" becomes "byte 1F".
    if (text.startsWith(QStringLiteral("d'octet ")))
        return QStringLiteral("byte ") + text.mid(8);
    return text;
}

QString messageInEnglish(const QString &french)
{
    for (const Compiled &entry : compiled()) {
        const QRegularExpressionMatch match = entry.pattern.match(french);
        if (!match.hasMatch())
            continue;
        QString english = entry.english;
        // Arguments in one pass, so that an argument holding "%2" stays as it is.
        QString result;
        for (int i = 0; i < english.size(); ++i) {
            if (english[i] == QLatin1Char('%') && i + 1 < english.size() && english[i + 1].isDigit()) {
                // The digit picks the capture group: "checksum %1 expected, %2 read" with 3A and
                // 3B captured gives "checksum 3A expected, 3B read".
                result += argumentInEnglish(match.captured(english[i + 1].digitValue()));
                ++i;
            } else {
                result += english[i];
            }
        }
        return result;
    }
    return french;
}

}

QString inEnglish(const QString &french)
{
    // The message part may span several lines, hence the option; without it the dot would stop at
    // a line break and the prefix would stay French.
    static const QRegularExpression linePrefix(QStringLiteral("^ligne (\\d+) : (.*)$"),
                                               QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch line = linePrefix.match(french);
    if (line.hasMatch())
        return QStringLiteral("line %1: %2").arg(line.captured(1), messageInEnglish(line.captured(2)));
    return messageInEnglish(french);
}

}
