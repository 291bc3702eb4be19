/*
 * Loads a sticker package that supports 16v9 and 1v1, then checks which ratio's file answers a
 * request and that its bytes are decoded as UTF-8.
 */
#include "CVxAnimatedStickerAssetPackage.h"

#include "VxPackageRatioClasses.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

namespace {

class CVxAnimatedStickerAssetPackageTest : public PackageTest { };

TEST_F(CVxAnimatedStickerAssetPackageTest, DescriptionIsTheUtf8TextOfTheRatiosFile)
{
    writeInfoJson(R"("minSdkVersion": "3.6.0", "supportedAspectRatio": "16v9|1v1")");
    CVxAnimatedStickerAssetPackage sticker(1, testPackageUuid(), CVxString(kTestPackageId));
    ASSERT_EQ(load(sticker), 0);
    write("sticker1v1.xml", "<sticker name='\xE8\xB4\xB4\xE7\xBA\xB8'/>");
    // 9v16 is not among the supported ratios, yet the 1v1 file answers for it.
    EXPECT_EQ(sticker.stickerDescription(VxAspectRatio9v16),
        CVxString::fromUtf8("<sticker name='\xE8\xB4\xB4\xE7\xBA\xB8'/>"));
    EXPECT_TRUE(sticker.stickerDescription(VxAspectRatio16v9).isEmpty());
}

} // namespace
