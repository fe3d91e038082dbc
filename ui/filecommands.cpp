#include "filecommands.h"

#include "memoryimage.h"
#include "ram6116.h"

#include <QDir>
#include <QFileDialog>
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

}

void loadRange(QWidget *parent, uint8_t *ram)
{
    const QString title = QStringLiteral("Chargement en mémoire");
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Chargement fichier Binaire"),
                                                      QDir::homePath(), binaryFilter);
    uint32_t address = 0;
    bool valid = false;
    if (!askAddress(parent, title, QStringLiteral("Adresse de chargement (hexadécimal) ?"), &address, &valid))
        return;
    // Only the RAM's own 2 KB can receive bytes; an address above it would
    // copy nothing, so it is refused rather than reported as loaded.
    if (!valid || address > lastRamAddress) {
        inform(parent, title, QStringLiteral("Adresse invalide !"));
        return;
    }
    if (memoryimage::loadIntoRam(path, ram, address) != Status::Ok) {
        inform(parent, title, QStringLiteral("Erreur de chargement !"));
        return;
    }
    inform(parent, title, QStringLiteral("Téléchargement effectué !"));
}

void saveRange(QWidget *parent, const uint8_t *ram)
{
    const QString title = QStringLiteral("Sauver zone mémoire");
    const QString invalid = QStringLiteral("Adresse invalide !");
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Sauver zone mémoire en Fichier BIN"),
                                                      QDir::homePath(), binaryFilter);
    uint32_t start = 0;
    bool valid = false;
    if (!askAddress(parent, title, QStringLiteral("Adresse de départ (hexadécimal) ?"), &start, &valid)
        || !valid || start > lastRamAddress - 1) {
        inform(parent, title, invalid);
        return;
    }
    uint32_t end = 0;
    valid = false;
    if (!askAddress(parent, title, QStringLiteral("Adresse de fin (hexadécimal) ?"), &end, &valid)
        || !valid || start >= end || end > lastRamAddress) {
        inform(parent, title, invalid);
        return;
    }
    if (memoryimage::saveFromRam(path, ram, start, end) != Status::Ok) {
        inform(parent, title, QStringLiteral("Erreur d'écriture !"));
        return;
    }
    inform(parent, title, QStringLiteral("Sauvegarde effectuée !"));
}

void openRam(QWidget *parent, uint8_t *ram)
{
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Chargement fichier Binaire"),
                                                      QDir::homePath(), binaryFilter);
    if (memoryimage::loadIntoRam(path, ram, 0) != Status::Ok) {
        inform(parent, QStringLiteral("Ouvrir"), QStringLiteral("Erreur de chargement !"));
        return;
    }
    inform(parent, QStringLiteral("Ouvrir "), QStringLiteral("Téléchargement effectué !"));
}

void saveRam(QWidget *parent, const uint8_t *ram)
{
    const QString title = QStringLiteral("Sauvegarder");
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Sauver zone mémoire en Fichier BIN"),
                                                      QDir::homePath(), binaryFilter);
    if (memoryimage::saveFromRam(path, ram, 0, lastRamAddress) != Status::Ok) {
        inform(parent, title, QStringLiteral("Erreur d'écriture !"));
        return;
    }
    inform(parent, title, QStringLiteral("Sauvegarde effectuée !"));
}

QString chooseRom(QWidget *parent, QByteArray *image)
{
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Ouverture Fichier ROM "),
                                                      QDir::homePath(),
                                                      QStringLiteral("Fichiers (*.BIN *.ROM);;(*.*)"));
    if (path.isEmpty())
        return QString();
    // Read before anything is replaced: an unreadable file must not cost
    // the user the running machine.
    return readRom(path, image) ? path : QString();
}

bool readRom(const QString &path, QByteArray *image)
{
    if (memoryimage::readRomImage(path, image))
        return true;
    // No parent, as for the same box at start-up.
    QMessageBox::critical(nullptr, QStringLiteral("Critical Error"), QStringLiteral("Error loading ROM !"));
    return false;
}

}
