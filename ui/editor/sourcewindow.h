// SourceWindow: the "Source" window, where a program is written, assembled,
// run and debugged in its own text.
//
// Tabs hold the open files (an INCLUDE'd file opens in a tab of its own when
// an error or the program counter leads there); under them the list of the
// last assembly's errors and warnings, each with its file, line and column,
// a click going to the line. The assembler runs in-process on the texts as
// they stand in the tabs, saved or not (files not open are read from disk).
// A successful assembly is loaded through the host, as "Charger programme"
// loads a file, and its line map goes to the debugger: the processor's line
// is lit whenever the debugger holds it, breakpoints are set and cleared
// in the margin, and line steps run to the next source line.
//
// Nothing runs while the window is hidden: the machine is looked at from a
// timer that only runs while the window is shown.
#pragma once

#include "linemap.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <map>
#include <set>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTimer;
class SourceEdit;
class SourceHost;

class SourceWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit SourceWindow(SourceHost *host, QWidget *parent = nullptr);
    ~SourceWindow() override;

    // What "Nouveau source" starts from.
    static QString templateText();
    // A new tab with the template.
    SourceEdit *newSource();
    // The file's tab, opened when it is not open yet; nullptr with a box
    // (or, with `error`, the reason there and no box) when it cannot be read.
    SourceEdit *openFile(const QString &path, QString *error = nullptr);
    // Saves a tab through QSaveFile (asks a name for a new source, or with
    // `askName`); false when not saved.
    bool saveTab(int index, bool askName = false);
    // Asks for each modified tab whether to save it; false when the user
    // cancels (nothing is closed then).
    bool maySafelyClose();

    // Assembles the current program; with `run`, starts it once loaded.
    // True when it was assembled and loaded.
    bool assemble(bool run = false);
    // Lights the processor's line when the debugger holds it, and follows
    // breakpoints removed or added in the debugger's list.
    void followMachine();
    // A margin click on `line` (1-based) of `edit`.
    void toggleBreakpoint(SourceEdit *edit, int line);
    // Hover text for a word: a symbol's value and the bytes there.
    QString describeSymbol(const QString &word) const;

    SourceEdit *currentEdit() const;
    SourceEdit *editorFor(const QString &path) const;
    // The tab of a file, or of a new source by its name ("nouveau1.asm").
    SourceEdit *editorNamed(const QString &name) const;
    QString pathOf(const SourceEdit *edit) const;
    QTabWidget *tabWidget() const { return tabs; }
    QListWidget *problemList() const { return problems; }
    const CLineMap &lineMap() const { return lines; }

    // The files of the tabs (new sources never saved are not listed), for
    // the next start; and their reopening.
    QStringList openFiles() const;
    void restoreFiles(const QStringList &paths);

    QAction *actionNew;
    QAction *actionOpen;
    QAction *actionSave;
    QAction *actionSaveAs;
    QAction *actionClose;
    QAction *actionUndo;
    QAction *actionRedo;
    QAction *actionFind;
    QAction *actionReplace;
    QAction *actionFindNext;
    QAction *actionAssemble;
    QAction *actionAssembleRun;
    QAction *actionStepLine;
    QAction *actionStepOverLine;
    QAction *actionBreakpoint;

    // Find and replace (the bar under the tabs).
    bool findNext(bool backwards = false);
    int replaceAll();
    QLineEdit *findField() const { return findText; }
    QLineEdit *replaceField() const { return replaceText; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct Tab
    {
        QString path;     // absolute; empty for a new source not saved yet
        QString untitled; // the new source's name until it is saved
    };
    SourceEdit *addTab(const QString &text, const QString &path);
    void closeTab(int index);
    void updateTitles();
    void chooseAndOpen();
    void problemActivated(QListWidgetItem *item);
    void addProblem(const QString &file, int line, int column, const QString &message, bool warning,
                    const QStringList &context = QStringList());
    void resolveBreakpoints();
    void showMessage(const QString &text);
    void stepLine(bool over);
    void showFindBar(bool replacing);
    QString assemblyName(const SourceEdit *edit) const;

    SourceHost *host;
    QTabWidget *tabs;
    QListWidget *problems;
    QWidget *findBar;
    QLineEdit *findText;
    QLineEdit *replaceText;
    QWidget *replaceRow;
    QCheckBox *matchCase;
    QLabel *statusText;
    QTimer *followTimer;
    std::map<const SourceEdit *, Tab> tabInfo;
    int untitledCount = 0;

    // The files of the last assembly, the main one first, loaded or not: an
    // included file is assembled through its main file.
    QStringList assembledFiles;
    // The last program loaded from here: its line map (absolute
    // file names), symbols, and the breakpoints this window put in the
    // debugger's list.
    CLineMap lines;
    std::map<std::string, int32_t> symbols;
    std::set<uint16_t> ownedBreakpoints;
    unsigned breakpointRevision = ~0u;
    int followedPc = -1;
};
