#include "VxComputeFitScale.h"

#include <gtest/gtest.h>

namespace {

struct SFitCase {
    int contentWidth;
    int contentHeight;
    int mode;
    int frameWidth;
    int frameHeight;
    int aspectNum;
    int aspectDen;
    float scaleX;
    float scaleY;
};

void expectScale(const SFitCase& c)
{
    SCOPED_TRACE(testing::Message() << c.contentWidth << "x" << c.contentHeight << " mode " << c.mode << " in "
                                    << c.frameWidth << "x" << c.frameHeight << " at " << c.aspectNum << "/"
                                    << c.aspectDen);
    float scaleX = -7;
    float scaleY = -7;
    VxComputeFitScale(
        c.contentWidth, c.contentHeight, c.mode, c.frameWidth, c.frameHeight, c.aspectNum, c.aspectDen, scaleX, scaleY);
    EXPECT_FLOAT_EQ(scaleX, c.scaleX);
    EXPECT_FLOAT_EQ(scaleY, c.scaleY);
}

TEST(VxComputeFitScale, ScalesByMode)
{
    const SFitCase cases[] = {
        { 100, 50, 1, 200, 200, 1, 1, 2, 2 },
        { 100, 50, 2, 200, 200, 1, 1, 2, 4 },
        { 100, 50, 0, 200, 200, 1, 1, 4, 4 },
        // Unknown modes fill.
        { 100, 50, 3, 200, 200, 1, 1, 4, 4 },
        { 100, 50, -1, 200, 200, 1, 1, 4, 4 },
        // Wide pixels widen the frame before the division.
        { 100, 100, 2, 100, 100, 2, 1, 2, 1 },
        { 100, 100, 1, 100, 100, 2, 1, 1, 1 },
        { 100, 100, 0, 100, 100, 2, 1, 2, 2 },
        { 100, 100, 2, 300, 100, 1, 3, 1, 1 },
        // A frame without area shrinks the content away.
        { 100, 50, 1, 0, 0, 1, 1, 0, 0 },
    };
    for (const SFitCase& c : cases)
        expectScale(c);
}

TEST(VxComputeFitScale, NeverDividesByZero)
{
    const SFitCase cases[] = {
        // Content without area keeps its own size.
        { 0, 50, 1, 200, 200, 1, 1, 1, 1 },
        { 100, 0, 2, 200, 200, 1, 1, 1, 1 },
        { 0, 0, 0, 0, 0, 0, 0, 1, 1 },
        { -100, 50, 0, 200, 200, 1, 1, 1, 1 },
        // A pixel aspect that is no positive ratio is square.
        { 100, 50, 2, 200, 200, 1, 0, 2, 4 },
        { 100, 50, 2, 200, 200, 0, 0, 2, 4 },
        { 100, 50, 2, 200, 200, -2, 1, 2, 4 },
    };
    for (const SFitCase& c : cases)
        expectScale(c);
}

} // namespace
