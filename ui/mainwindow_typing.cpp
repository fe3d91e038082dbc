// Typing by paste: a key script, or a program listing, typed on the keypad.
//
// The text is read whole first, so an error is reported with its line before
// a single key is typed. The feeder then gives each key only once the machine
// has read the previous one, checked after every tick; the keypad buttons
// show each key pressed until it is read. Escape, or a click on any
// front-panel key, stops the rest.
#include "language.h"
#include "mainwindow.h"
#include "messagetext.h"
#include "ui_mainwindow.h"

#include "boundedfile.h"
#include "keyscript.h"
#include "lastfolder.h"
#include "memoryimage.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

QString pasteTitle() { return MainWindow::tr("Coller comme touches"); }
QString fileTitle() { return MainWindow::tr("Taper un fichier de touches"); }
constexpr int resultShownMilliseconds = 4000;

} // namespace

void MainWindow::setUpTyping()
{
    ui->menuEdition->addSeparator();
    pasteKeysAction = ui->menuEdition->addAction(tr("Co&ller comme touches"));
    pasteKeysAction->setObjectName(QStringLiteral("actionColler_comme_touches"));
    pasteKeysAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V)); // "|": Qt 6 deprecates "+"
    connect(pasteKeysAction, &QAction::triggered, this,
            [this] { typeKeys(QGuiApplication::clipboard()->text(), pasteTitle()); });
    typeFileAction = ui->menuEdition->addAction(tr("&Taper un fichier de touches..."));
    typeFileAction->setObjectName(QStringLiteral("actionTaper_fichier_touches"));
    connect(typeFileAction, &QAction::triggered, this, &MainWindow::chooseKeyFile);

    typingLabel = new QLabel(this);
    typingLabel->setObjectName(QStringLiteral("labelTyping"));
    statusBar()->addPermanentWidget(typingLabel);
    typingLabel->hide();

    // A click on any front-panel key stops the typing; the click itself is
    // an ordinary press.
    for (QPushButton *button : findChildren<QPushButton *>())
        if (button->objectName().startsWith(QLatin1String("pushButton_")))
            connect(button, &QPushButton::clicked, this, [this] {
                if (isTyping())
                    cancelTyping();
            });
}

bool MainWindow::isTyping() const
{
    return typingActive;
}

bool MainWindow::typeKeys(const QString &text, const QString &title)
{
    keyscript::Options options;
    options.listingLines = true;
    const KeyScript script = keyscript::parse(text.toStdString(), options);
    if (!script.ok()) {
        QMessageBox::warning(this, title,
                             tr("Rien n'a été tapé : le texte a une erreur.\n")
                                 + QString::fromStdString(language::english() ? script.error.message() : script.error.messageFrench()));
        return false;
    }
    if (script.items.empty()) {
        QMessageBox::information(this, title, tr("Aucune touche à taper."));
        return false;
    }
    controller.typeScript(script.items);
    typingActive = true;
    showTypingProgress();
    typingLabel->show();
    return true;
}

void MainWindow::chooseKeyFile()
{
    const QString path =
        lastfolder::openFileName(this, fileTitle(), tr("Touches (*.txt *.keys *.lst);;Tous (*)"));
    if (!path.isEmpty())
        typeKeyFile(path);
}

bool MainWindow::typeKeyFile(const QString &path)
{
    const auto refuse = [this, &path](const QString &why) {
        QMessageBox::warning(this, fileTitle(), tr("Rien n'a été tapé : %1\n%2").arg(path, why));
        return false;
    };
    // The one bounded reader of outside files: a device, a binary file or a
    // file past the size limit is refused with its reason.
    boundedfile::Options options;
    options.text = true;
    std::string bytes;
    const boundedfile::Outcome outcome = boundedfile::read(path.toStdString(), bytes, options);
    if (!outcome.ok())
        return refuse(QString::fromStdString(language::english() ? boundedfile::describeEnglish(outcome)
                                                                       : boundedfile::describeFrench(outcome)));
    return typeKeys(QString::fromUtf8(bytes.data(), int(bytes.size())), fileTitle());
}

void MainWindow::serviceTyping()
{
    if (!typingActive)
        return;
    // The controller types after every tick; the window shows how far.
    if (launching)
        reportLaunch();
    if (!controller.typing())
        endTyping(launching ? tr("Programme lancé") : tr("Frappe terminée"));
    else if (!launching)
        showTypingProgress();
}

void MainWindow::cancelTyping()
{
    if (!typingActive)
        return;
    controller.cancelTyping();
    const CKeyFeeder &typist = controller.typist();
    endTyping(tr("Frappe annulée (%1 / %2)")
                  .arg(messagetext::groupedNumber(typist.completed()), messagetext::groupedNumber(typist.total())));
}

void MainWindow::showTypingProgress()
{
    typingLabel->setText(tr("Frappe : %1 / %2 touches (Échap pour arrêter)")
                             .arg(messagetext::groupedNumber(controller.typist().completed()),
                                  messagetext::groupedNumber(controller.typist().total())));
}

void MainWindow::endTyping(const QString &result)
{
    typingActive = false;
    launching = false;
    pendingRunStart = -1;
    typingLabel->setText(result);
    QTimer::singleShot(resultShownMilliseconds, typingLabel, [this] {
        if (!typingActive)
            typingLabel->hide();
    });
}
