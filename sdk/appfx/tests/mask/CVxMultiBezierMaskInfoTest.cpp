/*
 * Checks that two mask lists of equal length are interpolated mask by mask, and that lists of
 * different length give back an input object unblended.
 */
#include "CVxMultiBezierMaskInfo.h"

#include <gtest/gtest.h>

namespace {

SVxBezierMaskEntry mask(float opacity, std::size_t nodes, std::int32_t mode)
{
    SVxBezierMaskEntry m;
    // The first coordinate repeats the opacity, so nodes and mask opacity share the midpoint 0.5
    // in the test.
    m.nodes.assign(nodes, SVxBezierPoint { opacity, 0, 0, 0, 0, 0 });
    m.opacity = opacity;
    m.mode = mode;
    return m;
}

CVxRefPtr<CVxMultiBezierMaskInfo> info(std::vector<SVxBezierMaskEntry> masks)
{
    CVxRefPtr<CVxMultiBezierMaskInfo> value(new CVxMultiBezierMaskInfo);
    value->masks() = std::move(masks);
    return value;
}

TEST(CVxMultiBezierMaskInfo, BlendsMatchingMasksAndStepsTheOthers)
{
    const auto a = info({ mask(0, 3, 1), mask(0, 3, 1) });
    const auto b = info({ mask(1, 3, 1), mask(1, 3, 2) });
    CVxRefPtr<CVxFxArbitraryData> out;
    a->Interpolate(b.get(), 0.5f, &out);
    auto* mid = dynamic_cast<CVxMultiBezierMaskInfo*>(out.get());
    ASSERT_NE(mid, nullptr);
    EXPECT_FLOAT_EQ(mid->masks()[0].opacity, 0.5f);
    EXPECT_FLOAT_EQ(mid->masks()[0].nodes[2].endPtX, 0.5f);
    // Modes differ: copied from the near side.
    EXPECT_EQ(mid->masks()[1].opacity, 0.0f);
    EXPECT_EQ(mid->masks()[1].mode, 1);

    const auto single = info({ mask(1, 3, 1) });
    // Two masks against one cannot be paired, so the near object itself comes back.
    a->Interpolate(single.get(), 0.5f, &out);
    EXPECT_EQ(out.get(), a.get());
}

} // namespace
