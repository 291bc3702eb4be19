#include "AssetPackageManagerFixture.h"
#include "AssetPackageTesting.h"
#include "CVxARSceneAssetPackage.h"
#include "CVxFaceMeshAssetPackage.h"
#include "CVxMakeupAssetPackage.h"
#include "CVxVideoFxAssetPackage.h"
#include "CVxWarpAssetPackage.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const std::string kScannedId = kTestPackageId;
const std::string kBraced = "{" + kScannedId + "}";

class ScanTest : public AssetPackageManagerTest {
protected:
    void SetUp() override
    {
        AssetPackageManagerTest::SetUp();
        makeManager();
    }
};

// Two folders of one id: the higher version stays; of equal ones the first in the folder's order,
// where the plain name comes before the braced one.
TEST_F(ScanTest, OfTwoFoldersWithOneIdTheHigherVersionStays)
{
    const struct Case {
        int plainVersion;
        int bracedVersion;
        const std::string* kept;
    } cases[] = {
        { 1, 2, &kBraced },
        { 3, 2, &kScannedId },
        { 2, 2, &kScannedId },
    };
    for (const Case& c : cases) {
        makeManager();
        ASSERT_EQ(std::system(("rm -rf '" + home().bytesOf("data") + "'").c_str()), 0);
        writeInstalledPackage(VxAssetTypeWarp, kScannedId, infoJsonOf(kScannedId, c.plainVersion));
        writeInstalledPackage(VxAssetTypeWarp, kBraced, infoJsonOf(kScannedId, c.bracedVersion));
        const CVxAssetPackage* package = manager().GetAssetPackageByUuid(testPackageUuid(), VxAssetTypeWarp);
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(utf8Of(package->folder()), installedFolderOf(VxAssetTypeWarp, *c.kept))
            << c.plainVersion << " against " << c.bracedVersion;
        EXPECT_EQ(package->status(), CVxAssetPackage::StatusReady);
        EXPECT_EQ(utf8Of(manager().getWarpFileForAspectRatio(CVxString(kTestPackageId), 0x1)),
            installedFolderOf(VxAssetTypeWarp, *c.kept) + "/warp.xml");
    }
}

TEST_F(ScanTest, FoldersThatHoldNoPackageOfTheirNameAreLeftOut)
{
    const char* other = "0F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0";
    const char* broken = "1F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0";
    writeInstalledPackage(VxAssetTypeMakeup, "leftovers", infoJsonOf(kScannedId, 1));
    writeInstalledPackage(VxAssetTypeMakeup, other, infoJsonOf(kScannedId, 1));
    writeInstalledPackage(VxAssetTypeMakeup, broken, "{");

    int error = -1;
    EXPECT_EQ(manager().GetAssetPackageByUuid(testPackageUuid(), VxAssetTypeMakeup, &error), nullptr);
    EXPECT_EQ(error, VxAssetPackageNotFound);
    EXPECT_EQ(manager().getMakeupPackage(CVxString(other)), nullptr);
    EXPECT_EQ(manager().getMakeupPackage(CVxString(broken)), nullptr);
}

TEST_F(ScanTest, ATypeFolderIsReadOnceOnTheFirstLookupOfItsType)
{
    writeInstalledPackage(VxAssetTypeFaceMesh, kScannedId, infoJsonOf(kScannedId, 1));
    // Another type's lookup reads only its own folder.
    EXPECT_EQ(manager().getWarpPackage(CVxString(kTestPackageId)), nullptr);
    EXPECT_EQ(manager().getAssetPackageById(CVxString(kTestPackageId)), nullptr);
    ASSERT_NE(manager().getFaceMeshPackage(CVxString(kTestPackageId)), nullptr);

    const char* later = "0F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0";
    writeInstalledPackage(VxAssetTypeFaceMesh, later, infoJsonOf(later, 1));
    EXPECT_EQ(manager().getFaceMeshPackage(CVxString(later)), nullptr);
}

TEST_F(ScanTest, AFolderOfAnotherTypeDoesNotDisplaceAPackageInMemory)
{
    writeInstalledPackage(VxAssetTypeVideoFx, kScannedId, infoJsonOf(kScannedId, 1));
    ASSERT_NE(manager().getVideoFxPackage(CVxString(kTestPackageId)), nullptr);
    writeInstalledPackage(VxAssetTypeARScene, kScannedId, infoJsonOf(kScannedId, 9));
    int error = -1;
    EXPECT_EQ(manager().GetAssetPackageByUuid(testPackageUuid(), VxAssetTypeARScene, &error), nullptr);
    EXPECT_EQ(error, VxAssetPackageWrongType);
    const CVxAssetPackage* kept = manager().getVideoFxPackage(CVxString(kTestPackageId));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->version(), 1);
    EXPECT_EQ(manager().getARSceneFileForAspectRatio(CVxString(kTestPackageId), 0x1), CVxString());
}

} // namespace
