// The tests' feature mask over a real back end: what it turns off answers false whatever llvmpipe
// can do, nested masks add up and give back what they found, and nothing else changes.
#include "CQelFeatureMask.h"
#include "OglContextTest.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using CQelOglFeatureMaskTest = OglContextTest;

// Blending with the minimum and maximum equations, compute shaders and repeat-wrapped textures of
// any size: llvmpipe has all three.
constexpr std::int32_t kMinMaxBlending = 28;

std::map<std::int32_t, bool> answers(const CQelContext& context)
{
    std::map<std::int32_t, bool> answered;
    for (std::int32_t feature = 0; feature < 40; ++feature)
        answered[feature] = context.IsFeatureSupported(feature);
    return answered;
}

} // namespace

TEST_F(CQelOglFeatureMaskTest, TurnsOffOnlyItsFeaturesForAsLongAsItLives)
{
    const std::map<std::int32_t, bool> probed = answers(*context);
    for (const std::int32_t feature :
        { kMinMaxBlending, std::int32_t(QelFeatureComputeShaders), std::int32_t(QelFeatureFullNonPowerOfTwo) })
        ASSERT_TRUE(probed.at(feature)) << "llvmpipe lacks feature " << feature;
    {
        const CQelFeatureMask outer({ kMinMaxBlending });
        std::map<std::int32_t, bool> expected = probed;
        expected[kMinMaxBlending] = false;
        EXPECT_EQ(answers(*context), expected);
        {
            const CQelFeatureMask inner({ QelFeatureComputeShaders, QelFeatureFullNonPowerOfTwo });
            std::map<std::int32_t, bool> both = expected;
            both[QelFeatureComputeShaders] = false;
            both[QelFeatureFullNonPowerOfTwo] = false;
            EXPECT_EQ(answers(*context), both);
        }
        EXPECT_EQ(answers(*context), expected);
    }
    EXPECT_EQ(answers(*context), probed);
}
