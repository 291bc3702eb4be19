/*
 * Loads avatar material packages from an info.json written for the purpose and checks the path
 * they give for their material file. Each load goes through loadWith, which replaces the held
 * package with a fresh one, so a test can load twice and carry nothing over.
 */
#include "CVxAvatarMaterialAssetPackage.h"

#include "VxPackageRatioClasses.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CVxAvatarMaterialAssetPackageTest : public PackageTest {
protected:
    int loadWith(const std::string& members, std::string* log = nullptr)
    {
        // The members are pasted straight behind the last fixed one, so a non-empty value must
        // bring its own leading comma.
        writeInfoJson(R"("minSdkVersion": "3.6.0", "supportedAspectRatio": "9v16")" + members);
        m_package = std::make_unique<CVxAvatarMaterialAssetPackage>(1, testPackageUuid(), CVxString(kTestPackageId));
        return load(*m_package, log);
    }

    std::unique_ptr<CVxAvatarMaterialAssetPackage> m_package;
};

TEST_F(CVxAvatarMaterialAssetPackageTest, TheMaterialFileServesEveryRatio)
{
    ASSERT_EQ(loadWith(R"(, "materialInfo": "materials/skin.mat")"), 0);
    EXPECT_EQ(m_package->materialInfo(), CVxString("materials/skin.mat"));
    for (int ratio : { int(VxAspectRatio16v9), int(VxAspectRatio9v16), 0 })
        EXPECT_EQ(m_package->materialFilePath(ratio).toStdString(), pathOf("materials/skin.mat")) << ratio;

    ASSERT_EQ(loadWith(""), 0);
    // Without materialInfo the load still succeeds, and the path is that of an empty name.
    EXPECT_EQ(m_package->materialFilePath(VxAspectRatio16v9).toStdString(), pathOf(""));
}

TEST_F(CVxAvatarMaterialAssetPackageTest, AMaterialOutsideThePackageIsRefused)
{
    std::string log;
    EXPECT_EQ(loadWith(R"(, "materialInfo": "../other/skin.mat")", &log), 10);
    EXPECT_NE(log.find("../other/skin.mat"), std::string::npos) << log;
}

} // namespace
