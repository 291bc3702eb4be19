/*
 * Pins the byte layout of uniform blocks: the size reported for each pass kind and shader stage,
 * and where the points of a bicubic patch land. The expected numbers are written out by hand, so a
 * change to a block's layout has to be matched here. The patch test writes through the std140
 * writer and reads the raw bytes back.
 */
#include "CQelStd140Writer.h"
#include "CVxStoryboard3D.h"
#include "SQelResourceBinding.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CVxStoryboard3DUniformBlocks, EachPassKindHasTheSizesOfItsShadersBlocks)
{
    struct SCase {
        std::int32_t kind;
        std::int32_t vertex;
        std::int32_t fragment;
    };
    // Kinds 13 and 14 and any out of range take the unshaded pass's sizes.
    const SCase cases[] = { { 0, 112, 20 }, { 1, 300, 20 }, { 2, 112, 20 }, { 3, 224, 136 }, { 4, 180, 324 },
        { 5, 412, 136 }, { 6, 224, 136 }, { 7, 180, 324 }, { 8, 224, 240 }, { 9, 180, 232 }, { 10, 412, 240 },
        { 11, 224, 240 }, { 12, 180, 232 }, { 13, 112, 20 }, { 14, 112, 20 }, { 15, 112, 112 }, { 16, 300, 300 },
        { 17, 112, 112 }, { 18, 112, 20 }, { -1, 112, 20 } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(CVxStoryboard3D::UniformBlockSize(c.kind, QelStageMaskVertex), c.vertex);
        EXPECT_EQ(CVxStoryboard3D::UniformBlockSize(c.kind, QelStageMaskFragment), c.fragment);
        // A stage mask of 0 gets the fragment size.
        EXPECT_EQ(CVxStoryboard3D::UniformBlockSize(c.kind, 0), c.fragment);
    }
}

TEST(CVxStoryboard3DUniformBlocks, ABicubicPatchIsWrittenCornerByCornerAfterTheMatrices)
{
    std::array<CVxVector3D, 4> ends, backward, forward;
    for (int corner = 0; corner < 4; ++corner) {
        // Each coordinate encodes its origin: corner 2 has its end at 21, backward point at 22 and
        // forward point at 23. Quarters and halves are exact in float, so equality can be tested
        // directly.
        const float base = float(corner * 10);
        ends[std::size_t(corner)] = { base + 1, base + 1.25f, base + 1.5f };
        backward[std::size_t(corner)] = { base + 2, base + 2.25f, base + 2.5f };
        forward[std::size_t(corner)] = { base + 3, base + 3.25f, base + 3.5f };
    }
    // After the unshaded block's mvp and texture matrices, as in the bicubic unshaded block.
    std::vector<unsigned char> block(300, 0xee);
    CQelStd140Writer writer(block.data() + 112, 112);
    CVxStoryboard3D::WriteBicubicPatch(&writer, ends, backward, forward);
    // Twelve points at a 16-byte stride, the last without padding: 112 + 11 * 16 + 12 = 300.
    EXPECT_EQ(writer.Offset(), 300u);
    for (int point = 0; point < 12; ++point) {
        const int corner = point / 3;
        // Point 7 belongs to corner 2 and is its backward point: 20 + 7 % 3 + 1 = 22.
        const float x = float(corner * 10 + point % 3 + 1);
        float xyz[3] = {};
        std::memcpy(xyz, block.data() + 112 + 16 * point, sizeof xyz);
        EXPECT_EQ(xyz[0], x) << point;
        EXPECT_EQ(xyz[1], x + 0.25f) << point;
        EXPECT_EQ(xyz[2], x + 0.5f) << point;
    }
}

} // namespace
