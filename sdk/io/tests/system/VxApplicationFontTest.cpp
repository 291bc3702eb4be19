#include "VxApplicationFont.h"

#include "CFontApplicationTest.h"
#include "CTemporaryFolder.h"
#include "CTestResourceBundle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using VxApplicationFontTest = CFontApplicationTest;

TEST_F(VxApplicationFontTest, FontsFromDiskAndResourcesGiveTheirFamilies)
{
    const std::string font = contentsOfFile(kDejaVuSansFile);
    ASSERT_FALSE(font.empty()) << kDejaVuSansFile << " is missing; scripts/install-deps installs fonts-dejavu-core";
    CTestResourceBundle bundle({ { "fontTest/DejaVuSans.ttf", font } });
    ASSERT_TRUE(bundle.registerData());
    for (const char* path : { kDejaVuSansFile, ":/fontTest/DejaVuSans.ttf" }) {
        const int id = VxAddApplicationFont(CVxString(path));
        ASSERT_GE(id, 0) << path;
        const CVxStringList families = VxApplicationFontFamilies(id);
        ASSERT_FALSE(families.empty()) << path;
        EXPECT_EQ(families.front().toStdString(), "DejaVu Sans") << path;
    }
}

TEST_F(VxApplicationFontTest, UnreadableFontsGiveMinusOneAndOnlyAMissingResourceIsLogged)
{
    CTemporaryFolder folder;
    const CVxString notAFont = folder.makeFile("notafont.ttf", "plain text, not a font");
    int id = 0;
    EXPECT_EQ(debugOutputOf([&] { id = VxAddApplicationFont(CVxString(":/fontTest/missing.ttf")); }),
        "Failed to open font file: :/fontTest/missing.ttf\n");
    EXPECT_EQ(id, -1);
    EXPECT_EQ(debugOutputOf([&] { id = VxAddApplicationFont(notAFont); }), "");
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(VxApplicationFontFamilies(12345).empty());
    EXPECT_TRUE(VxApplicationFontFamilies(-1).empty());
}

} // namespace
