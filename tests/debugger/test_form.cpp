// The debugger's form: every widget's name, kind, text and place, and the
// construction-time state the window starts in.
#include "debug.h"
#include "logcapture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

struct FormRow
{
    const char *name;
    const char *className;
    const char *text; // nullptr: the widget carries no text to check
    QRect geometry;   // null: placed by a layout
};

const FormRow formRows[] = {
    {"debugScreen", "QTextEdit", nullptr, {30, 40, 581, 91}},
    {"label", "QLabel", "PC Trap=", {620, 10, 61, 20}},
    {"lineEditPCTrap", "QLineEdit", "", {680, 10, 71, 21}},
    {"verticalLayoutWidget", "QWidget", nullptr, {629, 39, 161, 91}},
    {"ButtonRun", "QRadioButton", "Run", {}},
    {"ButtonStop", "QRadioButton", "Stop", {}},
    {"ButtonStep", "QRadioButton", "StepByStep", {}},
    {"ButtonSkipSP", "QRadioButton", "Skip S/P", {}},
    {"pushButtonStart", "QPushButton", "Start", {650, 140, 113, 32}},
    {"label_2", "QLabel", "Reg A", {}},
    {"label_3", "QLabel", "Reg B", {}},
    {"label_4", "QLabel", "Reg CC", {}},
    {"label_5", "QLabel", "Reg DP", {}},
    {"label_6", "QLabel", "Reg X", {}},
    {"label_7", "QLabel", "Reg Y", {}},
    {"label_8", "QLabel", "Reg S", {}},
    {"label_9", "QLabel", "Reg U", {}},
    {"lineEditRegA", "QLineEdit", "", {70, 140, 61, 21}},
    {"lineEditRegB", "QLineEdit", "", {180, 140, 61, 21}},
    {"lineEditRegCC", "QLineEdit", "", {310, 140, 61, 21}},
    {"lineEditRegDP", "QLineEdit", "", {440, 140, 61, 21}},
    {"lineEditRegX", "QLineEdit", "", {70, 170, 61, 21}},
    {"lineEditRegY", "QLineEdit", "", {180, 170, 61, 21}},
    {"lineEditRegS", "QLineEdit", "", {310, 170, 61, 21}},
    {"lineEditRegU", "QLineEdit", "", {440, 170, 61, 21}},
    {"label_10", "QLabel", "PC", {520, 140, 31, 16}},
    {"lineEditRegPC", "QLineEdit", "", {550, 140, 61, 21}},
    {"checkBoxDesass", "QCheckBox", "Display Dessas", {690, 220, 131, 20}},
    {"checkBoxReg", "QCheckBox", "Display Registers", {690, 240, 131, 20}},
    {"checkBoxStackS", "QCheckBox", "Display S Stack", {690, 260, 131, 20}},
    {"checkBoxStackU", "QCheckBox", "Display U Stack", {690, 280, 131, 20}},
    {"label_11", "QLabel", "Stack S", {110, 200, 61, 16}},
    {"label_12", "QLabel", "Stack U", {180, 200, 61, 16}},
    {"verticalLayoutWidget_4", "QWidget", nullptr, {30, 220, 71, 301}},
    {"verticalLayoutWidget_2", "QWidget", nullptr, {110, 220, 61, 311}},
    {"verticalLayoutWidget_3", "QWidget", nullptr, {180, 220, 61, 311}},
    {"label_Trace", "QLabel", "Trace Window - Press update", {260, 200, 411, 20}},
    {"debugText", "QTextBrowser", nullptr, {250, 220, 431, 301}},
    {"checkBoxTrace", "QCheckBox", "Trace On/Off", {690, 330, 131, 20}},
    {"displayTracePB", "QPushButton", "Display Trace", {690, 370, 113, 32}},
    {"clearTracePB", "QPushButton", "Clear Trace", {690, 410, 113, 32}},
    {"label_23", "QLabel", "Dump Window", {250, 530, 111, 20}},
    {"dumpText", "QTextBrowser", nullptr, {30, 560, 571, 161}},
    {"label_24", "QLabel", "Edit Memory", {700, 520, 81, 16}},
    {"label_25", "QLabel", "Address", {670, 540, 47, 13}},
    {"lineEditMemAddress", "QLineEdit", "", {660, 560, 61, 20}},
    {"label_26", "QLabel", "Value", {770, 540, 31, 16}},
    {"lineEditMemValue", "QLineEdit", "", {770, 560, 31, 20}},
    {"PBDispMem", "QPushButton", "Display Mem", {700, 680, 113, 32}},
    {"DebugWindow", "QDialogButtonBox", nullptr, {650, 710, 171, 32}},
};

QString textOf(QWidget *widget)
{
    return widget->property("text").toString();
}

}

TEST(DebugForm, EveryWidgetHasItsNameKindTextAndPlace)
{
    Debug debug;
    for (const FormRow &row : formRows) {
        SCOPED_TRACE(row.name);
        auto *widget = debug.findChild<QWidget *>(QString::fromLatin1(row.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), row.className);
        if (row.text) {
            EXPECT_EQ(textOf(widget), QString::fromUtf8(row.text));
        }
        if (!row.geometry.isNull()) {
            EXPECT_EQ(widget->geometry(), row.geometry);
        }
    }
}

TEST(DebugForm, WindowAndConstructionState)
{
    LogCapture log;
    Debug debug;
    EXPECT_EQ(log.lines(), QStringList({"Windows Detected"}));
    EXPECT_EQ(debug.windowTitle(), QStringLiteral("Debug"));
    EXPECT_EQ(debug.size(), QSize(828, 743));
    EXPECT_FALSE(debug.isVisible());
    EXPECT_EQ(debug.parent(), nullptr);

    EXPECT_TRUE(debug.findChild<QRadioButton *>("ButtonRun")->isChecked());
    for (const char *name : {"ButtonStop", "ButtonStep", "ButtonSkipSP"})
        EXPECT_FALSE(debug.findChild<QRadioButton *>(name)->isChecked()) << name;
    for (const char *name : {"checkBoxDesass", "checkBoxReg", "checkBoxStackS", "checkBoxStackU", "checkBoxTrace"})
        EXPECT_FALSE(debug.findChild<QCheckBox *>(name)->isChecked()) << name;

    EXPECT_TRUE(debug.findChild<QDialogButtonBox *>("DebugWindow")->isHidden());
    EXPECT_EQ(debug.findChild<QDialogButtonBox *>("DebugWindow")->standardButtons(),
              QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *address = debug.findChild<QLineEdit *>("lineEditMemAddress");
    auto *value = debug.findChild<QLineEdit *>("lineEditMemValue");
    EXPECT_EQ(address->maxLength(), 6);
    EXPECT_EQ(value->maxLength(), 3);
    EXPECT_TRUE(address->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(value->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(address->isEnabled());
    EXPECT_FALSE(value->isEnabled());

    for (const char *name : {"label_Trace", "label_23", "label_24"})
        EXPECT_TRUE(debug.findChild<QLabel *>(name)->alignment() & Qt::AlignHCenter) << name;

    EXPECT_FALSE(debug.control.stepRequest);
    EXPECT_EQ(debug.control.skipAddress, 0);
    EXPECT_EQ(debug.control.pendingSkipAddress, 0);
    EXPECT_EQ(debug.lastLine, QStringLiteral("\n"));
    EXPECT_TRUE(debug.traceText.isEmpty());
    EXPECT_EQ(debug.editAddress, 0);
    EXPECT_EQ(debug.bus, nullptr);
}

TEST(DebugForm, LayoutsHoldTheirWidgetsInOrder)
{
    Debug debug;
    struct
    {
        const char *container;
        const char *layout;
        QStringList names;
    } layouts[] = {
        {"verticalLayoutWidget", "verticalLayout", {"ButtonRun", "ButtonStop", "ButtonStep", "ButtonSkipSP"}},
        {"verticalLayoutWidget_4", "verticalLayout_4", {}},
        {"verticalLayoutWidget_2", "verticalLayout_2", {"lineEditStackS"}},
        {"verticalLayoutWidget_3", "verticalLayout_3", {"lineEditStackU"}},
    };
    for (int i = 13; i <= 22; ++i)
        layouts[1].names << QStringLiteral("label_%1").arg(i);
    for (int i = 1; i <= 9; ++i) {
        layouts[2].names << QStringLiteral("lineEditStackS%1").arg(i);
        layouts[3].names << QStringLiteral("lineEditStackU%1").arg(i);
    }

    for (const auto &row : layouts) {
        SCOPED_TRACE(row.container);
        QWidget *container = debug.findChild<QWidget *>(row.container);
        ASSERT_NE(container, nullptr);
        QLayout *layout = container->layout();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->objectName(), QString::fromLatin1(row.layout));
        EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
        ASSERT_EQ(layout->count(), row.names.size());
        for (int i = 0; i < layout->count(); ++i)
            EXPECT_EQ(layout->itemAt(i)->widget()->objectName(), row.names[i]);
    }

    // Each register label sits on its field's line, to its left.
    const char *registerNames[] = {"A", "B", "CC", "DP", "X", "Y", "S", "U"};
    for (int i = 0; i < 8; ++i) {
        const QRect label = debug.findChild<QLabel *>(QStringLiteral("label_%1").arg(i + 2))->geometry();
        const QRect field =
            debug.findChild<QLineEdit *>(QStringLiteral("lineEditReg%1").arg(registerNames[i]))->geometry();
        EXPECT_LE(label.right(), field.left()) << registerNames[i];
        EXPECT_EQ(label.top(), field.top()) << registerNames[i];
    }

    QStringList stackLabels;
    for (int i = 13; i <= 22; ++i)
        stackLabels << debug.findChild<QLabel *>(QStringLiteral("label_%1").arg(i))->text();
    EXPECT_EQ(stackLabels, QStringList({"Stack", "Stack +1", "Stack +2", "Stack +3", "Stack +4", "Stack +5",
                                        "Stack +6", "Stack +7", "Stack +8", "Stack +9"}));
}

TEST(DebugForm, FontsAndTheStackTopPalette)
{
    Debug debug;
    for (QLineEdit *edit : debug.findChildren<QLineEdit *>())
        EXPECT_EQ(edit->font().pointSize(), 10) << edit->objectName().toStdString();
    for (const char *name : {"verticalLayoutWidget_2", "verticalLayoutWidget_3"})
        EXPECT_EQ(debug.findChild<QWidget *>(name)->font().pointSize(), 10) << name;

    struct
    {
        const char *name;
        int points;
    } fonts[] = {{"debugScreen", 10}, {"debugText", 8}, {"dumpText", 9}};
#ifdef Q_OS_MACOS
    fonts[0].points = 13;
    fonts[1].points = 10;
    fonts[2].points = 11;
    const QString family = QStringLiteral("Menlo");
#else
    const QString family = QStringLiteral("Consolas");
#endif
    for (const auto &row : fonts) {
        const QFont font = debug.findChild<QWidget *>(row.name)->font();
        EXPECT_EQ(font.family(), family) << row.name;
        // The disassembly box keeps its size in the form: where the font
        // (or its stand-in) would not show all its lines, it is smaller.
        if (QLatin1String(row.name) == QLatin1String("debugScreen")) {
            EXPECT_LE(font.pointSizeF(), row.points);
            EXPECT_GE(font.pointSizeF(), row.points - 3);
        } else {
            EXPECT_EQ(font.pointSize(), row.points) << row.name;
        }
    }

    const QPalette palette = debug.findChild<QLineEdit *>("lineEditStackS")->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(palette.color(group, QPalette::BrightText), QColor(106, 108, 108)) << int(group);
}

TEST(DebugForm, ExactlySixSlotsInOrderAndNoSignals)
{
    const QMetaObject &meta = Debug::staticMetaObject;
    QStringList slotNames;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        EXPECT_NE(method.methodType(), QMetaMethod::Signal) << method.methodSignature().constData();
        if (method.methodType() == QMetaMethod::Slot)
            slotNames << QString::fromLatin1(method.name());
    }
    EXPECT_EQ(slotNames, QStringList({"on_pushButtonStart_clicked", "on_clearTracePB_clicked",
                                  "on_displayTracePB_clicked", "on_PBDispMem_clicked",
                                  "on_lineEditMemAddress_returnPressed", "on_lineEditMemValue_returnPressed"}));
}

TEST(DebugForm, ButtonBoxClosesWithAcceptAndReject)
{
    Debug debug;
    auto *box = debug.findChild<QDialogButtonBox *>("DebugWindow");
    debug.show();
    box->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(debug.result(), QDialog::Accepted);
    EXPECT_FALSE(debug.isVisible());
    debug.show();
    box->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(debug.result(), QDialog::Rejected);
    EXPECT_FALSE(debug.isVisible());
}
