/*
 * Builds a dialog from a finished result: a summary label, a table with one row per case and a
 * button for opening a case. The constructor fills everything once and keeps its own copy of the
 * result, because selectionChanged() consults it later, each time the table's selection moves.
 * That slot alone decides whether the button is enabled, and a click on the button emits
 * openCase() with the current row.
 */
#include "exerciseresults.h"
#include "language.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match the header labels set in the constructor; ColumnCount comes last so that it
// equals the number of columns, 4.
enum Column { Name, Outcome, Points, Reason, ColumnCount };

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

}

ExerciseResults::ExerciseResults(const QString &title, const QString &checked, const exercise::SolutionResult &result,
                                 QWidget *parent)
    : QDialog(parent), shown(result)
{
    setObjectName(QStringLiteral("exerciseResults"));
    setWindowTitle(tr("Vérifier un exercice : %1").arg(title));
    auto *layout = new QVBoxLayout(this);

    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName(QStringLiteral("exerciseSummary"));
    summaryLabel->setWordWrap(true);
    summaryLabel->setText(tr("%1\nProgramme vérifié : %2\nCas réussis : %3 sur %4 ; points : %5 sur %6")
                              .arg(title, checked)
                              .arg(result.passedCount())
                              .arg(result.cases.size())
                              .arg(result.points())
                              .arg(result.maxPoints()));
    layout->addWidget(summaryLabel);

    caseTable = new QTableWidget(int(result.cases.size()), ColumnCount, this);
    caseTable->setObjectName(QStringLiteral("exerciseCases"));
    caseTable->setHorizontalHeaderLabels(
        {tr("Cas"), tr("Résultat"), tr("Points"), tr("Raison")});
    caseTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    caseTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    caseTable->setSelectionMode(QAbstractItemView::SingleSelection);
    caseTable->verticalHeader()->hide();
    caseTable->horizontalHeader()->setStretchLastSection(true);
    // Rows are filled in the order of the cases and the table is not sortable, so a row number is
    // also a case index; selectionChanged() and openCase() rely on that.
    for (int row = 0; row < int(result.cases.size()); ++row) {
        const exercise::CaseResult &entry = result.cases[size_t(row)];
        auto *outcome = new QTableWidgetItem(entry.passed ? tr("réussi") : tr("échoué"));
        outcome->setForeground(entry.passed ? QColor(0x1B, 0x7A, 0x1B) : QColor(0xB0, 0x10, 0x10));
        caseTable->setItem(row, Name, new QTableWidgetItem(text(entry.name)));
        caseTable->setItem(row, Outcome, outcome);
        caseTable->setItem(row, Points, new QTableWidgetItem(QStringLiteral("%1/%2").arg(entry.points).arg(entry.maxPoints)));
        const QString why = text(language::english() ? entry.reasonEnglish : entry.reason);
        auto *reason = new QTableWidgetItem(why);
        // The tooltip gives the whole reason even when the column is too narrow for it.
        reason->setToolTip(why);
        caseTable->setItem(row, Reason, reason);
    }
    caseTable->resizeColumnsToContents();
    layout->addWidget(caseTable);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Fermer"), QDialogButtonBox::RejectRole);
    openCaseButton = buttons->addButton(tr("Ouvrir dans le débogueur"), QDialogButtonBox::ActionRole);
    openCaseButton->setObjectName(QStringLiteral("openCaseButton"));
    openCaseButton->setToolTip(tr("La machine préparée comme ce cas, arrêtée à son départ"));
    // Disabled until a selection proves openable; when every case passed, no row is selected below
    // and it stays so.
    openCaseButton->setEnabled(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(openCaseButton, &QPushButton::clicked, this, [this] {
        const int row = caseTable->currentRow();
        // currentRow() is -1 when the table has no current cell.
        if (row >= 0)
            emit openCase(row);
    });
    // Connected before the loop below selects a row, so that this first selection already updates
    // the button. If the first failed case is hidden, its row is selected but the button stays
    // disabled.
    connect(caseTable, &QTableWidget::itemSelectionChanged, this, &ExerciseResults::selectionChanged);
    // The first failed case is the one a student looks at first.
    for (int row = 0; row < int(result.cases.size()); ++row) {
        if (!result.cases[size_t(row)].passed) {
            caseTable->selectRow(row);
            break;
        }
    }
    resize(720, 320);
}

// A case can be opened when it failed and is not hidden: a hidden case's
// values are the teacher's, and the debugger would show them.
void ExerciseResults::selectionChanged()
{
    const int row = caseTable->currentRow();
    // The range tests come first: they guard the indexing that follows, -1 included.
    const bool openable = row >= 0 && row < int(shown.cases.size()) && !shown.cases[size_t(row)].passed
                          && !shown.cases[size_t(row)].hidden;
    openCaseButton->setEnabled(openable);
}
