// The seven-segment display: every latch pattern drawn segment by segment, at
// any size and pixel ratio, unwritten digits dark, and its place in the
// window over testLcdNumber.
#include "windowfixture.h"

#include "frontpanel.h"
#include "segmentdisplay.h"

#include <QImage>
#include <QLCDNumber>

#include <cmath>
#include <string>

namespace {

// Renders the display as the screen would show it at that pixel ratio.
QImage render(SegmentDisplay &display, qreal ratio)
{
    QImage image(display.size() * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    display.render(&image);
    return image;
}

QRgb pixelAt(const QImage &image, QPointF point, qreal ratio)
{
    // The pixel whose square holds the point.
    const QPointF device = point * ratio;
    return image.pixel(int(std::floor(device.x())), int(std::floor(device.y())));
}

const char *segmentName(int segment)
{
    static const char *const names[] = {"a", "b", "c", "d", "e", "f", "g"};
    return names[segment];
}

struct RenderCase
{
    QSize size;
    qreal ratio;
};

class SegmentPatterns : public ::testing::TestWithParam<RenderCase> {};

// Each digit goes through all 128 lit patterns (every digit a different one
// per render, bit 7 set on every other render); the pixel at the centre of
// every segment must be the lit or the dark colour as the pattern says.
TEST_P(SegmentPatterns, EveryPatternDrawsTheSegmentsItsBitsSay)
{
    SegmentDisplay display;
    display.resize(GetParam().size);
    const qreal ratio = GetParam().ratio;
    for (int round = 0; round < 128; ++round) {
        uint8_t latches[6];
        for (int digit = 0; digit < 6; ++digit) {
            const int pattern = (round + 37 * digit) % 128; // lit segments' bits
            latches[digit] = uint8_t((~pattern & 0x7F) | (round & 1 ? 0x80 : 0));
        }
        display.setLatches(latches, 0x3F);
        const QImage image = render(display, ratio);
        for (int digit = 0; digit < 6; ++digit)
            for (int segment = 0; segment < segmentCount; ++segment) {
                const bool lit = (latches[digit] & segmentBits[segment]) == 0;
                const QRgb expected = (lit ? SegmentDisplay::litColour : SegmentDisplay::darkColour).rgb();
                const QPointF centre = display.segmentCentre(digit, Segment(segment));
                ASSERT_EQ(pixelAt(image, centre, ratio), expected)
                    << "latch " << int(latches[digit]) << " digit " << digit << " segment " << segmentName(segment);
                ASSERT_EQ(display.isLit(digit, Segment(segment)), lit);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SegmentPatterns, ::testing::Values(
    RenderCase{{291, 71}, 1.0},  // the window's display
    RenderCase{{291, 71}, 2.0},  // a HiDPI screen
    RenderCase{{900, 160}, 1.0}, // a wide, tall one
    RenderCase{{120, 40}, 1.5}));

// The wiring pinned by characters the monitor draws: each bit is one segment.
struct GlyphRow
{
    uint8_t latch;
    const char *lit; // the segments lit, as letters
};

const GlyphRow glyphRows[] = {
    {0xF9, "bc"},   // "1"
    {0xF1, "abc"},  // "7"
    {0xFE, "g"},    // "-"
    {0xFB, "c"},    // "i"
    {0xBE, "eg"},   // "r"
    {0x9A, "cefg"}, // "h"
    {0x87, "adef"}, // "C"
    {0x80, "abcdefg"},
    {0x7F, ""},
};

TEST(SegmentWiring, CharactersLightTheirSegments)
{
    SegmentDisplay display;
    display.resize(291, 71);
    for (const GlyphRow &row : glyphRows) {
        const uint8_t latches[6] = {row.latch, row.latch, row.latch, row.latch, row.latch, row.latch};
        display.setLatches(latches, 0x3F);
        const QImage image = render(display, 1.0);
        for (int segment = 0; segment < segmentCount; ++segment) {
            const bool lit = std::string(row.lit).find(char('a' + segment)) != std::string::npos;
            const QRgb expected = (lit ? SegmentDisplay::litColour : SegmentDisplay::darkColour).rgb();
            for (int digit = 0; digit < 6; ++digit)
                EXPECT_EQ(pixelAt(image, display.segmentCentre(digit, Segment(segment)), 1.0), expected)
                    << "latch " << int(row.latch) << " digit " << digit << " segment " << segmentName(segment);
        }
    }
}

// A latch of 0 lights every segment, but only once a program wrote it.
TEST(SegmentWiring, UnwrittenDigitsStayDark)
{
    SegmentDisplay display;
    display.resize(291, 71);
    const uint8_t zeros[6] = {};
    for (uint8_t written : {uint8_t(0x00), uint8_t(0x04), uint8_t(0x21)}) {
        display.setLatches(zeros, written);
        const QImage image = render(display, 1.0);
        for (int digit = 0; digit < 6; ++digit)
            for (int segment = 0; segment < segmentCount; ++segment) {
                const bool lit = written & (1 << digit);
                EXPECT_EQ(pixelAt(image, display.segmentCentre(digit, Segment(segment)), 1.0),
                          (lit ? SegmentDisplay::litColour : SegmentDisplay::darkColour).rgb())
                    << "written " << int(written) << " digit " << digit;
            }
    }
}

// The address and data digits keep a digit's place between them, as the
// seven places of testLcdNumber do.
TEST(SegmentWiring, GapOfOnePlaceBetweenAddressAndData)
{
    SegmentDisplay display;
    display.resize(291, 71);
    const auto x = [&](int digit) { return display.segmentCentre(digit, Segment::g).x(); };
    const qreal pitch = x(1) - x(0);
    EXPECT_GT(pitch, 0);
    EXPECT_NEAR(x(2) - x(1), pitch, 0.01);
    EXPECT_NEAR(x(3) - x(2), pitch, 0.01);
    EXPECT_NEAR(x(4) - x(3), 2 * pitch, 0.01);
    EXPECT_NEAR(x(5) - x(4), pitch, 0.01);
}

using SegmentWindow = WindowTest;

// What the user sees at the display's place is the segment display, and the
// run loop's display refresh feeds both it and testLcdNumber's text.
TEST_F(SegmentWindow, CoversTheNumberDisplayAndFollowsTheLatches)
{
    QLCDNumber *number = form().testLcdNumber;
    SegmentDisplay *display = window->segmentDisplay;
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->objectName(), QStringLiteral("segmentDisplay"));
    EXPECT_EQ(number->childAt(number->rect().center()), display);
    EXPECT_EQ(display->geometry(), number->rect());
    EXPECT_FALSE(display->isHidden());

    // The program writes digit 0 ("-") and digit 5 (a pattern no character
    // has: a, d and g) through the PIA.
    CMC6821 &pia = *board().pia;
    pia.write(0xA004, 0x7F); // DDRA: segment lines out
    pia.write(0xA006, 0x04);
    pia.write(0xA005, 0x0F); // DDRB: select lines out
    pia.write(0xA007, 0x04);
    pia.write(0xA005, 0x04);
    pia.write(0xA004, 0xFE);
    pia.write(0xA005, 0x09);
    pia.write(0xA004, uint8_t(~(0x08 | 0x10 | 0x01) & 0x7F));
    tickUntilPhase(1);
    tick();
    EXPECT_EQ(window->displayedText(), QStringLiteral("-888 8_"));
    for (int segment = 0; segment < segmentCount; ++segment) {
        SCOPED_TRACE(segmentName(segment));
        EXPECT_EQ(display->isLit(0, Segment(segment)), segment == int(Segment::g));
        EXPECT_FALSE(display->isLit(1, Segment(segment))); // never written: dark, though its text reads "8"
        const bool adg = segment == int(Segment::a) || segment == int(Segment::d) || segment == int(Segment::g);
        EXPECT_EQ(display->isLit(5, Segment(segment)), adg);
    }

    // The display follows testLcdNumber if the form lays it out anew (a
    // hidden widget gets its resize event only once shown).
    window->show();
    number->resize(400, 100);
    EXPECT_EQ(display->geometry(), number->rect());
}

} // namespace
