#include "VxApplicationFont.h"

#include "CTemporaryFolder.h"
#include "CTestResourceBundle.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <memory>
#include <string>

namespace {

// From the Debian package fonts-dejavu-core, which scripts/install-deps installs.
const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font database lives with the one QGuiApplication, made for these tests only and without a
// display. The minimal platform with fontconfig's fonts serves as well as the offscreen one, which
// loses its screen when the application goes and so fails the leak check.
class VxApplicationFontTest : public LoggerTest {
protected:
    static void SetUpTestSuite()
    {
        s_platform = qgetenv("QT_QPA_PLATFORM");
        qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
        static int argc = 1;
        static char name[] = "sdk_io_tests";
        static char* argv[] = { name, nullptr };
        s_application = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite()
    {
        s_application.reset();
        qputenv("QT_QPA_PLATFORM", s_platform);
    }

    static std::unique_ptr<QGuiApplication> s_application;
    static QByteArray s_platform;
};

std::unique_ptr<QGuiApplication> VxApplicationFontTest::s_application;
QByteArray VxApplicationFontTest::s_platform;

TEST_F(VxApplicationFontTest, FontsFromDiskAndResourcesGiveTheirFamilies)
{
    const std::string font = contentsOfFile(kFontFile);
    ASSERT_FALSE(font.empty()) << kFontFile << " is missing; scripts/install-deps installs fonts-dejavu-core";
    CTestResourceBundle bundle({ { "fontTest/DejaVuSans.ttf", font } });
    ASSERT_TRUE(bundle.registerData());
    for (const char* path : { kFontFile, ":/fontTest/DejaVuSans.ttf" }) {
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
