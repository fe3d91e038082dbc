#include "filecommands.h"

#include "lastfolder.h"
#include "memoryimage.h"
#include "ram6116.h"
#include "rom2716.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace filecommands {

namespace {

using memoryimage::Status;

constexpr uint32_t lastRamAddress = CRAM6116::memorySize - 1;

const QString binaryFilter = QStringLiteral("Fichiers (*.bin)");

// Asks for a hexadecimal address. Returns false when the dialog was
// cancelled or left empty; `valid` tells whether the text was a number.
bool askAddress(QWidget *parent, const QString &title, const QString &label, uint32_t *value, bool *valid)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString(), &accepted);
    if (!accepted || text.isEmpty())
        return false;
    *valid = memoryimage::parseHexAddress(text, value);
    return true;
}

void inform(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text);
}

void warn(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text);
}

QString hex4(uint32_t value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// "1 octet", "7 octets", "1 048 448 octets": French groups the thousands of
// long numbers with a blank.
QString bytes(qint64 count)
{
    QString digits = QString::number(count);
    if (digits.size() > 4)
        for (int i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, QLatin1Char(' '));
    return digits + (count == 1 ? QStringLiteral(" octet") : QStringLiteral(" octets"));
}

QString range(uint32_t first, qint64 count)
{
    if (count == 1)
        return hex4(first);
    return hex4(first) + QChar(0x2013) + hex4(uint32_t(first + count - 1));
}

// What a successful load did: how many bytes went where, and what was left
// out because it lay beyond the RAM.
QString loadedLine(uint32_t address, const memoryimage::Report &report)
{
    if (report.fileSize == 0)
        return QStringLiteral("fichier vide : rien n'a été chargé");
    QString line = bytes(report.copied) + (report.copied == 1 ? QStringLiteral(" chargé en ") : QStringLiteral(" chargés en "))
                   + range(address, report.copied);
    const qint64 left = report.fileSize - report.copied;
    if (left > 0)
        line += QStringLiteral(" ; ") + bytes(left) + QStringLiteral(" au-delà de la RAM ignoré")
                + (left == 1 ? QString() : QStringLiteral("s"));
    return line;
}

QString savedLine(const QString &path, uint32_t start, const memoryimage::Report &report)
{
    return bytes(report.copied) + QStringLiteral(" de ") + range(start, report.copied)
           + (report.copied == 1 ? QStringLiteral(" sauvegardé dans ") : QStringLiteral(" sauvegardés dans "))
           + QFileInfo(path).fileName();
}

// Why it failed: the file's name and the system's reason.
QString failedLine(const QString &path, const QString &reason)
{
    if (path.isEmpty())
        return reason;
    return QFileInfo(path).fileName() + QStringLiteral(" : ") + reason;
}

QString twoLines(const QString &text, const QString &line)
{
    return text + QLatin1Char('\n') + line;
}

}

void loadRange(QWidget *parent, uint8_t *ram)
{
    const QString title = QStringLiteral("Chargement en mémoire");
    const QString path = lastfolder::openFileName(parent, QStringLiteral("Chargement fichier Binaire"), binaryFilter);
    uint32_t address = 0;
    bool valid = false;
    if (!askAddress(parent, title, QStringLiteral("Adresse de chargement (hexadécimal) ?"), &address, &valid))
        return;
    // Only the RAM's own 2 KB can receive bytes; an address above it would
    // copy nothing, so it is refused rather than reported as loaded.
    if (!valid || address > lastRamAddress) {
        warn(parent, title, QStringLiteral("Adresse invalide !"));
        return;
    }
    memoryimage::Report report;
    if (memoryimage::loadIntoRam(path, ram, address, nullptr, &report) != Status::Ok) {
        warn(parent, title, twoLines(QStringLiteral("Erreur de chargement !"), failedLine(path, report.reason)));
        return;
    }
    inform(parent, title, twoLines(QStringLiteral("Téléchargement effectué !"), loadedLine(address, report)));
}

void saveRange(QWidget *parent, const uint8_t *ram)
{
    const QString title = QStringLiteral("Sauver zone mémoire");
    const QString invalid = QStringLiteral("Adresse invalide !");
    const QString path =
        lastfolder::saveFileName(parent, QStringLiteral("Sauver zone mémoire en Fichier BIN"), binaryFilter);
    uint32_t start = 0;
    bool valid = false;
    if (!askAddress(parent, title, QStringLiteral("Adresse de départ (hexadécimal) ?"), &start, &valid)
        || !valid || start > lastRamAddress - 1) {
        warn(parent, title, invalid);
        return;
    }
    uint32_t end = 0;
    valid = false;
    if (!askAddress(parent, title, QStringLiteral("Adresse de fin (hexadécimal) ?"), &end, &valid)
        || !valid || start >= end || end > lastRamAddress) {
        warn(parent, title, invalid);
        return;
    }
    memoryimage::Report report;
    if (memoryimage::saveFromRam(path, ram, start, end, &report) != Status::Ok) {
        warn(parent, title, twoLines(QStringLiteral("Erreur d'écriture !"), failedLine(path, report.reason)));
        return;
    }
    inform(parent, title, twoLines(QStringLiteral("Sauvegarde effectuée !"), savedLine(path, start, report)));
}

void openRam(QWidget *parent, uint8_t *ram)
{
    const QString path = lastfolder::openFileName(parent, QStringLiteral("Chargement fichier Binaire"), binaryFilter);
    memoryimage::Report report;
    if (memoryimage::loadIntoRam(path, ram, 0, nullptr, &report) != Status::Ok) {
        warn(parent, QStringLiteral("Ouvrir"),
             twoLines(QStringLiteral("Erreur de chargement !"), failedLine(path, report.reason)));
        return;
    }
    inform(parent, QStringLiteral("Ouvrir "), twoLines(QStringLiteral("Téléchargement effectué !"), loadedLine(0, report)));
}

void saveRam(QWidget *parent, const uint8_t *ram)
{
    const QString title = QStringLiteral("Sauvegarder");
    const QString path =
        lastfolder::saveFileName(parent, QStringLiteral("Sauver zone mémoire en Fichier BIN"), binaryFilter);
    memoryimage::Report report;
    if (memoryimage::saveFromRam(path, ram, 0, lastRamAddress, &report) != Status::Ok) {
        warn(parent, title, twoLines(QStringLiteral("Erreur d'écriture !"), failedLine(path, report.reason)));
        return;
    }
    inform(parent, title, twoLines(QStringLiteral("Sauvegarde effectuée !"), savedLine(path, 0, report)));
}

QString chooseRom(QWidget *parent, QByteArray *image)
{
    const QString path = lastfolder::openFileName(parent, QStringLiteral("Ouverture Fichier ROM "),
                                                  QStringLiteral("Fichiers (*.BIN *.ROM);;(*.*)"));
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
        QMessageBox question(QMessageBox::Question, QStringLiteral("Charger ROM"),
                             QStringLiteral("Ce fichier ne contient que %1 octets (%2 attendus) : les vecteurs "
                                            "manquent. Charger quand même ?")
                                 .arg(read.size())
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

bool romImageReadable(const QString &path, QByteArray *image)
{
    QByteArray read;
    QString reason;
    if (memoryimage::readRomImage(path, &read, &reason)) {
        if (image)
            *image = read;
        return true;
    }
    // No parent, as for the same box at start-up.
    QMessageBox::critical(nullptr, QStringLiteral("Critical Error"),
                          twoLines(QStringLiteral("Error loading ROM !"), failedLine(path, reason)));
    return false;
}

}
