// "line" on llvmpipe: when it leaves the input alone, and a swipe that slides rows and columns by
// their offsets, wrapping round, the same way for either row order.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxLineEffectTest = GpuEffectTest;

// Red encodes the column in steps of 8/255 and green the row in steps of 16/255, so no two pixels
// are alike and a moved pixel can be traced to where it came from.
SCpuImage LinePicture()
{
    return SCpuImage::Generate(32, 16, [](int x, int y) {
        return RgbaF { float(x * 8) / 255.0f, float(y * 16) / 255.0f, 0.25f, 1.0f };
    });
}

} // namespace

TEST_F(CVxLineEffectTest, OnlyAnAxisAKnownStyleAndAProgressInsideTheEndsDraw)
{
    const CVxComPtr<IVxVideoEffect> line = CreateEffect("line");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(line.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(LinePicture());
    IVxVideoFrame* inputs[] = { input.get() };
    // The near misses pin down the edges of each rule: 90.7 still counts as 90 while 359.9 doesn't
    // count as a full turn, the style's case matters, and progress 0 and 1 pass through while 0.99
    // draws.
    const struct {
        double angle;
        double progress;
        const char* style;
        bool passes;
    } cases[] = { { 0, 0.5, "swipe", false }, { 90.7, 0.5, "blur", false }, { 359.9, 0.5, "swipe", true },
        { 45, 0.5, "swipe", true }, { 0, 0.5, "Swipe", true }, { 180, 0.0, "swipe", true }, { 270, 1.0, "blur", true },
        { 270, 0.99, "blur", false } };
    for (const auto& c : cases) {
        settings->SetFloatParam(100, c.angle);
        settings->SetFloatParam(200, c.progress);
        settings->SetStringParam(300, CVxString(c.style));
        std::uint32_t index = 9;
        EXPECT_EQ(line->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes)
            << c.angle << " " << c.progress << " " << c.style;
    }
}

TEST_F(CVxLineEffectTest, SwipeSlidesEveryLineAlongItselfAndWrapsRound)
{
    const SCpuImage picture = LinePicture();
    for (const double angle : { 0.0, 180.0, 90.0, 270.0 }) {
        const CVxComPtr<IVxVideoEffect> line = CreateEffect("line");
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(line.get());
        // The style isn't set, so these renders rely on the effect's default for it.
        settings->SetFloatParam(100, angle);
        settings->SetFloatParam(200, 0.3);
        // Filled by the uploaded rows, which come first in the loop below, and compared with when
        // the rendered rows follow.
        SCpuImage first;
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "angle " << angle << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(line.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            const SCpuImage shown = Read(output.get());
            // Rows stay rows (columns stay columns): each output line is its input line turned round.
            const bool rowsMove = angle == 0.0 || angle == 180.0;
            const int lines = rowsMove ? 16 : 32;
            const int length = rowsMove ? 32 : 16;
            int shifted = 0;
            for (int l = 0; l < lines; ++l) {
                // Tries each rotation from 0 up and keeps the first that fits the whole line; -1
                // means none did, as when a line was blurred or mixed with another.
                int shift = -1;
                for (int s = 0; s < length && shift < 0; ++s) {
                    bool all = true;
                    for (int i = 0; i < length && all; ++i) {
                        // With a shift of 5 in a row of 32, output pixel 30 comes from (30 + 5) %
                        // 32 = 3.
                        const int from = (i + s) % length;
                        const RgbaF& got = rowsMove ? shown.at(i, l) : shown.at(l, i);
                        const RgbaF& want = rowsMove ? picture.at(from, l) : picture.at(l, from);
                        // One channel varies along the line and shows the shift; the other is
                        // constant along it and shows that the line kept its place. The tolerance
                        // is far below one colour step, so only whole-pixel shifts fit.
                        all = std::fabs(got[0] - want[0]) < 0.5f / 255 && std::fabs(got[1] - want[1]) < 0.5f / 255;
                    }
                    if (all)
                        shift = s;
                }
                ASSERT_GE(shift, 0) << "line " << l;
                shifted += shift != 0 ? 1 : 0;
            }
            // An unchanged picture would also match, with shift 0 on each line, so more than half
            // of the lines must really have moved.
            EXPECT_GT(shifted, lines / 2);
            // Columns slide the same way on screen whichever way the input's rows are stored (rows
            // take their offsets in the order the texture stores them).
            if (rows == ETestRows::Uploaded)
                first = shown;
            else if (!rowsMove)
                EXPECT_TRUE(ImagesNear(shown, first, 0.5f / 255));
        }
    }
}
