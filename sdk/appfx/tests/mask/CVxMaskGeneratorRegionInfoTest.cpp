/*
 * Checks how two region lists are interpolated and how one is copied into another. Lists that
 * match are blended into a new object, while lists that differ in shape, or hold an unknown type,
 * give back one of the two inputs. The helpers derive several fields from few arguments, so the
 * expected midpoints can be worked out by hand.
 */
#include "CVxMaskGeneratorRegionInfo.h"

#include <gtest/gtest.h>

namespace {

SVxMaskRegion ellipse(float centerX, float a, float rotation)
{
    SVxMaskRegion region;
    region.regionType = VxMaskRegionEllipse;
    region.ellipse.centerX = centerX;
    region.ellipse.a = a;
    // Tied to a, so one argument checks two fields: 1 and 3 blend to 2 in both.
    region.ellipse.theta = a;
    region.rotation = rotation;
    // Rotations 1 and 3 give scales 2 and 4, hence the expected midpoint of 3.
    region.scaleX = 1 + rotation;
    return region;
}

SVxMaskRegion polygon(int pointPairs)
{
    SVxMaskRegion region;
    // Two floats per point, so polygon(3) holds 6 values and polygon(4) holds 8.
    region.points.assign(static_cast<std::size_t>(pointPairs) * 2, 1.0f);
    return region;
}

CVxRefPtr<CVxMaskGeneratorRegionInfo> info(std::vector<SVxMaskRegion> regions)
{
    CVxRefPtr<CVxMaskGeneratorRegionInfo> value(new CVxMaskGeneratorRegionInfo);
    value->regions() = std::move(regions);
    return value;
}

TEST(CVxMaskGeneratorRegionInfo, BlendsCompatibleRegionsFieldByField)
{
    const auto a = info({ ellipse(0, 1, 0), ellipse(2, 2, 1) });
    const auto b = info({ ellipse(1, 3, 2), ellipse(4, 4, 3) });
    CVxRefPtr<CVxFxArbitraryData> out;
    a->Interpolate(b.get(), 0.5f, &out);
    auto* mid = dynamic_cast<CVxMaskGeneratorRegionInfo*>(out.get());
    ASSERT_NE(mid, nullptr);
    ASSERT_EQ(mid->regions().size(), 2u);
    EXPECT_FLOAT_EQ(mid->regions()[0].ellipse.centerX, 0.5f);
    EXPECT_FLOAT_EQ(mid->regions()[0].ellipse.a, 2.0f);
    EXPECT_FLOAT_EQ(mid->regions()[0].ellipse.theta, 2.0f);
    EXPECT_FLOAT_EQ(mid->regions()[1].rotation, 2.0f);
    EXPECT_FLOAT_EQ(mid->regions()[1].scaleX, 3.0f);
    EXPECT_EQ(mid->regions()[1].regionType, VxMaskRegionEllipse);
}

TEST(CVxMaskGeneratorRegionInfo, StepsBetweenIncompatibleRegions)
{
    const auto triangle = info({ polygon(3) });
    const auto square = info({ polygon(4) });
    SVxMaskRegion unknown = polygon(3);
    unknown.regionType = 9;
    const auto invalid = info({ unknown });
    CVxRefPtr<CVxFxArbitraryData> out;
    triangle->Interpolate(square.get(), 0.5f, &out);
    EXPECT_EQ(out.get(), triangle.get());
    triangle->Interpolate(square.get(), 1.0f, &out);
    EXPECT_EQ(out.get(), square.get());
    // Both sides have the same shape, yet type 9 alone prevents a blend.
    invalid->Interpolate(invalid.get(), 0.5f, &out);
    EXPECT_EQ(out.get(), invalid.get());
}

TEST(CVxMaskGeneratorRegionInfo, AssignsCopiesOfRegions)
{
    const auto source = info({ polygon(2) });
    const auto target = info({});
    EXPECT_TRUE(target->isEmpty());
    target->assignRegions(*source);
    source->regions()[0].points[0] = 5;
    EXPECT_EQ(target->regions()[0].points[0], 1.0f);
    // Self-assignment must not empty the list before it is read.
    target->assignRegions(*target);
    EXPECT_EQ(target->regions().size(), 1u);
}

} // namespace
