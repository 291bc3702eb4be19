#include "CVxVideoFxAssetPackage.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CVxVideoFxAssetPackageTest : public PackageTest { };

TEST_F(CVxVideoFxAssetPackageTest, EffectTypeChoosesTheBuiltInEffect)
{
    CVxVideoFxAssetPackage fresh(1, testPackageUuid(), CVxString(kTestPackageId));
    EXPECT_EQ(fresh.effectName(), CVxString("Storyboard"));
    EXPECT_TRUE(fresh.noBackground());

    const struct Case {
        const char* members;
        const char* effectName;
        bool noBackground;
    } cases[] = {
        { R"("effectType": "particle", "noBackground": true)", "Particle System", true },
        { R"("effectType": "PaRtIcLe")", "Particle System", false },
        { R"("effectType": "storyboard3D")", "Storyboard 3D", false },
        { R"("effectType": "storyboard", "noBackground": "true")", "Storyboard", false },
        { R"("effectType": "blur")", "Storyboard", false },
        { R"("effectType": 3)", "Storyboard", false },
        { "", "Storyboard", false },
    };
    for (const Case& c : cases) {
        writeInfoJson(std::string(R"("minSdkVersion": "3.6.0")") + (*c.members ? ", " : "") + c.members);
        CVxVideoFxAssetPackage package(1, testPackageUuid(), CVxString(kTestPackageId));
        ASSERT_EQ(load(package), 0) << c.members;
        EXPECT_EQ(package.effectName(), CVxString(c.effectName)) << c.members;
        EXPECT_EQ(package.noBackground(), c.noBackground) << c.members;
    }
}

} // namespace
