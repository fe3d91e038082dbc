#include "filecommands.h"
#include "language.h"

#include "hexnumber.h"

#include "lastfolder.h"
#include "messagetext.h"
#include "memoryimage.h"
#include "ram6116.h"
#include "rom2716.h"

#include <cerrno>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace filecommands {

namespace {

// The context of these commands' texts in the translations.
class FileCommands
{
    Q_DECLARE_TR_FUNCTIONS(FileCommands)
};

using memoryimage::Status;

constexpr uint32_t lastRamAddress = CRAM6116::memorySize - 1;

QString binaryFilter() { return FileCommands::tr("Fichiers (*.bin)"); }

void inform(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text);
}

void warn(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text);
}

using messagetext::hex4;

QString range(uint32_t first, qint64 count)
{
    if (count == 1)
        return hex4(first);
    return hex4(first) + QChar(0x2013) + hex4(uint32_t(first + count - 1));
}

// What a successful load did: how many bytes went where, and what was left
// out because it lay beyond the RAM. Whole sentences, singular and plural,
// so that each language words them its own way.
QString loadedLine(uint32_t address, const memoryimage::Report &report)
{
    if (report.fileSize == 0)
        return FileCommands::tr("fichier vide : rien n'a été chargé");
    QString line = (report.copied == 1 ? FileCommands::tr("%1 octet chargé en %2")
                                       : FileCommands::tr("%1 octets chargés en %2"))
                       .arg(messagetext::groupedNumber(report.copied), range(address, report.copied));
    const qint64 left = report.fileSize - report.copied;
    if (left > 0)
        line += (left == 1 ? FileCommands::tr(" ; %1 octet au-delà de la RAM ignoré")
                           : FileCommands::tr(" ; %1 octets au-delà de la RAM ignorés"))
                    .arg(messagetext::groupedNumber(left));
    return line;
}

QString savedLine(const QString &path, uint32_t start, const memoryimage::Report &report)
{
    return (report.copied == 1 ? FileCommands::tr("%1 octet de %2 sauvegardé dans %3")
                               : FileCommands::tr("%1 octets de %2 sauvegardés dans %3"))
        .arg(messagetext::groupedNumber(report.copied), range(start, report.copied), QFileInfo(path).fileName());
}

// Why it failed: the file's name and the system's reason.
QString failedLine(const QString &path, const QString &reason)
{
    if (path.isEmpty())
        return reason;
    return FileCommands::tr("%1 : %2").arg(QFileInfo(path).fileName(), reason);
}

QString failedLine(const QString &path, const std::string &reason)
{
    return failedLine(path, language::readerText(reason));
}

QString twoLines(const QString &text, const QString &line)
{
    return text + QLatin1Char('\n') + line;
}

}

bool askAddressIn(QWidget *parent, const QString &title, const QString &label, uint32_t first, uint32_t last,
                  uint32_t *value, bool emptyCancels, const QString &initial)
{
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &accepted).trimmed();
    if (!accepted || (text.isEmpty() && emptyCancels))
        return false;
    uint32_t typed = 0;
    const std::string typedText = text.toStdString();
    if (text.trimmed().isEmpty())
        warn(parent, title, messagetext::noAddressTyped(first, last));
    else if (!hexnumber::isWellFormed(typedText))
        warn(parent, title, messagetext::notHexadecimal(text, first, last));
    else if (!hexnumber::parse(typedText, 0xFFFFFFFF, &typed) || typed < first || typed > last)
        warn(parent, title,
             messagetext::addressOutOfRange(text.size() <= 4 ? messagetext::hex4(typed) : text.toUpper(), first, last));
    else {
        *value = typed;
        return true;
    }
    return false;
}

void loadRange(QWidget *parent, uint8_t *ram)
{
    const QString title = FileCommands::tr("Chargement en mémoire");
    const QString path = lastfolder::openFileName(parent, FileCommands::tr("Chargement fichier Binaire"), binaryFilter());
    if (path.isEmpty())
        return; // cancelled: nothing to load, nothing to say
    // Only the RAM's own 2 KB can receive bytes; an address above it would
    // copy nothing, so it is refused rather than reported as loaded. An
    // empty address ends the command as a cancel does.
    uint32_t address = 0;
    if (!askAddressIn(parent, title, FileCommands::tr("Adresse de chargement (hexadécimal) ?"), 0, lastRamAddress,
                      &address, true))
        return;
    memoryimage::Report report;
    if (memoryimage::loadIntoRam(path.toStdString(), ram, address, nullptr, &report) != Status::Ok) {
        warn(parent, title, twoLines(FileCommands::tr("Erreur de chargement !"), failedLine(path, report.reason)));
        return;
    }
    inform(parent, title, twoLines(FileCommands::tr("Téléchargement effectué !"), loadedLine(address, report)));
}

void saveRange(QWidget *parent, const uint8_t *ram)
{
    const QString title = FileCommands::tr("Sauver zone mémoire");
    const QString path =
        lastfolder::saveFileName(parent, FileCommands::tr("Sauver zone mémoire en Fichier BIN"), binaryFilter());
    if (path.isEmpty())
        return;
    // The range holds two bytes at least: the start leaves room for an end
    // after it.
    uint32_t start = 0;
    if (!askAddressIn(parent, title, FileCommands::tr("Adresse de départ (hexadécimal) ?"), 0, lastRamAddress - 1,
                      &start))
        return;
    uint32_t end = 0;
    if (!askAddressIn(parent, title, FileCommands::tr("Adresse de fin (hexadécimal) ?"), start + 1, lastRamAddress,
                      &end))
        return;
    memoryimage::Report report;
    if (memoryimage::saveFromRam(path.toStdString(), ram, start, end, &report) != Status::Ok) {
        warn(parent, title, twoLines(FileCommands::tr("Erreur d'écriture !"), failedLine(path, report.reason)));
        return;
    }
    inform(parent, title, twoLines(FileCommands::tr("Sauvegarde effectuée !"), savedLine(path, start, report)));
}

void openRam(QWidget *parent, uint8_t *ram)
{
    const QString path = lastfolder::openFileName(parent, FileCommands::tr("Chargement fichier Binaire"), binaryFilter());
    if (path.isEmpty())
        return; // cancelled
    memoryimage::Report report;
    if (memoryimage::loadIntoRam(path.toStdString(), ram, 0, nullptr, &report) != Status::Ok) {
        warn(parent, FileCommands::tr("Ouvrir"),
             twoLines(FileCommands::tr("Erreur de chargement !"), failedLine(path, report.reason)));
        return;
    }
    inform(parent, FileCommands::tr("Ouvrir "), twoLines(FileCommands::tr("Téléchargement effectué !"), loadedLine(0, report)));
}

void saveRam(QWidget *parent, const uint8_t *ram)
{
    const QString title = FileCommands::tr("Sauvegarder");
    const QString path =
        lastfolder::saveFileName(parent, FileCommands::tr("Sauver zone mémoire en Fichier BIN"), binaryFilter());
    if (path.isEmpty())
        return; // cancelled
    memoryimage::Report report;
    if (memoryimage::saveFromRam(path.toStdString(), ram, 0, lastRamAddress, &report) != Status::Ok) {
        warn(parent, title, twoLines(FileCommands::tr("Erreur d'écriture !"), failedLine(path, report.reason)));
        return;
    }
    inform(parent, title, twoLines(FileCommands::tr("Sauvegarde effectuée !"), savedLine(path, 0, report)));
}

QString chooseRom(QWidget *parent, QByteArray *image)
{
    const QString path = lastfolder::openFileName(parent, FileCommands::tr("Ouverture Fichier ROM "),
                                                  FileCommands::tr("Fichiers (*.BIN *.ROM);;(*.*)"));
    if (path.isEmpty())
        return QString();
    // Read before anything is replaced: an unreadable file must not cost
    // the user the running machine.
    QByteArray read;
    if (!romImageReadable(path, &read))
        return QString();
    // A short image leaves the vectors at the top of the EPROM blank (FF),
    // and the processor would start at FFFF: ask before replacing a working
    // machine with that.
    if (read.size() < CROM2716::imageSize) {
        QMessageBox question(QMessageBox::Question, FileCommands::tr("Charger ROM"),
                             (read.size() == 1 ? FileCommands::tr("Ce fichier ne contient que %1 octet (%2 attendus) : "
                                                                  "les vecteurs manquent. Charger quand même ?")
                                               : FileCommands::tr("Ce fichier ne contient que %1 octets (%2 attendus) : "
                                                                  "les vecteurs manquent. Charger quand même ?"))
                                 .arg(messagetext::groupedNumber(read.size()))
                                 .arg(CROM2716::imageSize),
                             QMessageBox::Yes | QMessageBox::No, parent);
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes)
            return QString();
    }
    if (image)
        *image = read;
    return path;
}

bool readRomImage(const QString &path, QByteArray *image, QString *reason)
{
    if (path.startsWith(QLatin1Char(':'))) {
        // The built-in image, compiled into the application: the machine's
        // reader knows only files. Its size goes to the debug log as a
        // file's does.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (reason)
                *reason = language::readerText(memoryimage::reasonText(path.toStdString(), ENOENT));
            return false;
        }
        qDebug("%lld", static_cast<long long>(file.size()));
        *image = file.read(CROM2716::imageSize);
        return true;
    }
    std::vector<uint8_t> bytes;
    std::string why;
    if (!memoryimage::readRomImage(path.toStdString(), &bytes, &why)) {
        if (reason)
            *reason = language::readerText(why);
        return false;
    }
    *image = QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
    return true;
}

bool romImageReadable(const QString &path, QByteArray *image)
{
    QByteArray read;
    QString reason;
    if (readRomImage(path, &read, &reason)) {
        if (image)
            *image = read;
        return true;
    }
    // No parent, as for the same box at start-up.
    QMessageBox::critical(nullptr, FileCommands::tr("Critical Error"),
                          twoLines(FileCommands::tr("Error loading ROM !"), failedLine(path, reason)));
    return false;
}

}
