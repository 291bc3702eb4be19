#include "CVxCaptionRendererAssetPackage.h"
#include "CVxCaptionContextAssetPackage.h"

#include "VxPackageRatioClasses.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

class CVxCaptionRendererAssetPackageTest : public PackageTest { };

TEST_F(CVxCaptionRendererAssetPackageTest, FontSizeIsKeptAsAFloat)
{
    const struct Case {
        const char* members;
        float fontSize;
    } cases[] = {
        { R"(, "fontSize": 36.7)", 36.7f },
        { R"(, "fontSize": "36")", 72.0f },
        { "", 72.0f },
        { R"(, "fontSize": 1e300)", std::numeric_limits<float>::max() },
    };
    for (const Case& c : cases) {
        writeInfoJson(std::string(R"("minSdkVersion": "3.6.0")") + c.members);
        CVxCaptionRendererAssetPackage package(1, testPackageUuid(), CVxString(kTestPackageId));
        ASSERT_EQ(load(package), 0) << c.members;
        EXPECT_EQ(package.fontSize(), c.fontSize) << c.members;
    }
}

TEST_F(CVxCaptionRendererAssetPackageTest, DescriptionsAreReadPerRatio)
{
    writeInfoJson(R"("minSdkVersion": "3.6.0", "supportedAspectRatio": "16v9|1v1")");
    CVxCaptionRendererAssetPackage renderer(1, testPackageUuid(), CVxString(kTestPackageId));
    CVxCaptionContextAssetPackage context(1, testPackageUuid(), CVxString(kTestPackageId));
    ASSERT_EQ(load(renderer), 0);
    ASSERT_EQ(load(context), 0);
    write("renderer.xml", "<renderer/>");
    write("renderer1v1.xml", "<renderer square='1'/>");
    write("context1v1.xml", "<context/>");
    EXPECT_EQ(renderer.rendererDescription(VxAspectRatio16v9), CVxString("<renderer/>"));
    EXPECT_EQ(renderer.rendererDescription(VxAspectRatio3v4), CVxString("<renderer square='1'/>"));
    EXPECT_EQ(context.contextDescription(VxAspectRatio1v1), CVxString("<context/>"));
    EXPECT_TRUE(context.contextDescription(VxAspectRatio16v9).isEmpty());
}

} // namespace
