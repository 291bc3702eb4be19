// Every description accessor names the file of the nearest supported ratio, with the ratio's suffix
// before the extension and none for 16:9, whether or not the file exists.
#include "CVxARSceneAssetPackage.h"
#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxAvatarModelAssetPackage.h"
#include "CVxFaceMeshAssetPackage.h"
#include "CVxMakeupAssetPackage.h"
#include "CVxVideoFxAssetPackage.h"
#include "CVxVideoTransitionAssetPackage.h"
#include "CVxWarpAssetPackage.h"
#include "VxPackageRatioClasses.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class RatioClassFilesTest : public PackageTest { };

// A new package, kept by holder, and its accessor.
template <typename Package>
std::function<CVxString(int)> pathsOf(
    CVxString (Package::*accessor)(int) const, std::unique_ptr<CVxAssetPackage>& holder)
{
    auto package = std::make_unique<Package>(1, testPackageUuid(), CVxString(kTestPackageId));
    // The package moves into a holder of the base type, so the derived pointer needed for the
    // member call is taken first. The returned function only borrows it and must not be called
    // once the holder is gone.
    Package* raw = package.get();
    holder = std::move(package);
    return [raw, accessor](int ratio) { return (raw->*accessor)(ratio); };
}

TEST_F(RatioClassFilesTest, AccessorsNameTheNearestSupportedRatiosFile)
{
    // One meta file serves all nine packages, since the ratio mask is a key they read alike.
    writeInfoJson(R"("minSdkVersion": "3.6.0", "supportedAspectRatio": "16v9|9v16")");
    // Declared before cases, so the packages outlive the functions that point into them.
    std::unique_ptr<CVxAssetPackage> holders[9];
    const struct Case {
        std::function<CVxString(int)> path;
        const char* stem;
    } cases[] = {
        { pathsOf(&CVxVideoFxAssetPackage::descriptionFilePath, holders[0]), "fx" },
        { pathsOf(&CVxAvatarModelAssetPackage::descriptionFilePath, holders[1]), "fx" },
        { pathsOf(&CVxVideoTransitionAssetPackage::wipeMaskFilePath, holders[2]), "wipemask" },
        { pathsOf(&CVxVideoTransitionAssetPackage::transition3DFilePath, holders[3]), "transition3d" },
        { pathsOf(&CVxVideoTransitionAssetPackage::graphFilePath, holders[4]), "graph" },
        { pathsOf(&CVxAnimatedStickerAssetPackage::stickerFilePath, holders[5]), "sticker" },
        { pathsOf(&CVxARSceneAssetPackage::sceneFilePath, holders[6]), "arscene" },
        { pathsOf(&CVxMakeupAssetPackage::makeupFilePath, holders[7]), "makeup" },
        { pathsOf(&CVxFaceMeshAssetPackage::faceMeshFilePath, holders[8]), "facemesh" },
    };
    // So far the accessors are only bound, not called. The loads have to come first because the
    // supported ratios are known only after them.
    for (std::unique_ptr<CVxAssetPackage>& holder : holders)
        ASSERT_EQ(load(*holder), 0);
    for (const Case& c : cases) {
        const std::string stem = pathOf(c.stem);
        EXPECT_EQ(c.path(VxAspectRatio16v9).toStdString(), stem + ".xml");
        EXPECT_EQ(c.path(VxAspectRatio9v16).toStdString(), stem + "9v16.xml");
        // 3:4 is 0.75, which lies about 0.19 from 9:16 (0.5625) and about 1.03 from 16:9 (1.78),
        // so the portrait file wins.
        EXPECT_EQ(c.path(VxAspectRatio3v4).toStdString(), stem + "9v16.xml");
        EXPECT_EQ(c.path(VxAspectRatio21v9).toStdString(), stem + ".xml");
        // A request of 0 counts as 16:9.
        EXPECT_EQ(c.path(0).toStdString(), stem + ".xml");
    }
}

TEST_F(RatioClassFilesTest, APackageOfOneRatioServesEveryRequest)
{
    writeInfoJson(R"("minSdkVersion": "3.6.0", "supportedAspectRatio": "9v16")");
    CVxWarpAssetPackage portrait(1, testPackageUuid(), CVxString(kTestPackageId));
    ASSERT_EQ(load(portrait), 0);
    // Rewriting the file does not touch portrait, which has already loaded its mask. Without the
    // ratio key the second package supports 16:9 alone.
    writeInfoJson(R"("minSdkVersion": "3.6.0")");
    CVxWarpAssetPackage landscape(1, testPackageUuid(), CVxString(kTestPackageId));
    ASSERT_EQ(load(landscape), 0);
    // Bits 0 to 12 are the 13 known ratios, so this asks for each of them once.
    for (int shift = 0; shift < 13; ++shift) {
        EXPECT_EQ(portrait.warpFilePath(1 << shift).toStdString(), pathOf("warp9v16.xml")) << shift;
        EXPECT_EQ(landscape.warpFilePath(1 << shift).toStdString(), pathOf("warp.xml")) << shift;
    }
}

} // namespace
