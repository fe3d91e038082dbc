// ExerciseResults: the window's answer to "Vérifier un exercice...": one row
// per case (passed or failed, points, the reason, in French as the checking
// engine words it), and a button that opens a failed case in the debugger.
// It only shows results; the main window runs the cases (through the same
// engine as tarrarun --check) and sets a case up when asked.
#pragma once

#include "exercisecheck.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

class ExerciseResults : public QDialog
{
    Q_OBJECT
public:
    // `title`: the exercise's; `checked`: what was checked, in words.
    ExerciseResults(const QString &title, const QString &checked, const exercise::SolutionResult &result,
                    QWidget *parent = nullptr);

    QTableWidget *table() const { return caseTable; }
    QPushButton *openButton() const { return openCaseButton; }
    QLabel *summary() const { return summaryLabel; }

signals:
    // The user asks to see case `index` (in the exercise's order) in the
    // debugger.
    void openCase(int index);

private:
    void selectionChanged();
    exercise::SolutionResult shown;
    QTableWidget *caseTable;
    QPushButton *openCaseButton;
    QLabel *summaryLabel;
};
