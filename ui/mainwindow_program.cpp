// MainWindow's program commands: programs as the user's tools write them
// (S-records, Intel HEX, raw binary) into the RAM and out again, their symbol
// files, and files dropped on the window. The checks and formats are the
// core's programloader and CSymbolTable; this file asks, reports and
// dispatches.
#include "filecommands.h"
#include "language.h"
#include "hexnumber.h"
#include "lastfolder.h"
#include "mainwindow.h"
#include "memoryimage.h"
#include "messagetext.h"
#include "programloader.h"
#include "debugpanels.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

namespace {

QString loadTitle() { return MainWindow::tr("Charger programme"); }
QString saveTitle() { return MainWindow::tr("Sauver programme"); }
QString symbolsTitle() { return MainWindow::tr("Charger symboles"); }
QString openTitle() { return MainWindow::tr("Ouvrir un fichier"); }

QString sRecordFilter() { return MainWindow::tr("S-records (*.s19 *.srec *.mot *.s28 *.s37)"); }
QString intelHexFilter() { return MainWindow::tr("Intel HEX (*.hex *.ihx)"); }
QString binaryFilter() { return MainWindow::tr("Binaire (*.bin)"); }

using messagetext::hex4;

// A tape file is plain text, one "cycles level" pair a line (blank lines
// aside): digits, blanks, then a single 0 or 1.
bool isTapeText(const std::string &text)
{
    const QByteArray content = QByteArray::fromStdString(text);
    int lines = 0;
    for (const QByteArray &raw : content.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() != 2 || (words[1] != "0" && words[1] != "1"))
            return false;
        for (char c : words[0])
            if (c < '0' || c > '9')
                return false;
        ++lines;
    }
    return lines > 0;
}

} // namespace

void MainWindow::setUpProgramCommands()
{
    // Built here rather than in the form: the Edition menu gets its program
    // commands after the raw memory ones.
    ui->menuEdition->addSeparator();
    actionChargerProgramme = ui->menuEdition->addAction(tr("Charger &programme (S19, HEX, BIN)..."));
    actionChargerProgramme->setObjectName(QStringLiteral("actionCharger_programme"));
    actionChargerProgramme->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    actionRechargerProgramme = ui->menuEdition->addAction(tr("&Recharger le programme"));
    actionRechargerProgramme->setObjectName(QStringLiteral("actionRecharger_programme"));
    actionRechargerProgramme->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    actionRechargerProgramme->setEnabled(false);
    actionSauverProgramme = ui->menuEdition->addAction(tr("Sauver pro&gramme..."));
    actionSauverProgramme->setObjectName(QStringLiteral("actionSauver_programme"));
    actionChargerSymboles = ui->menuEdition->addAction(tr("Charger s&ymboles..."));
    actionChargerSymboles->setObjectName(QStringLiteral("actionCharger_symboles"));
    connect(actionChargerProgramme, &QAction::triggered, this, &MainWindow::loadProgramCommand);
    connect(actionRechargerProgramme, &QAction::triggered, this, &MainWindow::reloadProgramCommand);
    connect(actionSauverProgramme, &QAction::triggered, this, &MainWindow::saveProgramCommand);
    connect(actionChargerSymboles, &QAction::triggered, this, &MainWindow::loadSymbolsCommand);
    setAcceptDrops(true);
}

void MainWindow::loadProgramCommand()
{
    const QString filters = QStringList{tr("Programmes (*.s19 *.srec *.mot *.s28 *.s37 *.hex *.ihx *.bin)"),
                                        sRecordFilter(), intelHexFilter(), binaryFilter(),
                                        tr("Tous les fichiers (*)")}
                                .join(QStringLiteral(";;"));
    const QString path = lastfolder::openFileName(this, loadTitle(), filters);
    if (!path.isEmpty())
        loadProgramFile(path);
}

// The program assembled again: the same file, its symbols read anew (the
// debugger's labelled breakpoints follow them), a binary at the address it
// was given last time.
void MainWindow::reloadProgramCommand()
{
    if (!lastProgramPath.isEmpty())
        loadProgramFile(lastProgramPath, true);
}

// Reads the whole program first; the RAM changes only once it was read
// without fault, and the start goes to the monitor only when the ROM is the
// built-in monitor, which keeps it where Go and Cnt take it.
bool MainWindow::loadProgramFile(const QString &path, bool reload)
{
    const QString name = QFileInfo(path).fileName();
    const auto refuse = [&](const QString &why) {
        QMessageBox::warning(this, loadTitle(),
                             tr("Programme refusé : %1\n%2\nRien n'a été chargé.").arg(name, why));
        return false;
    };
    std::string content;
    programloader::Error error;
    if (!programloader::readContent(path.toStdString(), &content, &error))
        return refuse(language::readerText(error.text));
    if (!controller.mayTakeInput())
        return false;

    programloader::Program program;
    if (programloader::formatFor(path.toStdString(), content) == programloader::Format::Binary) {
        uint32_t address = lastProgramAddress;
        if (!reload
            && !filecommands::askAddressIn(this, loadTitle(), tr("Adresse de chargement (hexadécimal) ?"),
                                           0, programloader::ramLast, &address, true))
            return false;
        lastProgramAddress = address;
        if (!programloader::parseBinary(content, address, &program, &error))
            return refuse(language::readerText(error.text));
    } else if (!programloader::parseText(content, &program, &error)) {
        return refuse(language::readerText(error.text));
    }

    const bool monitorRuns = programloader::hasBuiltinMonitor(board);
    const CMachineController::ProgramStart start = controller.loadProgram(program);
    QStringList report{tr("Programme chargé : %1").arg(name),
                       language::readerText(programloader::describe(program))};
    if (monitorRuns && programloader::overlapsMonitorData(program))
        report << tr("Attention : le programme écrit sur la pile et les variables du moniteur "
                                 "(%1-%2) ; le moniteur peut s'arrêter ou se perdre.")
                      .arg(hex4(programloader::monitorDataFirst), hex4(programloader::monitorDataLast));
    if (start == CMachineController::ProgramStart::Monitor)
        report << tr("Cnt lance le programme, Go montre son adresse.");
    else if (start == CMachineController::ProgramStart::NotPlaced)
        report << tr("Adresse de départ non placée : la ROM n'est pas le moniteur intégré.");

    // tarrasm writes the symbols beside the program, under the same name.
    const QFileInfo info(path);
    for (const QString &suffix : {QStringLiteral(".sym"), QStringLiteral(".SYM")}) {
        const QString symbolPath = info.dir().filePath(info.completeBaseName() + suffix);
        if (!QFileInfo::exists(symbolPath))
            continue;
        FileError symbolError;
        if (symbols.readFile(symbolPath.toStdString(), &symbolError))
            report << tr("Symboles : %1 lus (%2)")
                          .arg(symbols.programSymbols().size())
                          .arg(QFileInfo(symbolPath).fileName());
        else
            report << tr("Symboles non lus (%1) : %2").arg(QFileInfo(symbolPath).fileName(), language::readerText(symbolError.text));
        break;
    }
    lastProgramPath = path;
    lastProgramKind = LastProgram::File;
    lastProgramBinary = program.format == programloader::Format::Binary;
    actionRechargerProgramme->setEnabled(true);
    if (debugPanels) {
        debugPanels->symbolsChanged();
        if (!program.blocks.empty())
            debugPanels->showProgram(program.hasStart ? program.start : program.blocks.front().address);
    }
    QMessageBox::information(this, reload ? tr("Recharger le programme") : loadTitle(),
                             report.join(QLatin1Char('\n')));
    return true;
}

void MainWindow::saveProgramCommand()
{
    QString selected = sRecordFilter();
    QString path = QFileDialog::getSaveFileName(this, saveTitle(), lastfolder::directory(),
                                                sRecordFilter() + QStringLiteral(";;") + intelHexFilter(), &selected);
    if (path.isEmpty())
        return;
    lastfolder::remember(path);
    const bool intelHex = selected == intelHexFilter();
    if (QFileInfo(path).suffix().isEmpty())
        path += intelHex ? QStringLiteral(".hex") : QStringLiteral(".s19");

    uint32_t first = 0, last = 0, start = 0;
    if (!filecommands::askAddressIn(this, saveTitle(), tr("Adresse de début (hexadécimal) ?"), 0,
                                    programloader::ramLast, &first))
        return;
    if (!filecommands::askAddressIn(this, saveTitle(), tr("Adresse de fin (hexadécimal) ?"), first,
                                    programloader::ramLast, &last))
        return;
    if (!filecommands::askAddressIn(this, saveTitle(), tr("Adresse d'exécution (hexadécimal) ?"), 0, 0xFFFF,
                                    &start, false, hex4(first)))
        return;

    const uint8_t *ram = board.ram->storage();
    const std::string text =
        intelHex ? programloader::writeIntelHex(ram, uint16_t(first), uint16_t(last), uint16_t(start))
                 : programloader::writeSRecords(ram, uint16_t(first), uint16_t(last), uint16_t(start),
                                                QFileInfo(path).fileName().toStdString());
    memoryimage::Report written;
    if (memoryimage::saveBytes(path.toStdString(), text.data(), text.size(), &written) != memoryimage::Status::Ok) {
        // The user must know which file failed and why to choose another.
        QMessageBox::warning(this, saveTitle(),
                             tr("Erreur d'écriture !\n%1 : %2")
                                 .arg(QFileInfo(path).fileName(), language::readerText(written.reason)));
        return;
    }
    QMessageBox::information(this, saveTitle(),
                             tr("Sauvegarde effectuée !\n%1-%2 (%3 octets), départ %4, dans %5")
                                 .arg(hex4(first), hex4(last))
                                 .arg(messagetext::groupedNumber(last - first + 1))
                                 .arg(hex4(start), QFileInfo(path).fileName()));
}

void MainWindow::loadSymbolsCommand()
{
    const QString path =
        lastfolder::openFileName(this, symbolsTitle(), tr("Symboles (*.sym);;Tous les fichiers (*)"));
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    FileError error;
    if (!symbols.readFile(path.toStdString(), &error)) {
        QMessageBox::warning(this, symbolsTitle(),
                             tr("Symboles refusés : %1\n%2\nLes symboles connus sont gardés.")
                                 .arg(name, language::readerText(error.text)));
        return;
    }
    debugPanels->symbolsChanged();
    QMessageBox::information(this, symbolsTitle(),
                             tr("%1 symboles lus : %2").arg(symbols.programSymbols().size()).arg(name));
}

bool MainWindow::openPath(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName().isEmpty() ? path : info.fileName();
    const auto refuse = [&](const QString &why) {
        QMessageBox::warning(this, openTitle(), tr("« %1 » n'a pas été ouvert : %2").arg(name, why));
        return false;
    };
    if (!info.exists())
        return refuse(tr("fichier introuvable."));
    if (!info.isFile())
        return refuse(tr("ce n'est pas un fichier."));
    const QString suffix = info.suffix().toLower();

    if (suffix == QLatin1String("rom")) {
        // "Charger ROM" with its checks: a file that cannot be read keeps
        // the running machine.
        QByteArray image;
        if (!filecommands::romImageReadable(path, &image) || !controller.mayTakeInput())
            return false;
        romPath = path;
        buildMachine(image);
        return true;
    }
    // Sources go to the editor, where they assemble.
    if (suffix == QLatin1String("asm") || suffix == QLatin1String("a09") || suffix == QLatin1String("s") ||
        suffix == QLatin1String("inc"))
        return openSource(path);
    if (suffix == QLatin1String("sym")) {
        FileError error;
        if (!symbols.readFile(path.toStdString(), &error))
            return refuse(language::readerText(error.text));
        debugPanels->symbolsChanged();
        QMessageBox::information(this, symbolsTitle(),
                                 tr("%1 symboles lus : %2").arg(symbols.programSymbols().size()).arg(name));
        return true;
    }

    std::string content;
    programloader::Error readError;
    if (!programloader::readContent(path.toStdString(), &content, &readError))
        return refuse(language::readerText(readError.text));
    // Records are records whatever the file is called, and a file named as
    // records is read as records (and refused as such when it holds none).
    if (programloader::formatFor(path.toStdString(), content) != programloader::Format::Binary
        || suffix == QLatin1String("bin"))
        return loadProgramFile(path);
    // A tape is told by its lines too: the desktop hands over a tape it
    // recognised by content, whatever its name.
    if (suffix == QLatin1String("txt") || isTapeText(content)) {
        if (!isTapeText(content))
            return refuse(tr("ce texte n'est pas une bande (une ligne « cycles niveau » par "
                                         "changement, niveau 0 ou 1)."));
        controller.playTape(content);
        showTapeState();
        return true;
    }
    return refuse(tr("ni S-records, ni Intel HEX, ni .bin, .rom, .sym, ni bande .txt."));
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->acceptProposedAction();
    // Answered once the drop is over: a dialog opened inside it would hold
    // the drag source (a file manager) until it closes.
    QMetaObject::invokeMethod(this, [this, urls] {
        if (urls.size() > 1) {
            QMessageBox::warning(this, openTitle(),
                                 tr("Un seul fichier à la fois : %1 fichiers déposés, aucun n'a été ouvert.")
                                     .arg(urls.size()));
        } else if (!urls.first().isLocalFile()) {
            QMessageBox::warning(this, openTitle(),
                                 tr("« %1 » n'a pas été ouvert : ce n'est pas un fichier local.")
                                     .arg(urls.first().toDisplayString()));
        } else {
            openPath(urls.first().toLocalFile());
        }
    }, Qt::QueuedConnection);
}
