#include "AssetPackageManagerFixture.h"
#include "AssetPackageTesting.h"
#include "CVxAssetPackage.h"
#include "CVxTemplateAssetPackage.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const char kTemplateId[] = "6B7C8D9E-0000-4A1B-8C2D-000000000013";
const char kProjectId[] = "6B7C8D9E-0000-4A1B-8C2D-000000000022";
const char kSecondTemplateId[] = "6B7C8D9E-0000-4A1B-8C2D-000000000113";
const char kEffectId[] = "7C8D9E0F-0000-4B1C-8D2E-000000000000";
const char kWarpId[] = "7C8D9E0F-0000-4B1C-8D2E-000000000021";
const char kThemeId[] = "7C8D9E0F-0000-4B1C-8D2E-000000000004";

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

    // A template counting `count` inner assets and carrying the files given (folder/name, bytes).
    CVxString templateWithInnerAssets(
        const char* id, int count, const std::vector<std::pair<std::string, std::string>>& files) const
    {
        std::vector<std::pair<std::string, std::string>> all
            = { { "template.xml", "<template><timeline width='640'/></template>" } };
        for (const auto& file : files)
            all.push_back(file);
        const std::string meta = "\"innerAssetTotalCount\": " + std::to_string(count);
        return writeContainer(id, VxAssetTypeTemplate, packageZip(VxAssetTypeTemplate, id, meta, all));
    }
    // An inner asset's file: the container of a minimal package of the type.
    std::pair<std::string, std::string> innerAsset(int assetType, const char* id) const
    {
        return { assetTypeName(assetType).toStdString() + "/" + id + ".pkg",
            testContainer(home(), packageZip(assetType, id, minimalMembers(assetType)), 2, std::uint32_t(assetType)) };
    }
    bool installed(int assetType, const char* id)
    {
        return manager().getAssetPackageStatus(CVxString(id), assetType) == CVxAssetPackage::StatusReady;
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

    std::vector<SVxTemplateCaptionDesc> captions;
    EXPECT_TRUE(manager().getTemplateCaptions(id, captions));
    EXPECT_TRUE(captions.empty());
    std::vector<SVxTemplateCompoundCaptionDesc> compoundCaptions;
    EXPECT_TRUE(manager().getTemplateCompoundCaptions(id, compoundCaptions));
    EXPECT_TRUE(compoundCaptions.empty());

    const CVxString unknown("0F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0");
    for (const auto& query : { std::function<bool()>([&] { return manager().changeTemplateAspectRatio(unknown, 1); }),
             std::function<bool()>([&] { return manager().getTemplateFootages(unknown, footages); }),
             std::function<bool()>([&] { return manager().getTemplateCaptions(unknown, captions); }),
             std::function<bool()>([&] { return manager().getTemplateCompoundCaptions(unknown, compoundCaptions); }) }) {
        bool answered = true;
        log = debugOutputOf([&] { answered = query(); });
        EXPECT_FALSE(answered);
        EXPECT_NE(log.find("template asset is null: " + unknown.toStdString()), std::string::npos) << log;
    }
}

TEST_F(TemplateManagerTest, ATemplateInstallsAfterTheInnerAssetsItCounts)
{
    const struct {
        const char* what;
        bool synchronous;
        int count;
        bool brokenWarp;
        int result;
    } cases[] = {
        { "synchronous", true, 2, false, VxAssetPackageOk },
        { "asynchronous", false, 2, false, VxAssetPackageOk },
        { "count mismatched", true, 3, false, VxAssetPackageBadData },
        { "count mismatched, asynchronous", false, 3, false, VxAssetPackageBadData },
        { "one inner asset fails", true, 2, true, VxAssetPackageBadData },
        { "one inner asset fails, asynchronous", false, 2, true, VxAssetPackageBadData },
    };
    for (const auto& c : cases) {
        auto warp = innerAsset(VxAssetTypeWarp, kWarpId);
        if (c.brokenWarp)
            warp.second = "not a container";
        // The theme folder holds no inner assets: neither counted nor installed.
        const CVxString container = templateWithInnerAssets(kTemplateId, c.count,
            { innerAsset(VxAssetTypeVideoFx, kEffectId), warp, innerAsset(VxAssetTypeTheme, kThemeId) });
        callback.installations.clear();
        const int requested = manager().installAssetPackage(container, VxAssetTypeTemplate, c.synchronous);
        int result = requested;
        if (!c.synchronous) {
            EXPECT_EQ(requested, VxAssetPackageStarted) << c.what;
            ASSERT_TRUE(waitForInstallations(1)) << c.what;
            runGuiThreadFor(100);
            ASSERT_EQ(callback.installations.size(), 1u) << c.what;
            EXPECT_EQ(callback.installations[0].packageId, CVxString(kTemplateId));
            result = callback.installations[0].error;
        }
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(installed(VxAssetTypeTemplate, kTemplateId), c.result == VxAssetPackageOk) << c.what;
        // Inner assets are installed only when the count is right, and stay whatever the template did.
        EXPECT_EQ(installed(VxAssetTypeVideoFx, kEffectId), c.count == 2) << c.what;
        EXPECT_EQ(installed(VxAssetTypeWarp, kWarpId), c.count == 2 && !c.brokenWarp) << c.what;
        EXPECT_FALSE(installed(VxAssetTypeTheme, kThemeId)) << c.what;
        if (installed(VxAssetTypeTemplate, kTemplateId))
            EXPECT_EQ(manager().uninstallAssetPackage(CVxString(kTemplateId), VxAssetTypeTemplate), VxAssetPackageOk);
        for (const auto& [type, id] : { std::pair<int, const char*> { VxAssetTypeVideoFx, kEffectId },
                 std::pair<int, const char*> { VxAssetTypeWarp, kWarpId } })
            manager().uninstallAssetPackage(CVxString(id), type);
    }
}

TEST_F(TemplateManagerTest, InnerAssetsGoWithTheLastTemplateThatCarriesThem)
{
    for (const char* id : { kTemplateId, kSecondTemplateId }) {
        ASSERT_EQ(manager().installAssetPackage(
                      templateWithInnerAssets(id, 1, { innerAsset(VxAssetTypeVideoFx, kEffectId) }),
                      VxAssetTypeTemplate, false),
            VxAssetPackageStarted);
    }
    ASSERT_TRUE(waitForInstallations(2));
    for (const SInstallation& done : callback.installations)
        EXPECT_EQ(done.error, VxAssetPackageOk);
    EXPECT_EQ(manager().uninstallAssetPackage(CVxString(kTemplateId), VxAssetTypeTemplate), VxAssetPackageOk);
    EXPECT_TRUE(installed(VxAssetTypeVideoFx, kEffectId));
    EXPECT_EQ(manager().uninstallAssetPackage(CVxString(kSecondTemplateId), VxAssetTypeTemplate), VxAssetPackageOk);
    EXPECT_FALSE(installed(VxAssetTypeVideoFx, kEffectId));
}

} // namespace
