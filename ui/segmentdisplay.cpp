#include "segmentdisplay.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

const QColor SegmentDisplay::faceColour(0x16, 0x0A, 0x09);
const QColor SegmentDisplay::litColour(0xFF, 0x2A, 0x1A);
const QColor SegmentDisplay::darkColour(0x3A, 0x14, 0x10);

namespace {

// A digit's own frame: the segments' centre lines run between x 0 and 1 and
// y 0 (top) and 2 (bottom).
constexpr qreal halfThickness = 0.10;
constexpr qreal gap = 0.035; // between the pointed ends of neighbouring segments
constexpr qreal lean = 0.09; // the glass leans right by this much per unit of height

struct SegmentLine
{
    bool horizontal;
    qreal x, y; // start of the centre line
    qreal length;
};

// Segments a to g, in Segment order.
constexpr SegmentLine segmentLines[segmentCount] = {
    {true, 0, 0, 1},  // a: top
    {false, 1, 0, 1}, // b: upper right
    {false, 1, 1, 1}, // c: lower right
    {true, 0, 2, 1},  // d: bottom
    {false, 0, 1, 1}, // e: lower left
    {false, 0, 0, 1}, // f: upper left
    {true, 0, 1, 1},  // g: middle
};

// A segment as a long hexagon with pointed ends, so that neighbours meet at
// a mitre with a thin dark gap, as LED segments do.
QPolygonF segmentShape(const SegmentLine &line)
{
    const qreal h = halfThickness;
    const qreal start = gap;
    const qreal end = line.length - gap;
    const QPointF along[6] = {{start, 0}, {start + h, -h}, {end - h, -h}, {end, 0}, {end - h, h}, {start + h, h}};
    QPolygonF shape;
    for (const QPointF &point : along)
        shape << (line.horizontal ? QPointF(line.x + point.x(), line.y + point.y())
                                  : QPointF(line.x + point.y(), line.y + point.x()));
    return shape;
}

QPointF segmentMiddle(const SegmentLine &line)
{
    return line.horizontal ? QPointF(line.x + line.length / 2, line.y) : QPointF(line.x, line.y + line.length / 2);
}

// Where digit i sits among the seven places: the fifth place is the gap
// between the address and the data digits.
int placeOf(int digit)
{
    return digit < 4 ? digit : digit + 1;
}

} // namespace

SegmentDisplay::SegmentDisplay(QWidget *parent) : QWidget(parent)
{
    // The face covers every pixel, so nothing behind needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SegmentDisplay::cover(QWidget *widget)
{
    setParent(widget);
    setGeometry(widget->rect());
    widget->installEventFilter(this);
    show();
}

bool SegmentDisplay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void SegmentDisplay::setLatches(const uint8_t newLatches[digitCount], uint8_t writtenMask)
{
    if (writtenMask == written && std::memcmp(newLatches, latches, digitCount) == 0)
        return;
    std::memcpy(latches, newLatches, digitCount);
    written = writtenMask;
    update();
}

bool SegmentDisplay::isLit(int digit, Segment segment) const
{
    return (written & (1u << digit)) && segmentLit(latches[digit], segment);
}

QTransform SegmentDisplay::digitTransform(int digit) const
{
    const qreal margin = 0.16 * height();
    const qreal placeWidth = (width() - 2 * 0.03 * width()) / placeCount;
    // The largest digit that fits the height and leaves a quarter of its
    // place free beside it.
    const qreal byHeight = (height() - 2 * margin) / (2 + 2 * halfThickness);
    const qreal byWidth = 0.75 * placeWidth / (1 + 2 * halfThickness + 2 * lean);
    const qreal scale = std::max<qreal>(0, std::min(byHeight, byWidth));
    const qreal placeCentre = 0.03 * width() + (placeOf(digit) + 0.5) * placeWidth;
    // x' = scale * (x + lean * (2 - y)) + left, y' = scale * y + top: the
    // bottom stays put and the top leans right.
    const qreal left = placeCentre - scale * (0.5 + lean);
    const qreal top = height() / 2.0 - scale;
    return QTransform(scale, 0, -scale * lean, scale, left + 2 * scale * lean, top);
}

QPointF SegmentDisplay::segmentCentre(int digit, Segment segment) const
{
    return digitTransform(digit).map(segmentMiddle(segmentLines[int(segment)]));
}

void SegmentDisplay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), faceColour);
    // A thin bezel, as the display window of the board's case.
    painter.setPen(QPen(QColor(0x05, 0x02, 0x02), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    painter.setPen(Qt::NoPen);

    for (int digit = 0; digit < digitCount; ++digit) {
        painter.setTransform(digitTransform(digit));
        for (int segment = 0; segment < segmentCount; ++segment) {
            const bool lit = isLit(digit, Segment(segment));
            painter.setBrush(lit ? litColour : darkColour);
            painter.drawPolygon(segmentShape(segmentLines[segment]));
        }
    }
}
