// SegmentDisplay: the board's six seven-segment LEDs, drawn from the PIA's
// digit latches.
//
// Every segment is drawn lit or dark exactly as its latch bit says, so any of
// the 128 patterns a program writes shows as the board would show it, not only
// the characters the monitor uses. The digits sit in seven character places,
// four address digits, an empty place, two data digits, as on the board.
// Segments are vector shapes scaled to the widget, sharp at any size and
// device pixel ratio. A digit whose latch was never written since the PIA's
// reset stays dark.
//
// Which latch bit drives which segment comes from the front panel's wiring
// table (segmentBits), the same one the display text is read back with.
#pragma once

#include "frontpanel.h"

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QWidget>

#include <cstdint>

class SegmentDisplay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int digitCount = 6;
    static constexpr int placeCount = 7; // four digits, a gap, two digits

    // The board's colours: red LEDs behind a dark face.
    static const QColor faceColour;
    static const QColor litColour;
    static const QColor darkColour;

    explicit SegmentDisplay(QWidget *parent = nullptr);

    // Lays the display over another widget (as a child filling it, following
    // its size), so it shows where that widget is while the widget lives on
    // underneath.
    void cover(QWidget *widget);

    // New latch contents; writtenMask bit i says whether digit i was ever
    // written. Repaints only when what is shown changes.
    void setLatches(const uint8_t latches[digitCount], uint8_t writtenMask);

    // What the display shows: whether that segment of that digit is lit.
    bool isLit(int digit, Segment segment) const;

    // The centre of a segment in widget coordinates, for a check of what was
    // painted there.
    QPointF segmentCentre(int digit, Segment segment) const;

    QSize sizeHint() const override { return QSize(291, 71); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The transform from a digit's own frame (segments between x 0..1 and
    // y 0..2, a leaning glass) to widget coordinates.
    QTransform digitTransform(int digit) const;

    uint8_t latches[digitCount] = {};
    uint8_t written = 0;
};
