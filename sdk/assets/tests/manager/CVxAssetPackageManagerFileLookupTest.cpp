/*
 * Installs packages through the manager and asks for their files through the IVxPackageFileLookup
 * interface alone. For each type in a table it checks that the matching lookup names the file,
 * that the other lookups stay empty for the same id, and that the answer ends with the
 * uninstallation. Video effects come last and apart, because their lookup also returns an effect
 * name.
 */
#include "AssetPackageManagerFixture.h"
#include "AssetPackageTesting.h"
#include "IVxPackageFileLookup.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class FileLookupTest : public AssetPackageManagerTest {
protected:
    void SetUp() override
    {
        AssetPackageManagerTest::SetUp();
        makeManager();
    }
};

// Effects see the manager only as their package file lookup; it answers from the packages it
// installed, for the code the render asks, until the package goes.
TEST_F(FileLookupTest, InstalledPackagesAnswerEffectsThroughTheLookup)
{
    using FileLookup = CVxString (IVxPackageFileLookup::*)(const CVxString&, int) const;
    // The avatar material has one file for every ratio, the one minimalMembers names; the other
    // types have a file name for 9:16.
    const struct {
        int type;
        FileLookup lookup;
        const char* fileOf9v16;
    } cases[] = {
        { VxAssetTypeARScene, &IVxPackageFileLookup::getARSceneFile, "arscene9v16.xml" },
        { VxAssetTypeAvatarModel, &IVxPackageFileLookup::getAvatarModelFile, "fx9v16.xml" },
        { VxAssetTypeAvatarMaterial, &IVxPackageFileLookup::getAvatarMaterialFile, "material.json" },
        { VxAssetTypeMakeup, &IVxPackageFileLookup::getMakeupFile, "makeup9v16.xml" },
        { VxAssetTypeFaceMesh, &IVxPackageFileLookup::getFaceMeshFile, "facemesh9v16.xml" },
        { VxAssetTypeWarp, &IVxPackageFileLookup::getWarpFile, "warp9v16.xml" },
    };
    const IVxPackageFileLookup& lookup = manager();
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(assetTypeName(c.type).toStdString());
        char id[37];
        // Serial 1 gives an id ending in 01. The fixed part has 34 characters, so two digits
        // complete the 36 of a UUID.
        std::snprintf(id, sizeof id, "6B1C2D3E-0000-4F5A-8B9C-0000000000%02d", ++serial);
        ASSERT_EQ(manager().installAssetPackage(
                      minimalContainer(c.type, id, R"("supportedAspectRatio": "16v9|9v16")"), c.type, true),
            VxAssetPackageOk);
        const CVxString packageId(id);
        // 0x4 is the flag of 9:16. The minimal container holds only the meta file, so the lookup
        // composes the path without needing the file itself to exist.
        EXPECT_EQ(utf8Of((lookup.*c.lookup)(packageId, 0x4)), installedFolderOf(c.type, id) + "/" + c.fileOf9v16);
        for (const auto& other : cases) {
            if (other.type != c.type) {
                // An id installed under one type must not be answered by the lookup of another.
                EXPECT_EQ((lookup.*other.lookup)(packageId, 0x4), CVxString());
            }
        }
        ASSERT_EQ(manager().uninstallAssetPackage(packageId, c.type), VxAssetPackageOk);
        EXPECT_EQ((lookup.*c.lookup)(packageId, 0x4), CVxString());
    }

    const std::string id = kTestPackageId;
    ASSERT_EQ(manager().installAssetPackage(minimalContainer(VxAssetTypeVideoFx, id,
                                                R"("supportedAspectRatio": "16v9|9v16", "effectType": "storyboard3d")"),
                  VxAssetTypeVideoFx, true),
        VxAssetPackageOk);
    CVxString path;
    CVxString effectName;
    ASSERT_TRUE(lookup.getVideoFxPackageFile(CVxString(kTestPackageId), 0x4, path, effectName));
    EXPECT_EQ(utf8Of(path), installedFolderOf(VxAssetTypeVideoFx, id) + "/fx9v16.xml");
    // The name is derived from the effectType in the meta data: "storyboard3d" is reported as
    // "Storyboard 3D".
    EXPECT_EQ(effectName, CVxString("Storyboard 3D"));
    // The loop's serials stay far below 99, so this id was never installed.
    EXPECT_FALSE(
        lookup.getVideoFxPackageFile(CVxString("6B1C2D3E-0000-4F5A-8B9C-000000000099"), 0x4, path, effectName));
}

} // namespace
