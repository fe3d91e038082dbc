#include "englishtext.h"

#include <string_view>

namespace englishtext {

namespace {

// French message, English message; %1... are the same arguments in both.
// An argument that is itself a message of the catalogue (a reason after a
// file name, a system reason after "erreur de lecture") is given in English
// too. More specific messages come before the ones they would also match.
struct Entry
{
    const char *french;
    const char *english;
};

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
    // A loaded program's summary, one line each
    {"%1-%2 : 1 octet", "%1-%2: 1 byte"},
    {"%1-%2 : %3 octets", "%1-%2: %3 bytes"},
    {"Total : 1 octet", "Total: 1 byte"},
    {"Total : %1 octets", "Total: %1 bytes"},
    {"Départ : %1", "Start: %1"},
    // Symbol files
    {"nom de symbole « %1 » invalide", "invalid symbol name \"%1\""},
    {"« EQU » attendu après « %1 »", "\"EQU\" expected after \"%1\""},
    {"valeur attendue après « EQU »", "value expected after \"EQU\""},
    {"valeur « %1 » illisible", "unreadable value \"%1\""},
    {"texte en trop : « %1 »", "extra text: \"%1\""},
    {"« %1 » déjà défini ligne %2 avec une autre valeur", "\"%1\" already defined on line %2 with another value"},
    // The bounded reader (the same words as its own English ones)
    {"pas un fichier texte : octet nul à la ligne %1", "not a text file: NUL byte at line %1"},
    {"pas un fichier texte : octet de contrôle %1 à la ligne %2", "not a text file: control byte 0x%1 at line %2"},
    {"fichier trop grand (%1 octets ; %2 au plus)", "file too large (%1 bytes; %2 at most)"},
    {"fichier trop grand (%1\xc2\xa0octets ; %2 au plus)", "file too large (%1 bytes; %2 at most)"},
    {"fichier trop grand (plus de %1)", "file too large (more than %1)"},
    {"erreur de lecture : %1", "read error: %1"},
    {"toujours en attente de données à la limite de temps", "still waiting for data at the time limit"},
    {"fichier introuvable", "file not found"},
    {"dossier introuvable", "folder not found"},
    {"accès refusé", "access denied"},
    {"permission refusée", "permission denied"},
    {"un élément du chemin n'est pas un dossier", "a part of the path is not a folder"},
    {"nom trop long", "name too long"},
    {"trop de liens symboliques", "too many symbolic links"},
    {"erreur d'entrée-sortie", "input/output error"},
    {"périphérique absent", "no such device"},
    {"trop de fichiers ouverts", "too many open files"},
    {"erreur du système (%1)", "system error (%1)"},
    {"c'est un dossier", "it is a folder"},
    {"aucun fichier choisi", "no file chosen"},
    {"disque plein", "disk full"},
    {"disque en lecture seule", "read-only disk"},
    {"erreur inconnue", "unknown error"},
};

bool isArgument(const char *text, std::size_t at, std::size_t size)
{
    return at + 1 < size && text[at] == '%' && text[at + 1] >= '1' && text[at + 1] <= '9';
}

// A French message against a text, its arguments captured: each argument
// is the shortest text (one character at least) after which the rest
// matches. Arguments are tried only where the words after them occur, and
// the work is bounded, so a long or hostile text costs little.
class Matcher
{
public:
    Matcher(std::string_view pattern, std::string_view text) : pattern(pattern), text(text) {}

    bool matches() { return match(0, 0); }
    std::string_view argument(int n) const { return arguments[n]; }

private:
    bool match(std::size_t p, std::size_t t)
    {
        if (--budget < 0)
            return false;
        while (p < pattern.size() && !isArgument(pattern.data(), p, pattern.size())) {
            if (t >= text.size() || text[t] != pattern[p])
                return false;
            ++p;
            ++t;
        }
        if (p == pattern.size())
            return t == text.size();
        const int n = pattern[p + 1] - '0';
        const std::size_t next = p + 2;
        std::size_t wordsEnd = next;
        while (wordsEnd < pattern.size() && !isArgument(pattern.data(), wordsEnd, pattern.size()))
            ++wordsEnd;
        const std::string_view words = pattern.substr(next, wordsEnd - next);
        if (t >= text.size())
            return false;
        if (words.empty() && wordsEnd == pattern.size()) {
            arguments[n] = text.substr(t);
            return true;
        }
        if (words.empty()) {
            for (std::size_t end = t + 1; end < text.size(); ++end) {
                arguments[n] = text.substr(t, end - t);
                if (match(next, end))
                    return true;
            }
            return false;
        }
        for (std::size_t at = text.find(words, t + 1); at != std::string_view::npos; at = text.find(words, at + 1)) {
            arguments[n] = text.substr(t, at - t);
            if (match(next, at))
                return true;
            if (budget < 0)
                return false;
        }
        return false;
    }

    std::string_view pattern;
    std::string_view text;
    std::string_view arguments[10];
    int budget = 10000;
};

void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string translated(const std::string &french, int depth);

// An argument as the readers write it: « c », "d'octet 1F", a size with
// French units and grouping, or a message of its own.
std::string argumentInEnglish(std::string text, int depth)
{
    if (text.size() >= 6 && text.compare(0, 3, "\xc2\xab ") == 0 && text.compare(text.size() - 3, 3, " \xc2\xbb") == 0)
        return '"' + text.substr(3, text.size() - 6) + '"';
    if (text.compare(0, 8, "d'octet ") == 0)
        return "byte " + text.substr(8);
    replaceAll(text, "\xc2\xa0Mio", " MiB");
    replaceAll(text, "\xc2\xa0Kio", " KiB");
    replaceAll(text, "\xc2\xa0octets", " bytes");
    replaceAll(text, "\xc2\xa0", ",");
    return translated(text, depth + 1);
}

std::string translated(const std::string &french, int depth)
{
    // A message quoted inside a message inside a message is as deep as
    // the readers go; the bound keeps a hostile text from going further.
    if (depth > 3)
        return french;
    // "ligne N : " before a message: the line, then the message.
    static const std::string linePrefix = "ligne ";
    if (french.compare(0, linePrefix.size(), linePrefix) == 0) {
        std::size_t digits = linePrefix.size();
        while (digits < french.size() && french[digits] >= '0' && french[digits] <= '9')
            ++digits;
        if (digits > linePrefix.size() && french.compare(digits, 3, " : ") == 0)
            return "line " + french.substr(linePrefix.size(), digits - linePrefix.size()) + ": "
                   + translated(french.substr(digits + 3), depth + 1);
    }
    for (const Entry &entry : catalogue) {
        Matcher match(entry.french, french);
        if (!match.matches())
            continue;
        // Arguments in one pass, so that an argument holding "%2" stays as it is.
        std::string result;
        const std::string english = entry.english;
        for (std::size_t i = 0; i < english.size(); ++i) {
            if (isArgument(english.data(), i, english.size())) {
                result += argumentInEnglish(std::string(match.argument(english[i + 1] - '0')), depth);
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

std::string inEnglish(const std::string &french)
{
    // Lines apart: a summary has one message per line.
    std::string english;
    std::size_t from = 0;
    for (std::size_t end = french.find('\n'); end != std::string::npos; end = french.find('\n', from)) {
        english += translated(french.substr(from, end - from), 0) + '\n';
        from = end + 1;
    }
    return english + translated(french.substr(from), 0);
}

}
