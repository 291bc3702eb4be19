// The text tests' main: fontconfig sees only the fonts the tests name (data/fonts.conf), and one
// application without a display lives for the whole run, as the font database needs one.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("FONTCONFIG_FILE", TARNELO_TEXT_TEST_FONTS_CONF, 1);
    // The minimal platform with fontconfig's fonts serves as the offscreen one does, but leaves no
    // screen behind when the application goes.
    setenv("QT_QPA_PLATFORM", "minimal:enable_fonts", 1);
    int result = 0;
    {
        QGuiApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
