#pragma once

#include "LoggerTest.h"

#include <QByteArray>
#include <QGuiApplication>

#include <memory>

// For tests of code that registers fonts. The font database lives with the one QGuiApplication,
// made for the suite's tests only and without a display. The minimal platform with fontconfig's
// fonts serves as well as the offscreen one, which loses its screen when the application goes and
// so fails the leak check.
class CFontApplicationTest : public LoggerTest {
protected:
    // From the Debian package fonts-dejavu-core, which scripts/install-deps installs.
    static constexpr const char* kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static void SetUpTestSuite()
    {
        s_platform = qgetenv("QT_QPA_PLATFORM");
        qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
        static int argc = 1;
        static char name[] = "tarnelo_font_tests";
        static char* argv[] = { name, nullptr };
        s_application = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite()
    {
        s_application.reset();
        qputenv("QT_QPA_PLATFORM", s_platform);
    }

private:
    static inline std::unique_ptr<QGuiApplication> s_application;
    static inline QByteArray s_platform;
};
