#include "CVxCompoundCaptionAssetPackage.h"

#include "VxPackageRatioClasses.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CVxCompoundCaptionAssetPackageTest : public PackageTest {
protected:
    int loadWith(const std::string& members, std::string* log = nullptr)
    {
        writeInfoJson(R"("minSdkVersion": "3.6.0", "supportedAspectRatio": "16v9|9v16", )" + members
            + R"(, "expValue": [{"name": "x", "type": "int"}])");
        m_package = std::make_unique<CVxCompoundCaptionAssetPackage>(1, testPackageUuid(), CVxString(kTestPackageId));
        return load(*m_package, log);
    }

    std::unique_ptr<CVxCompoundCaptionAssetPackage> m_package;
};

TEST_F(CVxCompoundCaptionAssetPackageTest, ReadsFramesAndCaptionsWithTranslatedPlaceholders)
{
    const std::string language = VxUiLanguage().toStdString();
    ASSERT_EQ(loadWith(R"("frameBounding": "0,0,1,1",
        "translation": [{"targetLanguage": ")"
                  + language + R"(", "originalText": "Your title", "targetText": "Title here"}],
        "separateData": [{"aspectRatio": "9v16|1v1", "frameBounding": "0,0,0.5,1"}, {"frameBounding": "x"}],
        "captions": [
            {"captionStyleFileBaseName": "title", "placeholderText": "Your title", "renderOrder": 2},
            {"captionStyleFileBaseName": "styles/sub", "placeholderText": "Untranslated"},
            {"captionStyleFileBaseName": "tag", "placeholderText": ""}])"),
        0);
    EXPECT_EQ(m_package->frameBounding(), CVxString("0,0,1,1"));
    ASSERT_EQ(m_package->getSeparateDataCount(), 2);
    EXPECT_EQ(m_package->getSeparateDataAspectRatios(0), VxAspectRatio9v16 | VxAspectRatio1v1);
    EXPECT_EQ(m_package->getSeparateDataFrameBounding(0), CVxString("0,0,0.5,1"));
    EXPECT_EQ(m_package->getSeparateDataAspectRatios(1), VxAspectRatio16v9);

    ASSERT_EQ(m_package->getCaptionCount(), 3);
    EXPECT_EQ(m_package->getCaptionPlaceholderText(0), CVxString("Title here"));
    EXPECT_EQ(m_package->getCaptionPlaceholderText(1), CVxString("Untranslated"));
    EXPECT_TRUE(m_package->getCaptionPlaceholderText(2).isEmpty());
    EXPECT_EQ(m_package->getCaptionRenderOrder(0), 2);
    EXPECT_EQ(m_package->getCaptionRenderOrder(1), 0);
    EXPECT_EQ(m_package->captionStyleFilePath(0, VxAspectRatio16v9).toStdString(), pathOf("title.xml"));
    EXPECT_EQ(m_package->captionStyleFilePath(1, VxAspectRatio3v4).toStdString(), pathOf("styles/sub9v16.xml"));
    EXPECT_EQ(m_package->expValues().size(), 1u);

    for (int outside : { -1, 3 }) {
        EXPECT_TRUE(m_package->getCaptionPlaceholderText(outside).isEmpty()) << outside;
        EXPECT_EQ(m_package->getCaptionRenderOrder(outside), 0) << outside;
        EXPECT_TRUE(m_package->captionStyleFilePath(outside, VxAspectRatio16v9).isEmpty()) << outside;
    }
    for (int outside : { -1, 2 }) {
        EXPECT_TRUE(m_package->getSeparateDataFrameBounding(outside).isEmpty()) << outside;
        EXPECT_EQ(m_package->getSeparateDataAspectRatios(outside), 0) << outside;
    }
}

TEST_F(CVxCompoundCaptionAssetPackageTest, WithoutUsableCaptionsThePackageIsRefused)
{
    const struct Case {
        const char* name;
        const char* members;
        int captionsKept;
    } cases[] = {
        { "missing", R"("frameBounding": "")", 0 },
        { "empty", R"("captions": [])", 0 },
        { "an object", R"("captions": {"captionStyleFileBaseName": "a"})", 0 },
        { "second without a style", R"("captions": [{"captionStyleFileBaseName": "a"}, {"placeholderText": "b"}])", 1 },
        { "a style outside", R"("captions": [{"captionStyleFileBaseName": "../../a"}])", 0 },
    };
    for (const Case& c : cases) {
        std::string log;
        EXPECT_EQ(loadWith(c.members, &log), 10) << c.name;
        EXPECT_NE(log.find(pathOf("info.json")), std::string::npos) << c.name << ": " << log;
        EXPECT_EQ(m_package->getCaptionCount(), c.captionsKept) << c.name;
        // A refused caption list ends the load before the expression values.
        EXPECT_TRUE(m_package->expValues().empty()) << c.name;
    }
}

} // namespace
