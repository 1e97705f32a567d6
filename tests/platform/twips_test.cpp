#include "platform/twips.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace vandrel;

namespace {
// A device of 120 DPI across and 144 DPI down.
QImage nonSquareDevice()
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(120 / 0.0254));
    image.setDotsPerMeterY(qRound(144 / 0.0254));
    return image;
}
} // namespace

// Across goes by the horizontal DPI, down by the vertical one; a half pixel
// goes to the even neighbour.
TEST(Twips, EachAxisByItsOwnDpiWithHalvesToEven)
{
    const QImage d = nonSquareDevice();
    ASSERT_EQ(d.logicalDpiX(), 120);
    ASSERT_EQ(d.logicalDpiY(), 144);
    struct Case { double twips; int across, down; };
    const Case cases[] = {
        {2745, 229, 274},  // 228.75 and 274.5
        {1725, 144, 172},  // 143.75 and 172.5
        {30, 2, 3},        // 2.5 and 3
        {90, 8, 9},        // 7.5 and 9
    };
    for (const Case& c : cases) {
        EXPECT_EQ(twipsToPixelsX(d, c.twips), c.across) << c.twips;
        EXPECT_EQ(twipsToPixelsY(d, c.twips), c.down) << c.twips;
    }
    EXPECT_EQ(twipsPerPixelX(d), 12);
    EXPECT_EQ(twipsPerPixelY(d), 10);
    EXPECT_DOUBLE_EQ(pixelsToTwipsX(d, 2.5), 30.0);
    EXPECT_EQ(pixelsToWholeTwipsX(d, 2.125), 26); // 25.5
    EXPECT_EQ(pixelsToWholeTwipsX(d, 2.375), 28); // 28.5
    EXPECT_EQ(pixelsToWholeTwipsY(d, 2.125), 21); // 21.25
}
