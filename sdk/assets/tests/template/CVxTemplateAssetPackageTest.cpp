/*
 * Follows a template package from its info.json to the description parsed from its folder. The
 * fixture writes the meta file, loads a package object and keeps it alive, and the tests then ask
 * it for ratios and for the description. Failures are checked by the code that load() returns and
 * by the captured log.
 */
#include "CVxTemplateAssetPackage.h"

#include "AssetPackageTesting.h"
#include "VxAssetPackageType.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class CVxTemplateAssetPackageTest : public PackageTest {
protected:
    // Destroys the package of the previous call, so a reference from an earlier call must not be
    // used afterwards. A failed load is recorded but does not stop the test, and the package is
    // returned all the same.
    CVxTemplateAssetPackage& loaded(const std::string& members)
    {
        writeInfoJson(members);
        m_package = std::make_unique<CVxTemplateAssetPackage>(1, testPackageUuid(), CVxString(kTestPackageId));
        EXPECT_EQ(load(*m_package), 0) << members;
        return *m_package;
    }

    std::unique_ptr<CVxTemplateAssetPackage> m_package;
};

TEST_F(CVxTemplateAssetPackageTest, TheDefaultRatioChoosesTheFileOfTheDescription)
{
    write("template.xml", "<template><timeline width='1920'/></template>");
    write("template9v16.xml", "<template><timeline width='1080'/></template>");
    // The ratios are bit masks: 16v9 is 0x1, 1v1 is 0x2 and 9v16 is 0x4. So "9v16|16v9" gives 0x5,
    // and the default "9v16|1v1" gives 0x6 although 1v1 is not supported here.
    const struct {
        const char* members;
        int supported;
        int current;
        int width;
    } cases[] = {
        { "", 0x1, 0x1, 1920 },
        { R"("supportedAspectRatio": "9v16|16v9", "defaultAspectRatio": "9v16")", 0x5, 0x4, 1080 },
        // Two ratios are no single file's.
        { R"("supportedAspectRatio": "9v16|16v9", "defaultAspectRatio": "9v16|1v1")", 0x5, 0x6, 1920 },
    };
    for (const auto& c : cases) {
        CVxTemplateAssetPackage& package = loaded(c.members);
        EXPECT_EQ(package.type(), VxAssetTypeTemplate);
        EXPECT_EQ(package.supportedAspectRatios(), c.supported) << c.members;
        EXPECT_EQ(package.currentAspectRatio(), c.current) << c.members;
        const SVxTemplateDesc* desc = package.getTemplateDesc();
        ASSERT_NE(desc, nullptr) << c.members;
        EXPECT_EQ(desc->width, c.width) << c.members;
        EXPECT_EQ(desc->resourceDir.toStdString(), folder().toStdString() + "/");
        // The second call hands out the same record, so a caller may compare or keep the pointer
        // between these calls.
        EXPECT_EQ(package.getTemplateDesc(), desc);
    }
}

TEST_F(CVxTemplateAssetPackageTest, TheMetaFileNamesThisPackage)
{
    // An id in braces matches the plain one. Another package's id gives 10, a file without an id
    // gives 7, and a required SDK of 9.0.0 gives 11.
    const struct {
        std::string contents;
        int result;
    } cases[] = {
        { std::string("{\"uuid\": \"{") + kTestPackageId + "}\"}", 0 },
        { "{\"uuid\": \"0F0E0D0C-0B0A-4908-8706-050403020100\"}", 10 },
        { "{\"version\": 2}", 7 },
        { std::string("{\"uuid\": \"") + kTestPackageId + "\", \"minSdkVersion\": \"9.0.0\"}", 11 },
    };
    for (const auto& c : cases) {
        write("info.json", c.contents);
        CVxTemplateAssetPackage package(1, testPackageUuid(), CVxString(kTestPackageId));
        EXPECT_EQ(load(package), c.result) << c.contents;
    }
    std::remove(pathOf("info.json").c_str());
    CVxTemplateAssetPackage package(1, testPackageUuid(), CVxString(kTestPackageId));
    std::string log;
    EXPECT_EQ(load(package, &log), 8);
    EXPECT_NE(log.find("Failed to open meta file " + pathOf("info.json")), std::string::npos) << log;
}

TEST_F(CVxTemplateAssetPackageTest, AMissingDescriptionIsLoggedAndTriedAgain)
{
    CVxTemplateAssetPackage& package = loaded("");
    const SVxTemplateDesc* desc = nullptr;
    const std::string log = debugOutputOf([&] { desc = package.getTemplateDesc(); });
    EXPECT_EQ(desc, nullptr);
    EXPECT_NE(log.find("Failed to load template from " + folder().toStdString()), std::string::npos) << log;
    // The earlier failure is not remembered: the same package object finds the file once it
    // exists.
    write("template.xml", "<template><timeline width='8'/></template>");
    desc = package.getTemplateDesc();
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->width, 8);
}

} // namespace
