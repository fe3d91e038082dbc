/*
 * Shows the state of the PIA as read-only text, which piaViewText composes and refresh writes only
 * when it differs from the text last shown.
 */
#include "piapanel.h"

#include "piaview.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
constexpr int piaLines = 9;
}

PiaPanel::PiaPanel() : QGroupBox(QStringLiteral("PIA"))
{
    text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("piaText"));
    text->setReadOnly(true);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setMinimumHeight(piaLines * text->fontMetrics().lineSpacing() + 2 * text->frameWidth()
                           + int(2 * text->document()->documentMargin()));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
}

void PiaPanel::refresh(CMC6821 &pia)
{
    const QString now = QString::fromStdString(piaViewText(pia));
    // Setting the text again would lose the reader's selection and scroll position, so an
    // unchanged state leaves the widget alone.
    if (now != shown) {
        shown = now;
        text->setPlainText(now);
    }
}
