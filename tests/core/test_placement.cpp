#include "placement.h"

#include <gtest/gtest.h>

TEST(Placement, QuarterAcrossAndCentredDown)
{
    const QSize window(699, 478);
    EXPECT_EQ(mainWindowPlacement(QSize(1920, 1080), window), QPoint(305, 301));
    // Narrower than the window: negative, truncated toward zero.
    EXPECT_EQ(mainWindowPlacement(QSize(640, 480), window), QPoint(-14, 1));
}
