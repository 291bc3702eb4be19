/*
 * Checks the record that describes the machine: one shared instance for the process, and a
 * collector that fills in the processor count and the primary screen's size. The collector runs
 * first without a Qt application and then with one, and the processor count must come out the same
 * both times.
 */
#include "SVxSystemInfo.h"

#include "LoggerTest.h"
#include "VxThreadCounts.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

namespace {

using SVxSystemInfoTest = LoggerTest;

TEST_F(SVxSystemInfoTest, TheProcessKeepsOneRecord)
{
    SVxSystemInfo& record = getSystemInfo();
    EXPECT_EQ(&record, &getSystemInfo());
    EXPECT_EQ(SVxSystemInfo().descriptions[2], CVxString::fromUtf8("Unknown"));
}

// Both cases in one test: the first runs before this binary has a GUI application, the second with
// the screen of Qt's minimal platform, which needs no display.
TEST_F(SVxSystemInfoTest, CollectsTheProcessorCountWithOrWithoutAScreen)
{
    // The first case holds only while no application object exists, so one left behind by an
    // earlier test would stop this test here.
    ASSERT_EQ(QGuiApplication::instance(), nullptr);
    SVxSystemInfo headless;
    const std::string log = debugOutputOf([&] { collectSystemInfo(&headless, true); });
    EXPECT_EQ(headless.cpuCount, static_cast<int>(VxGetProcessorCount()));
    EXPECT_EQ(headless.primaryScreenWidth, 0);
    EXPECT_EQ(headless.primaryScreenHeight, 0);
    EXPECT_NE(log.find("Failed to get primary screen!"), std::string::npos) << log;

    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "minimal");
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so both must
    // outlive it.
    int argc = 1;
    char name[] = "sdk_streaming_tests";
    char* argv[] = { name, nullptr };
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    SVxSystemInfo withScreen;
    collectSystemInfo(&withScreen, false);
    const QSize size = QGuiApplication::primaryScreen()->size();
    // The screen goes away with the application, which is why its size was copied first.
    application.reset();
    qputenv("QT_QPA_PLATFORM", platform);
    EXPECT_GT(size.width(), 0);
    EXPECT_EQ(withScreen.primaryScreenWidth, size.width());
    EXPECT_EQ(withScreen.primaryScreenHeight, size.height());
    EXPECT_EQ(withScreen.cpuCount, headless.cpuCount);
}

} // namespace
