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

// Pins down how the debugger window looks and behaves straight after construction, reaching its
// widgets by object name and Qt's meta-object data. A constant table of these rows drives the
// first test; the other tests cover starting state, layouts, fonts, slots and closing. Each test
// that needs a window builds its own, with no bus attached, and declares the control object first
// so that it is destroyed after the form. Renaming a widget in the form therefore means changing
// the names here too.
struct FormRow
{
    const char *name;
    const char *className;
    // An empty string is not the same as nullptr: it makes the test demand an empty text, as it
    // does for the line edits.
    const char *text; // nullptr: the widget carries no text to check
    QRect geometry;   // null: placed by a layout
};

// Geometries are x, y, width, height relative to the parent widget. The register labels label_2 to
// label_9 have none here; LayoutsHoldTheirWidgetsInOrder checks their place against their fields
// instead.
const FormRow formRows[] = {
    {"debugScreen", "QTextEdit", nullptr, {30, 40, 581, 91}},
    {"label", "QLabel", "PC Trap=", {620, 8, 85, 24}},
    {"lineEditPCTrap", "QLineEdit", "", {708, 8, 71, 24}},
    {"verticalLayoutWidget", "QWidget", nullptr, {629, 34, 191, 128}},
    {"ButtonRun", "QRadioButton", "Run", {}},
    {"ButtonStop", "QRadioButton", "Stop", {}},
    {"ButtonStep", "QRadioButton", "StepByStep", {}},
    {"ButtonSkipSP", "QRadioButton", "Skip S/P", {}},
    {"pushButtonStart", "QPushButton", "Start", {650, 166, 113, 30}},
    {"label_2", "QLabel", "Reg A", {}},
    {"label_3", "QLabel", "Reg B", {}},
    {"label_4", "QLabel", "Reg CC", {}},
    {"label_5", "QLabel", "Reg DP", {}},
    {"label_6", "QLabel", "Reg X", {}},
    {"label_7", "QLabel", "Reg Y", {}},
    {"label_8", "QLabel", "Reg S", {}},
    {"label_9", "QLabel", "Reg U", {}},
    {"lineEditRegA", "QLineEdit", "", {82, 138, 52, 24}},
    {"lineEditRegB", "QLineEdit", "", {208, 138, 52, 24}},
    {"lineEditRegCC", "QLineEdit", "", {334, 138, 52, 24}},
    {"lineEditRegDP", "QLineEdit", "", {460, 138, 52, 24}},
    {"lineEditRegX", "QLineEdit", "", {82, 168, 52, 24}},
    {"lineEditRegY", "QLineEdit", "", {208, 168, 52, 24}},
    {"lineEditRegS", "QLineEdit", "", {334, 168, 52, 24}},
    {"lineEditRegU", "QLineEdit", "", {460, 168, 52, 24}},
    {"label_10", "QLabel", "PC", {520, 138, 30, 24}},
    {"lineEditRegPC", "QLineEdit", "", {552, 138, 59, 24}},
    {"checkBoxDesass", "QCheckBox", "Display Dessas", {690, 220, 180, 27}},
    {"checkBoxReg", "QCheckBox", "Display Registers", {690, 248, 180, 27}},
    {"checkBoxStackS", "QCheckBox", "Display S Stack", {690, 276, 180, 27}},
    {"checkBoxStackU", "QCheckBox", "Display U Stack", {690, 304, 180, 27}},
    {"label_11", "QLabel", "Stack S", {108, 196, 66, 24}},
    {"label_12", "QLabel", "Stack U", {178, 196, 66, 24}},
    {"verticalLayoutWidget_4", "QWidget", nullptr, {20, 220, 86, 301}},
    {"verticalLayoutWidget_2", "QWidget", nullptr, {110, 220, 61, 311}},
    {"verticalLayoutWidget_3", "QWidget", nullptr, {180, 220, 61, 311}},
    {"label_Trace", "QLabel", "Trace Window - Press update", {260, 196, 411, 24}},
    {"debugText", "QTextBrowser", nullptr, {250, 220, 431, 301}},
    {"checkBoxTrace", "QCheckBox", "Trace On/Off", {690, 340, 180, 27}},
    {"displayTracePB", "QPushButton", "Display Trace", {690, 380, 130, 32}},
    {"clearTracePB", "QPushButton", "Clear Trace", {690, 420, 130, 32}},
    {"label_23", "QLabel", "Dump Window", {245, 532, 140, 24}},
    {"dumpText", "QTextBrowser", nullptr, {30, 560, 571, 161}},
    {"label_24", "QLabel", "Edit Memory", {670, 514, 150, 24}},
    {"label_25", "QLabel", "Address", {656, 540, 70, 24}},
    {"lineEditMemAddress", "QLineEdit", "", {660, 566, 66, 24}},
    {"label_26", "QLabel", "Value", {758, 540, 54, 24}},
    {"lineEditMemValue", "QLineEdit", "", {760, 566, 50, 24}},
    {"PBDispMem", "QPushButton", "Display Mem", {700, 680, 113, 32}},
    {"DebugWindow", "QDialogButtonBox", nullptr, {650, 710, 171, 32}},
};

// Goes through the property system because labels, line edits and buttons share no base class with
// a text() method. A widget without a "text" property yields an invalid QVariant and so an empty
// string, which is why such rows hold nullptr and not "".
QString textOf(QWidget *widget)
{
    return widget->property("text").toString();
}

}

TEST(DebugForm, EveryWidgetHasItsNameKindTextAndPlace)
{
    CDebugControl control;
    Debug debug{control};
    for (const FormRow &row : formRows) {
        SCOPED_TRACE(row.name);
        auto *widget = debug.findChild<QWidget *>(QString::fromLatin1(row.name));
        // A missing widget ends the whole test here, since the checks below dereference the
        // pointer; later rows are then not looked at.
        ASSERT_NE(widget, nullptr);
        // The exact class is compared, so a subclass with its own Q_OBJECT would fail even though
        // findChild accepts it.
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
    // Must exist before the form, or what the constructor logs would be missed.
    LogCapture log;
    CDebugControl control;
    Debug debug{control};
    // The whole list is compared, so one extra captured line fails too. The expected text has no
    // platform condition.
    EXPECT_EQ(log.lines(), QStringList({"Windows Detected"}));
    EXPECT_EQ(debug.windowTitle(), QStringLiteral("Debug"));
    EXPECT_EQ(debug.size(), QSize(880, 743));
    EXPECT_FALSE(debug.isVisible());
    EXPECT_EQ(debug.parent(), nullptr);

    EXPECT_TRUE(debug.findChild<QRadioButton *>("ButtonRun")->isChecked());
    for (const char *name : {"ButtonStop", "ButtonStep", "ButtonSkipSP"})
        EXPECT_FALSE(debug.findChild<QRadioButton *>(name)->isChecked()) << name;
    for (const char *name : {"checkBoxDesass", "checkBoxReg", "checkBoxStackS", "checkBoxStackU", "checkBoxTrace"})
        EXPECT_FALSE(debug.findChild<QCheckBox *>(name)->isChecked()) << name;

    // isVisible() would be false for any child while the window is unshown; isHidden() is true for
    // a child only when it was itself hidden.
    EXPECT_TRUE(debug.findChild<QDialogButtonBox *>("DebugWindow")->isHidden());
    EXPECT_EQ(debug.findChild<QDialogButtonBox *>("DebugWindow")->standardButtons(),
              QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *address = debug.findChild<QLineEdit *>("lineEditMemAddress");
    auto *value = debug.findChild<QLineEdit *>("lineEditMemValue");
    EXPECT_EQ(address->maxLength(), 6);
    EXPECT_EQ(value->maxLength(), 3);
    // alignment() also carries a vertical flag, so the horizontal one is masked out instead of
    // compared for equality.
    EXPECT_TRUE(address->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(value->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(address->isEnabled());
    EXPECT_FALSE(value->isEnabled());

    for (const char *name : {"label_Trace", "label_23", "label_24"})
        EXPECT_TRUE(debug.findChild<QLabel *>(name)->alignment() & Qt::AlignHCenter) << name;

    EXPECT_FALSE(debug.control.stepRequest);
    EXPECT_EQ(debug.control.skipAddress, 0);
    EXPECT_EQ(debug.control.pendingSkipAddress, 0);
    // The last line starts as a lone newline, not empty, unlike the trace text.
    EXPECT_EQ(debug.lastLine, QStringLiteral("\n"));
    EXPECT_TRUE(debug.traceText.isEmpty());
    EXPECT_EQ(debug.editAddress, 0);
    EXPECT_EQ(debug.bus, nullptr);
}

TEST(DebugForm, LayoutsHoldTheirWidgetsInOrder)
{
    CDebugControl control;
    Debug debug{control};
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
    // Rows are filled by index, so these loops depend on the order of the table above: 1 takes
    // label_13 to label_22, ten names.
    for (int i = 13; i <= 22; ++i)
        layouts[1].names << QStringLiteral("label_%1").arg(i);
    // The first field of each stack has no number and is already in the table; adding 1 to 9 makes
    // ten, matching the ten labels.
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
        // Has to stop the test on a mismatch, because the loop below uses the layout's count to
        // index the expected names.
        ASSERT_EQ(layout->count(), row.names.size());
        for (int i = 0; i < layout->count(); ++i)
            EXPECT_EQ(layout->itemAt(i)->widget()->objectName(), row.names[i]);
    }

    // Each register label sits on its field's line, to its left.
    const char *registerNames[] = {"A", "B", "CC", "DP", "X", "Y", "S", "U"};
    // Register i belongs to label_(i + 2): i = 0 pairs label_2 with lineEditRegA, i = 4 pairs
    // label_6 with lineEditRegX. The order of registerNames must follow the label numbers.
    for (int i = 0; i < 8; ++i) {
        const QRect label = debug.findChild<QLabel *>(QStringLiteral("label_%1").arg(i + 2))->geometry();
        const QRect field =
            debug.findChild<QLineEdit *>(QStringLiteral("lineEditReg%1").arg(registerNames[i]))->geometry();
        // right() is the last pixel column inside the label, left + width - 1. For Reg A, whose
        // field starts at x = 82, it may be at most 82.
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
    CDebugControl control;
    Debug debug{control};
    // The search is recursive and unfiltered, so a line edit added anywhere in the form must be 10
    // points as well.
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
    // Indexed by position, so the order of the fonts table matters: 10, 8 and 9 points become 13,
    // 10 and 11.
    fonts[0].points = 13;
    fonts[1].points = 10;
    fonts[2].points = 11;
    const QString family = QStringLiteral("Menlo");
#else
    const QString family = QStringLiteral("Consolas");
#endif
    for (const auto &row : fonts) {
        const QFont font = debug.findChild<QWidget *>(row.name)->font();
        // family() gives the family that was asked for, not the one the system substituted, so
        // this holds on a machine without the font.
        EXPECT_EQ(font.family(), family) << row.name;
        // The disassembly box keeps its size in the form: where the font
        // (or its stand-in) would not show all its lines, it is smaller.
        if (QLatin1String(row.name) == QLatin1String("debugScreen")) {
            // Accepts a range, fractions included: 7 to 10 points, or 10 to 13 on macOS.
            EXPECT_LE(font.pointSizeF(), row.points);
            EXPECT_GE(font.pointSizeF(), row.points - 3);
        } else {
            EXPECT_EQ(font.pointSize(), row.points) << row.name;
        }
    }

    const QPalette palette = debug.findChild<QLineEdit *>("lineEditStackS")->palette();
    // A palette keeps a separate colour for each group, so setting one group alone would leave the
    // others at their defaults.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(palette.color(group, QPalette::BrightText), QColor(106, 108, 108)) << int(group);
}

TEST(DebugForm, ExactlySixSlotsInOrderAndNoSignals)
{
    const QMetaObject &meta = Debug::staticMetaObject;
    QStringList slotNames;
    // Starting at methodOffset() skips everything inherited from the base classes; what remains
    // comes in declaration order within each kind of method.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        EXPECT_NE(method.methodType(), QMetaMethod::Signal) << method.methodSignature().constData();
        if (method.methodType() == QMetaMethod::Slot)
            slotNames << QString::fromLatin1(method.name());
    }
    // The names follow the on_<object>_<signal> pattern that QMetaObject::connectSlotsByName
    // matches, and each middle part is an object name in formRows. Reordering the slot
    // declarations fails this test too.
    EXPECT_EQ(slotNames, QStringList({"on_pushButtonStart_clicked", "on_clearTracePB_clicked",
                                  "on_displayTracePB_clicked", "on_PBDispMem_clicked",
                                  "on_lineEditMemAddress_returnPressed", "on_lineEditMemValue_returnPressed"}));
}

TEST(DebugForm, ButtonBoxClosesWithAcceptAndReject)
{
    CDebugControl control;
    Debug debug{control};
    auto *box = debug.findChild<QDialogButtonBox *>("DebugWindow");
    // Shown before each click, so that being invisible afterwards proves the click closed it. The
    // button box itself stays hidden, but click() still works on a hidden button as long as it is
    // enabled.
    debug.show();
    box->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(debug.result(), QDialog::Accepted);
    EXPECT_FALSE(debug.isVisible());
    debug.show();
    // Rejected is 0, the value a dialog's result starts with. Clicking Ok first leaves Accepted
    // there, so this check passes only if Cancel really changes it.
    box->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(debug.result(), QDialog::Rejected);
    EXPECT_FALSE(debug.isVisible());
}
