#include "CVxAnimationAssetPackage.h"

#include "VxPackageRatioClasses.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

class CVxAnimationAssetPackageTest : public PackageTest { };

TEST_F(CVxAnimationAssetPackageTest, EachKindReadsItsOwnAnimationFiles)
{
    write("animation.xml", "plain");
    write("in-animation.xml", "in");
    write("out-animation.xml", "out");
    writeInfoJson(R"("minSdkVersion": "3.6.0")");
    const struct Case {
        PackageFactory make;
        int type;
        const char* description;
    } cases[] = {
        { factoryOf<CVxCaptionAnimationAssetPackage>(), 10, "plain" },
        { factoryOf<CVxCaptionInOutAnimationAssetPackage>(true), 11, "in" },
        { factoryOf<CVxCaptionInOutAnimationAssetPackage>(false), 12, "out" },
        { factoryOf<CVxAnimatedStickerAnimationAssetPackage>(), 16, "plain" },
        { factoryOf<CVxAnimatedStickerInOutAnimationAssetPackage>(true), 17, "in" },
        { factoryOf<CVxAnimatedStickerInOutAnimationAssetPackage>(false), 18, "out" },
    };
    for (const Case& c : cases) {
        std::unique_ptr<CVxAssetPackage> package = c.make();
        auto* animation = static_cast<CVxAnimationAssetPackage*>(package.get());
        EXPECT_EQ(animation->type(), c.type);
        EXPECT_EQ(animation->refDuration(), 1000);
        ASSERT_EQ(load(*package), 0) << c.type;
        EXPECT_EQ(animation->animationDescription(VxAspectRatio9v16), CVxString(c.description)) << c.type;
    }
}

TEST_F(CVxAnimationAssetPackageTest, ReferenceDurationIsTruncatedAndAtLeastOne)
{
    const struct Case {
        const char* members;
        int refDuration;
    } cases[] = {
        { R"(, "refDuration": 1500.9)", 1500 },
        { R"(, "refDuration": 0)", 1 },
        { R"(, "refDuration": -40)", 1 },
        { R"(, "refDuration": 0.5)", 1 },
        { R"(, "refDuration": "800")", 1000 },
        { "", 1000 },
        { R"(, "refDuration": 1e40)", std::numeric_limits<int>::max() },
    };
    for (const Case& c : cases) {
        writeInfoJson(std::string(R"("minSdkVersion": "3.6.0")") + c.members);
        CVxCaptionInOutAnimationAssetPackage package(1, testPackageUuid(), CVxString(kTestPackageId), true);
        ASSERT_EQ(load(package), 0) << c.members;
        EXPECT_EQ(package.refDuration(), c.refDuration) << c.members;
    }
}

} // namespace
