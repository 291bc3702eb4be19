#include "AssetPackageManagerFixture.h"
#include "AssetPackageTesting.h"
#include "CVxTemplateAssetPackage.h"
#include "VxAssetPackageResult.h"
#include "VxAssetType.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const char kTemplateId[] = "6B7C8D9E-0000-4A1B-8C2D-000000000013";
const char kProjectId[] = "6B7C8D9E-0000-4A1B-8C2D-000000000022";

class TemplateManagerTest : public AssetPackageManagerTest {
protected:
    void SetUp() override
    {
        AssetPackageManagerTest::SetUp();
        makeManager();
    }
    // A template of 16:9 and 9:16 whose files differ in width.
    CVxString templateContainer(int assetType, const char* id) const
    {
        return writeContainer(id, assetType,
            packageZip(assetType, id, R"("supportedAspectRatio": "16v9|9v16")",
                { { "template.xml", "<template><timeline width='1920'/></template>" },
                    { "template9v16.xml", "<template><timeline width='1080'/></template>" } }));
    }
};

TEST_F(TemplateManagerTest, TemplatesAndProjectsInstallAsTemplatePackages)
{
    for (const auto& [type, id] : { std::pair<int, const char*> { VxAssetTypeTemplate, kTemplateId },
             std::pair<int, const char*> { VxAssetTypeProject, kProjectId } }) {
        ASSERT_EQ(manager().installAssetPackage(templateContainer(type, id), type, true), VxAssetPackageOk) << id;
        CVxTemplateAssetPackage* package = manager().getTemplatePackage(CVxString(id));
        ASSERT_NE(package, nullptr) << id;
        EXPECT_EQ(package->type(), VxAssetTypeTemplate);
        EXPECT_EQ(utf8Of(package->folder()), installedFolderOf(VxAssetTypeTemplate, id));
        ASSERT_NE(package->getTemplateDesc(), nullptr);
        EXPECT_EQ(package->getTemplateDesc()->width, 1920);
        // A second request finds the first, whichever of the two types it names.
        EXPECT_EQ(manager().installAssetPackage(templateContainer(type, id), type, true),
            VxAssetPackageAlreadyInstalled);
        EXPECT_EQ(manager().uninstallAssetPackage(CVxString(id), type), VxAssetPackageOk);
        EXPECT_EQ(manager().getTemplatePackage(CVxString(id)), nullptr);
    }
}

TEST_F(TemplateManagerTest, QueriesAnswerFromTheDescriptionOfTheCurrentRatio)
{
    ASSERT_EQ(manager().installAssetPackage(templateContainer(VxAssetTypeTemplate, kTemplateId),
                  VxAssetTypeTemplate, true),
        VxAssetPackageOk);
    const CVxString id(kTemplateId);
    std::vector<SVxTemplateFootageDesc> footages(2);
    EXPECT_TRUE(manager().getTemplateFootages(id, footages));
    EXPECT_TRUE(footages.empty());

    bool changed = true;
    std::string log = debugOutputOf([&] { changed = manager().changeTemplateAspectRatio(id, 0x2); });
    EXPECT_FALSE(changed);
    EXPECT_NE(log.find("invalid aspect ratio of template to change: 2"), std::string::npos) << log;
    EXPECT_TRUE(manager().changeTemplateAspectRatio(id, 0x4));
    EXPECT_EQ(manager().getTemplatePackage(id)->getTemplateDesc()->width, 1080);

    const CVxString unknown("0F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0");
    for (const auto& query : { std::function<bool()>([&] { return manager().changeTemplateAspectRatio(unknown, 1); }),
             std::function<bool()>([&] { return manager().getTemplateFootages(unknown, footages); }) }) {
        bool answered = true;
        log = debugOutputOf([&] { answered = query(); });
        EXPECT_FALSE(answered);
        EXPECT_NE(log.find("template asset is null: " + unknown.toStdString()), std::string::npos) << log;
    }
}

} // namespace
