/*
 * The window where sources are edited, assembled and followed while they run. tabInfo ties each
 * editor to its path or provisional name, and that name links a tab to the line map and to the
 * problem list. assemble runs the assembler over the tabs' current text, hands a good program to
 * the host, stores its line map and symbols, and gives the margin breakpoints their addresses.
 * While the window is shown, a timer calls followMachine, which copies changes of the debugger's
 * breakpoint list into the margins and lights the line where the held processor stands.
 */
#include "sourcewindow.h"
#include "language.h"

#include "boundedfile.h"

#include "assembler.h"
#include "debugsession.h"
#include "hexnumber.h"
#include "messagetext.h"
#include "recordformat.h"
#include "sourceedit.h"
#include "sourcehost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Functions rather than constants, so tr looks the text up at each call, in the language installed
// at that moment.
QString windowName() { return SourceWindow::tr("Source"); }
QString sourceFilter() { return SourceWindow::tr("Sources 6809 (*.asm *.s *.inc *.a09);;Tous les fichiers (*)"); }
// A source larger than this is not opened: a 64 KB machine's program, with
// its comments, is far smaller.
// How often the machine is looked at while the window is shown.
constexpr int followMilliseconds = 100;

// The keys under which addProblem stores a problem's place in its list item and problemActivated
// reads it back.
constexpr int pathRole = Qt::UserRole;
constexpr int lineRole = Qt::UserRole + 1;
constexpr int columnRole = Qt::UserRole + 2;

using messagetext::hex4;

// Sources and the files they include come through the one bounded reader of
// outside files, with its size limit and its text rule, as the assembler's
// own command reads them.
bool readSource(const QString &path, QString *text, QString *error)
{
    // `error` is written on failure and `text` on success, never both, so openFile can take an
    // empty reason as success. Both pointers must be valid.
    boundedfile::Options options;
    options.text = true;
    std::string bytes;
    const boundedfile::Outcome outcome = boundedfile::read(QFile::encodeName(path).toStdString(), bytes, options);
    if (!outcome.ok()) {
        *error = QString::fromStdString(language::english() ? boundedfile::describeEnglish(outcome)
                                                             : boundedfile::describeFrench(outcome));
        return false;
    }
    *text = QString::fromUtf8(bytes.data(), int(bytes.size()));
    return true;
}

// S1 records of the bytes the program wrote, run by run (gaps stay as they
// are in RAM), and an S9 with the start: what "Charger programme" reads.
std::string programRecords(const AssemblerResult &result, uint16_t start)
{
    // The blocks point into result.memory without copying it, so `result` has to stay alive until
    // writeSRecords returns.
    std::vector<recordformat::Block> blocks;
    int address = result.lowest;
    // Bytes written at $0100-$0102 and at $0110 give two blocks, of 3 bytes and of 1. The counters
    // are int, so a run that ends at $FFFF stops at 65536 instead of wrapping to 0. A `lowest`
    // below 0, when nothing was written, skips the loop.
    while (address >= 0 && address <= result.highest) {
        if (!result.written[size_t(address)]) {
            ++address;
            continue;
        }
        int end = address;
        while (end <= result.highest && result.written[size_t(end)])
            ++end;
        blocks.push_back(recordformat::Block{uint16_t(address), result.memory.data() + address, size_t(end - address)});
        address = end;
    }
    return recordformat::writeSRecords(blocks, start, std::string());
}

} // namespace

// Builds the widgets, menus and shortcuts. The host is kept as a plain pointer and not deleted
// here, so it must outlive the window.
SourceWindow::SourceWindow(SourceHost *host, QWidget *parent) : QMainWindow(parent), host(host)
{
    setObjectName(QStringLiteral("sourceWindow"));
    setWindowTitle(windowName());
    setAcceptDrops(true);
    resize(760, 640);

    tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("sourceTabs"));
    tabs->setTabsClosable(true);
    tabs->setMovable(true);
    tabs->setDocumentMode(true);
    // The tab widget merely reports the click on a tab's cross; closeTab asks about changes and
    // does the removal.
    connect(tabs, &QTabWidget::tabCloseRequested, this, &SourceWindow::closeTab);
    connect(tabs, &QTabWidget::currentChanged, this, [this] { updateTitles(); });

    // Find and replace.
    findBar = new QWidget;
    findBar->setObjectName(QStringLiteral("findBar"));
    auto *findLayout = new QVBoxLayout(findBar);
    findLayout->setContentsMargins(4, 2, 4, 2);
    auto *findRow = new QHBoxLayout;
    findText = new QLineEdit;
    findText->setObjectName(QStringLiteral("findText"));
    findText->setPlaceholderText(tr("Rechercher"));
    auto *previous = new QPushButton(tr("Précédent"));
    auto *next = new QPushButton(tr("Suivant"));
    matchCase = new QCheckBox(tr("Casse exacte"));
    auto *hide = new QToolButton;
    hide->setText(QStringLiteral("×"));
    findRow->addWidget(new QLabel(tr("Rechercher :")));
    findRow->addWidget(findText, 1);
    findRow->addWidget(previous);
    findRow->addWidget(next);
    findRow->addWidget(matchCase);
    findRow->addWidget(hide);
    replaceRow = new QWidget;
    auto *replaceLayout = new QHBoxLayout(replaceRow);
    replaceLayout->setContentsMargins(0, 0, 0, 0);
    replaceText = new QLineEdit;
    replaceText->setObjectName(QStringLiteral("replaceText"));
    auto *replaceOne = new QPushButton(tr("Remplacer"));
    auto *replaceEvery = new QPushButton(tr("Tout remplacer"));
    replaceLayout->addWidget(new QLabel(tr("Remplacer par :")));
    replaceLayout->addWidget(replaceText, 1);
    replaceLayout->addWidget(replaceOne);
    replaceLayout->addWidget(replaceEvery);
    findLayout->addLayout(findRow);
    findLayout->addWidget(replaceRow);
    findBar->hide();
    connect(findText, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    connect(previous, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(hide, &QToolButton::clicked, findBar, &QWidget::hide);
    connect(replaceOne, &QPushButton::clicked, this, [this] {
        SourceEdit *edit = currentEdit();
        if (!edit)
            return;
        const Qt::CaseSensitivity cs = matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
        QTextCursor cursor = edit->textCursor();
        // Replaces the selection only if it is the searched text, then moves to the next match. So
        // the first click may just select a match, and the second one replaces it.
        if (cursor.hasSelection() && cursor.selectedText().compare(findText->text(), cs) == 0)
            cursor.insertText(replaceText->text());
        findNext();
    });
    connect(replaceEvery, &QPushButton::clicked, this, [this] {
        const int count = replaceAll();
        showMessage(tr("%1 remplacement(s)").arg(count));
    });

    problems = new QListWidget;
    problems->setObjectName(QStringLiteral("problemList"));
    // Both signals are connected so that a click and the keyboard work alike. An item may get
    // both; going twice to the same place changes nothing.
    connect(problems, &QListWidget::itemClicked, this, &SourceWindow::problemActivated);
    connect(problems, &QListWidget::itemActivated, this, &SourceWindow::problemActivated);

    auto *top = new QWidget;
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    topLayout->addWidget(tabs, 1);
    topLayout->addWidget(findBar);
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(top);
    splitter->addWidget(problems);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    // The text takes most of the height; the list shows a few lines.
    splitter->setSizes({500, 110});
    setCentralWidget(splitter);

    statusText = new QLabel;
    statusText->setObjectName(QStringLiteral("sourceStatus"));
    statusBar()->addWidget(statusText, 1);

    // Menus.
    QMenu *file = menuBar()->addMenu(tr("&Fichier"));
    actionNew = file->addAction(tr("&Nouveau source"), this, [this] { newSource(); });
    actionNew->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    actionOpen = file->addAction(tr("&Ouvrir source..."), this, &SourceWindow::chooseAndOpen);
    actionOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    // The index is read when the action is triggered. With no tab it is -1, which gives no widget,
    // and saveTab returns false.
    actionSave = file->addAction(tr("&Enregistrer"), this, [this] { saveTab(tabs->currentIndex()); });
    actionSave->setShortcut(QKeySequence::Save);
    actionSaveAs = file->addAction(tr("Enregistrer &sous..."), this,
                                   [this] { saveTab(tabs->currentIndex(), true); });
    actionSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    actionClose = file->addAction(tr("&Fermer l'onglet"), this, [this] { closeTab(tabs->currentIndex()); });
    actionClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));

    QMenu *edit = menuBar()->addMenu(tr("&Edition"));
    actionUndo = edit->addAction(tr("&Annuler"), this, [this] {
        if (SourceEdit *e = currentEdit())
            e->undo();
    });
    actionUndo->setShortcut(QKeySequence::Undo);
    actionRedo = edit->addAction(tr("&Rétablir"), this, [this] {
        if (SourceEdit *e = currentEdit())
            e->redo();
    });
    actionRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addSeparator();
    actionFind = edit->addAction(tr("Re&chercher..."), this, [this] { showFindBar(false); });
    actionFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    actionFindNext = edit->addAction(tr("Rechercher le &suivant"), this, [this] { findNext(); });
    actionFindNext->setShortcut(QKeySequence(Qt::Key_F3));
    actionReplace = edit->addAction(tr("Rem&placer..."), this, [this] { showFindBar(true); });
    actionReplace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));

    QMenu *program = menuBar()->addMenu(tr("&Programme"));
    actionAssemble = program->addAction(tr("&Assembler"), this, [this] { assemble(false); });
    actionAssemble->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    actionAssembleRun = program->addAction(tr("Assembler et &lancer"), this, [this] { assemble(true); });
    actionAssembleRun->setShortcut(QKeySequence(Qt::Key_F5));
    program->addSeparator();
    actionStepLine = program->addAction(tr("Pas à pas (&ligne)"), this, [this] { stepLine(false); });
    actionStepLine->setShortcut(QKeySequence(Qt::Key_F11));
    actionStepOverLine =
        program->addAction(tr("Pas par-&dessus (ligne)"), this, [this] { stepLine(true); });
    actionStepOverLine->setShortcut(QKeySequence(Qt::Key_F10));
    // Takes the same path as a click in the margin, with the cursor's block number turned into a
    // 1-based line.
    actionBreakpoint = program->addAction(tr("&Point d'arrêt sur la ligne"), this, [this] {
        if (SourceEdit *e = currentEdit())
            toggleBreakpoint(e, e->textCursor().blockNumber() + 1);
    });
    actionBreakpoint->setShortcut(QKeySequence(Qt::Key_F9));

    // The timer is only prepared here; showEvent starts it and hideEvent stops it, so a hidden
    // window does not poll the machine.
    followTimer = new QTimer(this);
    followTimer->setInterval(followMilliseconds);
    connect(followTimer, &QTimer::timeout, this, &SourceWindow::followMachine);
    updateTitles();
}

SourceWindow::~SourceWindow() = default;

QString SourceWindow::templateText()
{
    return tr("* Nouveau programme pour le Tarrabox 6809.\n"
                          "* Ctrl+B assemble et charge le programme ; F5 l'assemble et le lance\n"
                          "* à START, comme Cnt. Un clic dans la marge pose un point d'arrêt.\n"
                          "\n"
                          "        ORG     $0100\n"
                          "START\n"
                          "        SWI                     ; retour au moniteur\n"
                          "        END     START\n");
}

// ---- Tabs -----------------------------------------------------------------

SourceEdit *SourceWindow::addTab(const QString &text, const QString &path)
{
    // Created without a parent; the tab widget takes it over when the page is added.
    auto *edit = new SourceEdit;
    edit->setObjectName(QStringLiteral("sourceEdit"));
    edit->setPlainText(text);
    // Done before modificationChanged is connected: a text just loaded counts as unmodified.
    edit->document()->setModified(false);
    Tab info;
    info.path = path;
    // The counter only goes up, so two unsaved tabs of a session do not share a name. editorNamed
    // relies on that to tell them apart.
    if (path.isEmpty())
        info.untitled = tr("nouveau%1.asm").arg(++untitledCount);
    // Entered before the tab is added: adding it can emit currentChanged, and updateTitles then
    // reads this entry for the tab's name.
    tabInfo[edit] = info;
    edit->describeWord = [this](const QString &word) { return describeSymbol(word); };
    connect(edit, &SourceEdit::marginClicked, this, [this, edit](int line) { toggleBreakpoint(edit, line); });
    connect(edit->document(), &QTextDocument::modificationChanged, this, [this] { updateTitles(); });
    const int index = tabs->addTab(edit, QString());
    tabs->setCurrentIndex(index);
    updateTitles();
    edit->setFocus();
    return edit;
}

SourceEdit *SourceWindow::newSource()
{
    SourceEdit *edit = addTab(templateText(), QString());
    // The cursor where the program goes: the line after START.
    edit->goToLine(7);
    // The window may be hidden, since closing it keeps it alive, so it is shown and brought to the
    // front.
    show();
    raise();
    activateWindow();
    return edit;
}

// Returns the editor, or null when the file could not be read. With `error` given, the reason goes
// there and no dialog appears; without it the user gets a message box.
SourceEdit *SourceWindow::openFile(const QString &path, QString *error)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A file already open is shown as it stands, with its unsaved changes, and is not read again.
    // The comparison is on text, hence the absolute path.
    if (SourceEdit *open = editorFor(absolute)) {
        tabs->setCurrentWidget(open);
        return open;
    }
    QString text, reason;
    if (!QFileInfo(absolute).isFile())
        reason = QFileInfo::exists(absolute) ? tr("ce n'est pas un fichier") : tr("fichier introuvable");
    else
        readSource(absolute, &text, &reason);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        else
            QMessageBox::warning(this, windowName(),
                                 tr("« %1 » n'a pas été ouvert : %2.").arg(QFileInfo(path).fileName(), reason));
        return nullptr;
    }
    return addTab(text, absolute);
}

void SourceWindow::chooseAndOpen()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, tr("Ouvrir source"), QString(), sourceFilter());
    // No `error` is passed, so a file that fails gets its own message box and the others still
    // open.
    for (const QString &path : paths)
        openFile(path);
    if (!paths.isEmpty()) {
        show();
        raise();
    }
}

// True only when the text is on disk. A cancelled dialog and a failed write both give false, which
// closeTab and maySafelyClose take as a reason to keep the tab.
bool SourceWindow::saveTab(int index, bool askName)
{
    auto *edit = qobject_cast<SourceEdit *>(tabs->widget(index));
    if (!edit)
        return false;
    Tab &info = tabInfo[edit];
    QString path = info.path;
    if (path.isEmpty() || askName) {
        const QString suggested = path.isEmpty() ? QDir::home().filePath(info.untitled) : path;
        path = QFileDialog::getSaveFileName(this, tr("Enregistrer le source"), suggested, sourceFilter());
        if (path.isEmpty())
            return false;
        // A name without a suffix gets one: prog becomes prog.asm.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".asm");
        path = QFileInfo(path).absoluteFilePath();
    }
    // Written whole to a temporary file and then renamed: a failure (a
    // full disk) leaves the old file as it was.
    QSaveFile file(path);
    const QByteArray bytes = edit->toPlainText().toUtf8();
    // The steps run in this order and stop at the first failure. The rename happens in commit, so
    // a short write never reaches the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        QMessageBox::warning(this, windowName(),
                             tr("« %1 » n'a pas été enregistré : %2\nLe texte reste ici, non enregistré.")
                                 .arg(QFileInfo(path).fileName(), file.errorString()));
        return false;
    }
    // The path and the unmodified state are set only after the commit; after a failure the tab
    // keeps its old name and its star.
    info.path = path;
    edit->document()->setModified(false);
    updateTitles();
    showMessage(tr("Enregistré : %1 (%2 octets)").arg(QFileInfo(path).fileName()).arg(bytes.size()));
    return true;
}

// Goes through the modified tabs and asks about each one; true means the caller may go on. It
// closes nothing itself, and a tab answered with Discard stays open and modified.
bool SourceWindow::maySafelyClose()
{
    for (int i = 0; i < tabs->count(); ++i) {
        auto *edit = qobject_cast<SourceEdit *>(tabs->widget(i));
        if (!edit || !edit->document()->isModified())
            continue;
        // Brings the tab forward so that the user sees the text the question is about.
        tabs->setCurrentIndex(i);
        const auto answer = QMessageBox::question(
            this, windowName(),
            tr("« %1 » a été modifié. Enregistrer les modifications ?").arg(tabs->tabText(i).remove(QLatin1Char('*'))),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // Closing the question without choosing counts as Cancel.
        if (answer == QMessageBox::Cancel || answer == QMessageBox::Escape || answer == QMessageBox::NoButton)
            return false;
        if (answer == QMessageBox::Save && !saveTab(i))
            return false;
    }
    return true;
}

void SourceWindow::closeTab(int index)
{
    auto *edit = qobject_cast<SourceEdit *>(tabs->widget(index));
    if (!edit)
        return;
    if (edit->document()->isModified()) {
        const auto answer = QMessageBox::question(
            this, windowName(),
            tr("« %1 » a été modifié. Enregistrer les modifications ?").arg(tabs->tabText(index).remove(QLatin1Char('*'))),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        if (answer == QMessageBox::Cancel || answer == QMessageBox::Escape || answer == QMessageBox::NoButton)
            return;
        if (answer == QMessageBox::Save && !saveTab(index))
            return;
    }
    // The breakpoints of its lines leave the debugger with it.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        const LineMarks *marks = SourceEdit::marksOf(block, false);
        // erase returns 1 only for an address this window put in the list itself. A breakpoint set
        // in the debugger and merely shown in the margin by followMachine stays in the debugger.
        if (marks && marks->breakpoint && marks->breakpointAddress >= 0 &&
            ownedBreakpoints.erase(uint16_t(marks->breakpointAddress)))
            host->debuggerSession().breakpoints.remove(uint16_t(marks->breakpointAddress));
    }
    tabInfo.erase(edit);
    tabs->removeTab(index);
    // removeTab takes the page out without deleting it. The deletion waits for the event loop, so
    // code still running for this editor can finish.
    edit->deleteLater();
    updateTitles();
}

// Names the tabs and the window after tabInfo and the documents' modified state. It must run after
// a change to either; the tab and document signals and the methods that change them call it.
void SourceWindow::updateTitles()
{
    for (int i = 0; i < tabs->count(); ++i) {
        auto *edit = qobject_cast<SourceEdit *>(tabs->widget(i));
        const Tab &info = tabInfo[edit];
        const QString name = info.path.isEmpty() ? info.untitled : QFileInfo(info.path).fileName();
        tabs->setTabText(i, name + (edit->document()->isModified() ? QStringLiteral("*") : QString()));
        tabs->setTabToolTip(i, info.path.isEmpty() ? tr("pas encore enregistré") : info.path);
    }
    SourceEdit *edit = currentEdit();
    if (!edit) {
        setWindowTitle(windowName());
        setWindowModified(false);
        return;
    }
    const Tab &info = tabInfo[edit];
    // Qt replaces [*] with its mark of a modified window, or with nothing, according to
    // setWindowModified.
    setWindowTitle(windowName() + QStringLiteral(" - ") +
                   (info.path.isEmpty() ? info.untitled : QFileInfo(info.path).fileName()) + QStringLiteral("[*]"));
    setWindowModified(edit->document()->isModified());
}

SourceEdit *SourceWindow::currentEdit() const
{
    return qobject_cast<SourceEdit *>(tabs->currentWidget());
}

// Finds a saved file by its absolute path. Unsaved tabs are passed over, so a provisional name
// cannot stand for a file on disk.
SourceEdit *SourceWindow::editorFor(const QString &path) const
{
    // The map's keys are pointers to const, so that pathOf and assemblyName can look up a const
    // editor; the cast gives back the editor addTab created.
    for (const auto &entry : tabInfo)
        if (!entry.second.path.isEmpty() && entry.second.path == path)
            return const_cast<SourceEdit *>(entry.first);
    return nullptr;
}

// Finds a tab by the name the assembler knows it by: the path when it has one, the provisional
// name otherwise. It is the inverse of assemblyName.
SourceEdit *SourceWindow::editorNamed(const QString &name) const
{
    for (const auto &entry : tabInfo)
        if ((!entry.second.path.isEmpty() && entry.second.path == name) ||
            (entry.second.path.isEmpty() && entry.second.untitled == name))
            return const_cast<SourceEdit *>(entry.first);
    return nullptr;
}

QString SourceWindow::pathOf(const SourceEdit *edit) const
{
    const auto found = tabInfo.find(edit);
    return found == tabInfo.end() ? QString() : found->second.path;
}

// The name under which a tab is assembled. The line map is searched with it, so it has to be the
// same text at assembly and at lookup.
QString SourceWindow::assemblyName(const SourceEdit *edit) const
{
    const auto found = tabInfo.find(edit);
    if (found == tabInfo.end())
        return QString();
    return found->second.path.isEmpty() ? found->second.untitled : found->second.path;
}

// The paths in tab order, for restoreFiles to reopen later. Texts that were never saved have no
// path and are left out.
QStringList SourceWindow::openFiles() const
{
    QStringList paths;
    for (int i = 0; i < tabs->count(); ++i) {
        const QString path = pathOf(qobject_cast<SourceEdit *>(tabs->widget(i)));
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

void SourceWindow::restoreFiles(const QStringList &paths)
{
    QStringList missing;
    for (const QString &path : paths) {
        // Passing `error` keeps openFile from showing a box for each missing file; the failures
        // are gathered into one status message.
        QString error;
        if (!path.isEmpty() && !openFile(path, &error))
            missing << QFileInfo(path).fileName() + QStringLiteral(" (") + error + QStringLiteral(")");
    }
    if (!missing.isEmpty())
        showMessage(tr("Non rouverts : %1").arg(missing.join(tr(", "))));
}

void SourceWindow::showMessage(const QString &text)
{
    // A label rather than the status bar's own message, so the text stays until the next one
    // replaces it.
    statusText->setText(text);
}

// ---- Find and replace -------------------------------------------------------

void SourceWindow::showFindBar(bool replacing)
{
    findBar->show();
    replaceRow->setVisible(replacing);
    if (SourceEdit *edit = currentEdit()) {
        const QString selected = edit->textCursor().selectedText();
        // A selection over several lines holds paragraph separators, which the one-line search
        // field cannot search for, so the old search text is kept.
        if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
            findText->setText(selected);
    }
    findText->setFocus();
    findText->selectAll();
}

bool SourceWindow::findNext(bool backwards)
{
    SourceEdit *edit = currentEdit();
    const QString wanted = findText->text();
    if (!edit || wanted.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (backwards)
        flags |= QTextDocument::FindBackward;
    if (matchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    // The editor's find starts from the cursor and moves the selection itself. When it fails, the
    // search below starts from the other end, and its result has to be set as the cursor by hand.
    if (edit->find(wanted, flags))
        return true;
    // Once more from the other end of the text.
    QTextCursor wrap(edit->document());
    if (backwards)
        wrap.movePosition(QTextCursor::End);
    // This search can reach the match that is already selected, so with a single match in the
    // text, findNext still succeeds and stays on it.
    const QTextCursor found = edit->document()->find(wanted, wrap, flags);
    if (found.isNull()) {
        showMessage(tr("« %1 » introuvable").arg(wanted));
        return false;
    }
    edit->setTextCursor(found);
    return true;
}

int SourceWindow::replaceAll()
{
    SourceEdit *edit = currentEdit();
    const QString wanted = findText->text();
    if (!edit || wanted.isEmpty())
        return 0;
    QTextDocument::FindFlags flags;
    if (matchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    int count = 0;
    QTextCursor edit1(edit->document());
    edit1.beginEditBlock(); // one undo step for the whole replacement
    QTextCursor at(edit->document());
    for (;;) {
        // After insertText the cursor stands behind the new text, and the next search starts
        // there. Replacing A with AA in BAB gives BAAB with a count of 1; a search from the start
        // would find the new A's again and not end.
        at = edit->document()->find(wanted, at, flags);
        if (at.isNull())
            break;
        at.insertText(replaceText->text());
        ++count;
    }
    edit1.endEditBlock();
    return count;
}

// ---- Assembly -----------------------------------------------------------------

void SourceWindow::addProblem(const QString &file, int line, int column, const QString &message, bool warning,
                              const QStringList &context)
{
    QString where = QFileInfo(file).fileName();
    if (line > 0)
        where += QStringLiteral(":%1").arg(line);
    if (line > 0 && column > 0)
        where += QStringLiteral(":%1").arg(column);
    auto *item = new QListWidgetItem(QStringLiteral("%1: %2: %3")
                                         .arg(where, warning ? tr("avertissement") : tr("erreur"),
                                              message));
    // The full name is stored, not the short one shown, because problemActivated looks the editor
    // up with it.
    item->setData(pathRole, file);
    item->setData(lineRole, line);
    item->setData(columnRole, column);
    item->setForeground(warning ? QColor(0xA0, 0x60, 0x00) : QColor(0xC0, 0x00, 0x00));
    if (!context.isEmpty())
        item->setToolTip(context.join(QLatin1Char('\n')));
    problems->addItem(item);
    if (SourceEdit *edit = editorNamed(file))
        edit->setDiagnostic(line, warning ? LineMarks::Warning : LineMarks::Error, message);
}

void SourceWindow::problemActivated(QListWidgetItem *item)
{
    const QString path = item->data(pathRole).toString();
    const int line = item->data(lineRole).toInt();
    if (path.isEmpty() || line <= 0)
        return;
    // The file may be an included one that is not open yet, or one closed since the assembly; it
    // is then opened from disk.
    SourceEdit *edit = editorNamed(path);
    if (!edit)
        edit = openFile(path);
    if (!edit)
        return;
    tabs->setCurrentWidget(edit);
    edit->goToLine(line, item->data(columnRole).toInt());
}

// Assembles the program of the current tab, loads it, and starts it when `run` is set. Returns
// false, with the reason shown, when nothing was loaded. The checks come first, and the host's
// program, the line map and the symbols are replaced only once the records have been parsed.
bool SourceWindow::assemble(bool run)
{
    SourceEdit *current = currentEdit();
    if (!current) {
        showMessage(tr("Rien à assembler : ouvrez ou créez un source."));
        return false;
    }
    // An included file is assembled through the program that includes it:
    // the last one assembled, when this file was part of it.
    SourceEdit *mainEdit = current;
    const QString currentPath = pathOf(current);
    // The main source is at index 0 of assembledFiles and the files it includes come after, so
    // only an index above 0 means an included file. -1 means the file was not part of the last
    // assembly, and it is then assembled by itself.
    if (!currentPath.isEmpty() && assembledFiles.indexOf(currentPath) > 0) {
        if (SourceEdit *edit = editorNamed(assembledFiles.first()))
            mainEdit = edit;
        else if (QFileInfo(assembledFiles.first()).isFile())
            mainEdit = openFile(assembledFiles.first());
        // openFile can fail; the current tab is then assembled by itself.
        if (!mainEdit)
            mainEdit = current;
    }
    const QString name = assemblyName(mainEdit);

    AssemblerOptions options;
    // The assembler asks here for included files. The text of an open tab, saved or not, wins over
    // the file on disk, so what is assembled is what the user sees.
    options.readFile = [this](const std::string &path, std::string &text, std::string &error) {
        const QString file = QString::fromStdString(path);
        if (SourceEdit *open = editorFor(QFileInfo(file).absoluteFilePath())) {
            text = open->toPlainText().toStdString();
            return true;
        }
        QString content, reason;
        if (!readSource(file, &content, &reason)) {
            error = reason.toStdString();
            return false;
        }
        text = content.toStdString();
        return true;
    };
    const AssemblerResult result =
        CAssembler(options).assemble(std::vector<SourceText>{{name.toStdString(), mainEdit->toPlainText().toStdString()}});

    assembledFiles.clear();
    // `name` takes index 0 in place of the assembler's first file; the loop therefore starts at 1.
    assembledFiles << name;
    for (size_t i = 1; i < result.files.size(); ++i)
        assembledFiles << QString::fromStdString(result.files[i]);
    problems->clear();
    // Clears all tabs, not just the main one, since the last assembly may have marked included
    // files as well.
    for (auto &entry : tabInfo)
        const_cast<SourceEdit *>(entry.first)->clearDiagnostics();
    // An error without a file name is reported against the main source.
    const auto fileName = [&name](const std::string &file) {
        return file.empty() ? name : QString::fromStdString(file);
    };
    for (const AssemblerError &error : result.errors) {
        QStringList context;
        for (const std::string &step : error.context)
            context << QString::fromStdString(step);
        addProblem(fileName(error.file), error.line, error.column, QString::fromStdString(error.message), false, context);
    }
    bool loadable = result.ok();
    // `lowest` stays below 0 when no byte was written, as in a source with nothing but comments.
    if (loadable && result.lowest < 0) {
        addProblem(name, 0, 0, tr("le programme n'a pas d'octets : rien à charger"), false);
        loadable = false;
    }
    // Only RAM takes a program: say which lines write elsewhere.
    if (loadable) {
        int reported = 0;
        for (const LineMapEntry &entry : result.lineMap) {
            // The last address the line fills: a line of 3 bytes at $1000 ends at $1002. The sum
            // is unsigned and wider than 16 bits, so a line that runs over $FFFF gives a larger
            // value instead of wrapping to a low one.
            const unsigned last = unsigned(entry.address) + entry.size - 1;
            if (last <= programloader::ramLast)
                continue;
            loadable = false;
            // The list stops at 20 such lines, so that a wrong ORG does not flood it, but each
            // line past the RAM still makes the program unloadable.
            if (++reported <= 20)
                addProblem(fileName(result.files[size_t(entry.file)]), entry.line, 0,
                           tr("%1-%2 est hors de la RAM (%3-%4) : rien n'a été chargé")
                               .arg(hex4(entry.address), hex4(last), hex4(programloader::ramFirst),
                                    hex4(programloader::ramLast)),
                           false);
        }
    }
    uint16_t start = 0;
    if (loadable) {
        // Without an address on END the program starts at its lowest byte. That is a warning, and
        // the load goes on.
        start = uint16_t(result.entry >= 0 ? result.entry : result.lowest);
        if (result.entry < 0)
            addProblem(name, 0, 0,
                       tr("END sans adresse de départ : le programme part de sa première adresse, %1")
                           .arg(hex4(start)),
                       true);
    }
    // From here the margins count as fresh; the next edit changes a document's revision and makes
    // its marks stale. Tabs outside the program are included.
    for (int i = 0; i < tabs->count(); ++i)
        if (auto *edit = qobject_cast<SourceEdit *>(tabs->widget(i)))
            edit->setAssembledRevision(edit->document()->revision());

    if (!loadable) {
        const int count = problems->count();
        showMessage(tr("Assemblage : %1 erreur(s), rien n'a été chargé.").arg(count));
        host->showStatus(tr("Source non chargé : %1 erreur(s)").arg(count));
        if (count > 0) {
            // Goes straight to the first problem, which may switch tabs or open an included file.
            problems->setCurrentRow(0);
            problemActivated(problems->item(0));
        }
        return false;
    }

    programloader::Program program;
    programloader::Error loadError;
    // The program passes through the same record format as a file loaded from disk, so the host
    // receives it in the form the loader produces.
    if (!programloader::parseText(programRecords(result, start), &program, &loadError)) {
        addProblem(name, 0, 0, language::readerText(loadError.text), false);
        return false;
    }
    // The host takes 16-bit symbols, so values outside 0 to $FFFF are left out here. `symbols`
    // keeps them all for describeSymbol.
    std::vector<std::pair<QString, uint16_t>> programSymbols;
    for (const auto &symbol : result.symbols)
        if (symbol.second >= 0 && symbol.second <= 0xFFFF)
            programSymbols.emplace_back(QString::fromStdString(symbol.first), uint16_t(symbol.second));
    std::vector<CLineMap::Entry> entries;
    for (const LineMapEntry &e : result.lineMap)
        entries.push_back(CLineMap::Entry{e.address, e.size, e.file, e.line});
    std::vector<std::string> files = result.files;
    // The main source is entered under the tab's own name: resolveBreakpoints, toggleBreakpoint
    // and followMachine search the map with assemblyName.
    files[0] = name.toStdString();
    // Must come before loadAssembled and resolveBreakpoints, since both work from the new map.
    lines.assign(files, entries);
    symbols = result.symbols;

    const QString report = host->loadAssembled(program, programSymbols, lines);
    resolveBreakpoints();
    showMessage(report);
    host->showStatus(report);
    // Forgets the last position seen, so a processor held at the same address as before still gets
    // its line lit in the new program.
    followedPc = -1;
    // Last, so that the breakpoints are in the debugger's list before the first instruction runs.
    if (run)
        host->runProgram(start);
    return true;
}

// Every breakpoint of the margins goes to the first address its line has in
// the program just loaded; one whose line has no code any more leaves the
// debugger's list.
void SourceWindow::resolveBreakpoints()
{
    // ownedBreakpoints holds the addresses this window put in the debugger's list. They are all
    // removed first, because the same lines may now have other addresses and an old one could fall
    // in the middle of an instruction.
    CBreakpoints &list = host->debuggerSession().breakpoints;
    for (uint16_t address : ownedBreakpoints)
        list.remove(address);
    ownedBreakpoints.clear();
    bool any = false;
    for (auto &entry : tabInfo) {
        auto *edit = const_cast<SourceEdit *>(entry.first);
        const int file = lines.fileIndex(assemblyName(edit).toStdString());
        for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
            LineMarks *marks = SourceEdit::marksOf(block, false);
            if (!marks || !marks->breakpoint)
                continue;
            // -1 both for a tab that is not part of the program and for a line without code; in
            // either case the mark is taken off the margin.
            const int address = file >= 0 ? lines.firstAddress(file, block.blockNumber() + 1) : -1;
            marks->breakpointAddress = address;
            if (address < 0) {
                marks->breakpoint = false;
                continue;
            }
            list.add(uint16_t(address));
            ownedBreakpoints.insert(uint16_t(address));
            any = true;
        }
        edit->lineMargin()->update();
    }
    // Records the window's own changes as already seen, so the next followMachine does not go
    // through the tabs again for them.
    breakpointRevision = list.revision;
    // Breakpoints act only while the debugger window is up, so it is opened as soon as there is
    // one.
    if (any)
        host->showDebugger();
}

// Switches the breakpoint of a 1-based line. A set one is removed. A new one either gets its
// address at once, when the tab belongs to the loaded program and has not changed since, or is
// only noted, with address -1, until resolveBreakpoints runs.
void SourceWindow::toggleBreakpoint(SourceEdit *edit, int line)
{
    QTextBlock block = edit->document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return;
    LineMarks *marks = SourceEdit::marksOf(block, true);
    CBreakpoints &list = host->debuggerSession().breakpoints;
    if (marks->breakpoint) {
        // A noted breakpoint has no address yet, and so nothing to take out of the debugger.
        if (marks->breakpointAddress >= 0) {
            list.remove(uint16_t(marks->breakpointAddress));
            ownedBreakpoints.erase(uint16_t(marks->breakpointAddress));
        }
        marks->breakpoint = false;
        marks->breakpointAddress = -1;
        showMessage(tr("Point d'arrêt retiré (ligne %1)").arg(line));
    } else {
        const int file = lines.fileIndex(assemblyName(edit).toStdString());
        if (file < 0 || edit->marksStale()) {
            // The addresses of the old program say nothing about this text:
            // the line gets its address at the next assembly.
            marks->breakpoint = true;
            marks->breakpointAddress = -1;
            showMessage(tr("Point d'arrêt noté ligne %1 : il prendra son adresse à l'assemblage.").arg(line));
        } else {
            const int address = lines.firstAddress(file, line);
            if (address < 0) {
                showMessage(tr("Ligne %1 : pas de code, pas de point d'arrêt.").arg(line));
                // Nothing was added to the list and the mark stays off, so there is no revision to
                // record and nothing to repaint.
                return;
            }
            list.add(uint16_t(address));
            ownedBreakpoints.insert(uint16_t(address));
            marks->breakpoint = true;
            // An address of 0 or more makes the margin draw the mark filled rather than hollow.
            marks->breakpointAddress = address;
            showMessage(tr("Point d'arrêt en %1 (ligne %2)").arg(hex4(unsigned(address))).arg(line));
            host->showDebugger();
        }
    }
    breakpointRevision = list.revision;
    edit->lineMargin()->update();
}

void SourceWindow::stepLine(bool over)
{
    // Steps go by source line, so they need the line map of an assembled program.
    if (lines.isEmpty()) {
        showMessage(tr("Assemblez d'abord le programme (Ctrl+B)."));
        return;
    }
    // Opened before the step, since steps act only while the debugger window is up.
    host->showDebugger();
    if (!host->stepLine(over))
        showMessage(tr("Pas à pas impossible : le débogueur n'a pas de programme assemblé."));
}

// ---- Following the machine -------------------------------------------------------

void SourceWindow::followMachine()
{
    // Breakpoints removed from (or added to) the debugger's own list.
    CBreakpoints &list = host->debuggerSession().breakpoints;
    // The revision tells cheaply whether the list has changed, so most ticks do not walk through
    // the texts.
    if (list.revision != breakpointRevision) {
        breakpointRevision = list.revision;
        for (auto &entry : tabInfo) {
            auto *edit = const_cast<SourceEdit *>(entry.first);
            const int file = lines.fileIndex(assemblyName(edit).toStdString());
            // The debugger's addresses can be turned into lines only while the text is the one
            // that was assembled. Removals above need no such test, because the address is kept in
            // the mark.
            const bool fresh = file >= 0 && !edit->marksStale();
            for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
                LineMarks *marks = SourceEdit::marksOf(block, false);
                // A noted breakpoint, with address -1, was never in the list, so its absence there
                // does not clear it.
                if (marks && marks->breakpoint && marks->breakpointAddress >= 0 &&
                    !list.contains(uint16_t(marks->breakpointAddress))) {
                    ownedBreakpoints.erase(uint16_t(marks->breakpointAddress));
                    marks->breakpoint = false;
                    marks->breakpointAddress = -1;
                }
            }
            if (fresh)
                for (const CBreakpoint &b : list.list()) {
                    const CLineMap::Location at = lines.at(b.address);
                    // Only an address where a line's code begins gets a mark. If a line starts at
                    // $0100, a breakpoint at $0102 stays in the debugger alone.
                    if (at.file != file || lines.firstAddress(at.file, at.line) != b.address)
                        continue;
                    LineMarks *marks = SourceEdit::marksOf(edit->document()->findBlockByNumber(at.line - 1), true);
                    if (marks && !marks->breakpoint) {
                        marks->breakpoint = true;
                        // Not entered in ownedBreakpoints, since the debugger set it: closing the
                        // tab leaves it in place.
                        marks->breakpointAddress = b.address;
                    }
                }
            edit->lineMargin()->update();
        }
    }

    // -1 stands for a running processor, so stopping, stepping and resuming all show up as a
    // change of one number.
    const int pc = host->machineHeld() ? int(host->programCounter()) : -1;
    // As long as nothing moves, nothing is touched: otherwise each tick would bring the user back
    // to the processor's tab.
    if (pc == followedPc)
        return;
    followedPc = pc;
    const CLineMap::Location at = pc >= 0 ? lines.at(uint16_t(pc)) : CLineMap::Location();
    SourceEdit *target = nullptr;
    if (at.valid()) {
        const QString file = QString::fromStdString(lines.files()[size_t(at.file)]);
        target = editorNamed(file);
        QString error;
        // The processor can stop in an included file that has no tab yet. `error` is passed so
        // that a failure here, on a timer, shows no dialog; the target then stays null.
        if (!target && QFileInfo(file).isFile())
            target = openFile(file, &error);
    }
    // One editor at most is lit. When the processor runs or stands outside the source, `target` is
    // null and the light goes out everywhere.
    for (auto &entry : tabInfo)
        if (entry.first != target)
            const_cast<SourceEdit *>(entry.first)->setExecutionLine(0);
    if (target) {
        tabs->setCurrentWidget(target);
        target->setExecutionLine(at.line);
        showMessage(tr("Arrêté en %1, ligne %2").arg(hex4(unsigned(pc))).arg(at.line));
    }
}

// The text shown for the word under the mouse, from the symbols of the last program loaded. An
// unknown word gives an empty string, and SourceEdit then hides its tooltip.
QString SourceWindow::describeSymbol(const QString &word) const
{
    const auto found = symbols.find(word.toStdString());
    if (found == symbols.end())
        return QString();
    const int32_t value = found->second;
    QString text = QStringLiteral("%1 = $%2 (%3)").arg(word, hex4(unsigned(value))).arg(value);
    // A symbol can be a constant outside the address space; memory is read only for values that
    // fit in 16 bits.
    if (value >= 0 && value <= 0xFFFF) {
        QStringList bytes;
        // The cast wraps at the top of memory: for $FFFE the four bytes come from $FFFE, $FFFF,
        // $0000 and $0001.
        for (int i = 0; i < 4; ++i)
            bytes << QString::fromStdString(hexnumber::byte(host->peek(uint16_t(value + i))));
        text += tr("\nen $%1 : %2").arg(hex4(unsigned(value)), bytes.join(QLatin1Char(' ')));
    }
    return text;
}

// ---- Window --------------------------------------------------------------------

void SourceWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    followTimer->start();
}

void SourceWindow::hideEvent(QHideEvent *event)
{
    followTimer->stop();
    QMainWindow::hideEvent(event);
}

void SourceWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window only hides it: its texts stay for the next
    // "Ouvrir source" or for the end of the session, which asks for them.
    followTimer->stop();
    // An accepted close hides the window, which is not set to delete itself, so the tabs and their
    // breakpoints stay.
    event->accept();
}

void SourceWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Takes whatever carries URLs; dropEvent then opens the local files and passes over the
    // others.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void SourceWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    // Opening waits until the drop has returned, because openFile may show a message box and the
    // drag's source would wait behind it. The list is copied into the call, since the event's data
    // does not outlive the event.
    QMetaObject::invokeMethod(this, [this, urls] {
        for (const QUrl &url : urls)
            if (url.isLocalFile())
                openFile(url.toLocalFile());
    }, Qt::QueuedConnection);
}
