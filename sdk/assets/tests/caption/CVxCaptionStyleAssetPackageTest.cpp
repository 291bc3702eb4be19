#include "CVxCaptionStyleAssetPackage.h"

#include "VxPackageRatioClasses.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CVxCaptionStyleAssetPackageTest : public PackageTest {
protected:
    int loadInfo(const std::string& xml, std::string* log = nullptr)
    {
        write("info.xml", xml);
        m_package = std::make_unique<CVxCaptionStyleAssetPackage>(1, testPackageUuid(), CVxString(kTestPackageId));
        return load(*m_package, log);
    }
    static std::string header(const char* uuid, const char* attributes, const std::string& body = {})
    {
        return "<captionStyleInfo uuid='" + std::string(uuid) + "' " + attributes + ">" + body + "</captionStyleInfo>";
    }

    std::unique_ptr<CVxCaptionStyleAssetPackage> m_package;
};

TEST_F(CVxCaptionStyleAssetPackageTest, ReadsHeaderExpressionValuesAndTranslations)
{
    const std::string language = VxUiLanguage().toStdString();
    ASSERT_EQ(loadInfo(header(kTestPackageId, "version='6' minSdkVersion='3.2.0' supportedAspectRatio='9v16'",
                  "<expValue><entry name='size' type='float' defValue='2.5' minValue='1' maxValue='9'/>"
                  "<other><entry name='hidden' type='int'/></other>"
                  "<entry name='on' type='bool' defValue='false'/></expValue>"
                  "<translation><entry targetLanguage='"
                      + language + "' originalText='Text' targetText='Words'/></translation>")),
        0);
    EXPECT_EQ(m_package->version(), 6);
    EXPECT_EQ(m_package->minSdkVersion(), CVxString("3.2.0"));
    EXPECT_EQ(m_package->supportedAspectRatios(), VxAspectRatio9v16);
    ASSERT_EQ(m_package->expValues().size(), 2u);
    EXPECT_EQ(m_package->expValues()[0].name, CVxString("size"));
    EXPECT_EQ(m_package->expValues()[0].floatMaximum, 9);
    EXPECT_EQ(m_package->expValues()[1].type, SVxAssetExpValue::Bool);
    EXPECT_FALSE(m_package->expValues()[1].boolDefault);
    EXPECT_EQ(translatedText(m_package->translations(), CVxString("Text")), CVxString("Words"));

    write("style9v16.xml", "<style portrait='\xC3\xA9'/>");
    EXPECT_EQ(m_package->styleDescription(VxAspectRatio1v1), CVxString::fromUtf8("<style portrait='\xC3\xA9'/>"));
}

TEST_F(CVxCaptionStyleAssetPackageTest, RefusesHeadersOfOthersAndOfNewerSdks)
{
    const struct Case {
        const char* name;
        std::string xml;
        int result;
    } cases[] = {
        { "no header", "<style uuid='" + std::string(kTestPackageId) + "'/>", 7 },
        { "malformed uuid", header("caption", "version='1'"), 7 },
        { "not XML", "captionStyleInfo", 7 },
        { "another package", header(kOtherPackageId, "version='1'"), 10 },
        { "newer sdk", header(kTestPackageId, "version='1' minSdkVersion='4.0.0'"), 11 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadInfo(c.xml), c.result) << c.name;
    EXPECT_EQ(m_package->minSdkVersion(), CVxString("4.0.0"));
    EXPECT_EQ(m_package->version(), 0);
}

} // namespace
