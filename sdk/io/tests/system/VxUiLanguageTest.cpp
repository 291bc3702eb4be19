#include "VxUiLanguage.h"
#include "LoggerTest.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class VxUiLanguageTest : public LoggerTest { };

TEST_F(VxUiLanguageTest, OnlyChineseTagsGiveTheChineseCode)
{
    struct Case {
        QStringList languages;
        const char* code;
    } cases[] = {
        { { "zh-Hant-TW" }, "zh_CN" },
        { { "zh-HK" }, "zh_CN" },
        { { "zh-Hans-CN" }, "zh_CN" },
        { { "zh-CN" }, "zh_CN" },
        { { "zh-TW" }, "zh_CN" },
        { { "zh" }, "zh_CN" },
        { { "zh--CN" }, "zh_CN" },
        { { "zh-SG" }, "en_US" },
        { { "zh-cn" }, "en_US" },
        { { "ZH-CN" }, "en_US" },
        { { "en-GB" }, "en_US" },
        { { "fr" }, "en_US" },
        { { "-" }, "en_US" },
        // Only the most preferred language counts.
        { { "en-US", "zh-CN" }, "en_US" },
        { { "zh-CN", "en-US" }, "zh_CN" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VxUiLanguageCodeOf(c.languages), CVxString(c.code)) << c.languages.join(',').toStdString();
}

TEST_F(VxUiLanguageTest, EmptyListWarnsAndGivesEnglish)
{
    CVxString code;
    EXPECT_EQ(debugOutputOf([&] { code = VxUiLanguageCodeOf({}); }), "Failed to detect any UI languages!\n");
    EXPECT_EQ(code, CVxString("en_US"));
}

TEST_F(VxUiLanguageTest, StoredCodeComesFromTheSystemLocale)
{
    const CVxString expected = VxUiLanguageCodeOf(QLocale::system().uiLanguages());
    EXPECT_EQ(VxUiLanguage(), expected);
    detectUiLanguage();
    EXPECT_EQ(VxUiLanguage(), expected);
}

} // namespace
