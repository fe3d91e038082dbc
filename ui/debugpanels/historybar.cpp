/*
 * Draws the controller's history as a slider with buttons, and passes clicks and drags to the
 * functions its owner has set. refresh() runs from a timer while the bar is visible, and stores
 * `oldest` and `scale`; sliderValue and positionAt convert with those, so their results hold for
 * the last refresh. The slider asks for a move through valueChanged, which `filling` silences
 * while refresh() sets the handle itself.
 */
#include "historybar.h"

#include "machinecontroller.h"
#include "messagetext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace {
constexpr int refreshInterval = 200; // ms between redraws while the machine runs
// Up to this many instructions get a slider step each; refresh() scales longer spans down so that
// the range still fits the int QSlider works with.
constexpr int64_t largestSliderValue = INT_MAX / 2;

// A click anywhere along the groove takes the handle there (a plain
// slider would move it a page closer), and the drag goes on from there.
class JumpSlider : public QSlider
{
public:
    JumpSlider() : QSlider(Qt::Horizontal) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            QStyleOptionSlider option;
            initStyleOption(&option);
            const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
            // A press on the handle itself is left to QSlider, so that grabbing it does not make
            // it jump.
            if (!handle.contains(event->pos())) {
                const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
                // Half the handle is taken off so that its middle lands under the pointer, and its
                // travel is the groove less its own width. With a groove of 210 from 0, a handle
                // of 10 and a range of 0 to 1000, a click at 105 gives 100 of 200, so 500. Clicks
                // past the ends give the minimum or maximum.
                const int x = event->pos().x() - groove.x() - handle.width() / 2;
                setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), x, groove.width() - handle.width()));
            }
        }
        // Called after the jump, so that the base class finds the handle under the pointer and
        // starts the drag.
        QSlider::mousePressEvent(event);
    }
};

QToolButton *commandButton(const QString &text, const QString &tip, const char *name)
{
    auto *button = new QToolButton;
    button->setText(text);
    button->setToolTip(tip);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    return button;
}
}

HistoryBar::HistoryBar(CMachineController &controller, QWidget *parent) : QWidget(parent), controller(controller)
{
    setObjectName(QStringLiteral("historyBar"));
    backToStop = commandButton(QStringLiteral("◀◀"),
                               tr("Retour arrière jusqu'au point d'arrêt (Maj+F8)"), "historyRunBack");
    back = commandButton(tr("◀"), tr("Pas arrière (Maj+F7)"), "historyStepBack");
    present = commandButton(tr("▶|"), tr("Revenir au présent"), "historyPresent");
    track = new JumpSlider;
    track->setObjectName(QStringLiteral("historySlider"));
    track->setToolTip(tr("Historique : glisser ou cliquer pour aller à une instruction enregistrée"));
    // valueChanged then comes during the drag, not only on release, so the machine follows the
    // handle.
    track->setTracking(true);
    where = new QLabel;
    where->setObjectName(QStringLiteral("historyLabel"));
    // A slider a few pixels wide can be neither dragged nor clicked: it
    // keeps room for twelve characters, and the counts, which grow, go on a
    // line of their own under it, where a narrow or scaled window has room.
    track->setMinimumWidth(12 * fontMetrics().averageCharWidth());
    // Its own line keeps its full height when the window is short.
    where->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    where->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *controls = new QHBoxLayout;
    controls->setSpacing(2);
    controls->addWidget(new QLabel(tr("Historique")));
    controls->addWidget(backToStop);
    controls->addWidget(back);
    controls->addWidget(track, 1);
    controls->addWidget(present);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);
    layout->addLayout(controls);
    layout->addWidget(where);

    // The functions are looked up at each click, so the owner can set them after construction; a
    // button without one does nothing.
    connect(backToStop, &QToolButton::clicked, this, [this] {
        if (runBack)
            runBack();
    });
    connect(back, &QToolButton::clicked, this, [this] {
        if (stepBack)
            stepBack();
    });
    connect(present, &QToolButton::clicked, this, [this] {
        if (goToPresent)
            goToPresent();
    });
    connect(track, &QSlider::valueChanged, this, [this](int value) {
        if (!filling && goToPosition)
            goToPosition(positionAt(value));
    });

    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        if (isVisible())
            refresh();
    });
    timer->start(refreshInterval);
}

int HistoryBar::sliderValue(int64_t position) const
{
    // Positions before the oldest give 0, and the division rounds down. With oldest 1000 and scale
    // 4, position 1010 gives 2, and positionAt(2) gives 1008: the way back can land up to scale -
    // 1 instructions early.
    return int(std::max<int64_t>(0, position - oldest) / scale);
}

int64_t HistoryBar::positionAt(int value) const
{
    // Widened before the multiplication, which could overflow an int on a long history.
    return oldest + int64_t(value) * scale;
}

void HistoryBar::refresh()
{
    const CHistory *history = controller.history();
    setEnabled(history != nullptr);
    if (!history) {
        where->setText(tr("pas d'historique"));
        return;
    }
    oldest = history->oldest();
    const int64_t span = history->newest() - oldest;
    // Rounds up, so that span / scale never exceeds the largest value: a span equal to it gives 1,
    // one more gives 2. An empty span gives 0, raised to 1 because the conversions divide by it.
    scale = std::max<int64_t>(1, (span + largestSliderValue - 1) / largestSliderValue);
    // While the user drags, the handle is theirs.
    if (!track->isSliderDown()) {
        // Set before setRange, which can also change the value, and so emit valueChanged, when the
        // old one falls outside the new range.
        filling = true;
        track->setRange(0, int(span / scale));
        track->setValue(sliderValue(history->current()));
        filling = false;
    }
    // Counted from the oldest instruction held, like the number in the status line.
    const int64_t count = history->current() - oldest;
    QString text = tr("%1 / %2 instr. · %3 cycles")
                       .arg(messagetext::groupedNumber(count), messagetext::groupedNumber(span),
                            messagetext::groupedNumber(controller.totalCycles()));
    if (history->inPast())
        text += tr(" · en arrière de %1 instr.")
                    .arg(messagetext::groupedNumber(history->newest() - history->current()));
    if (where->text() != text) {
        where->setText(text);
        where->setToolTip(text);
    }
    // At the oldest instruction there is nothing to go back to, so both backward buttons are off.
    back->setEnabled(history->current() > oldest);
    backToStop->setEnabled(history->current() > oldest);
    present->setEnabled(history->inPast());
}

void HistoryBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The timer skips a hidden bar, so what it shows may be old by now.
    refresh();
}
