#include "SilentTestServer.h"
#include "VxBoundedWait.h"
#include "VxOpenFFMpegInput_p.h"
#include "VxReaderTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

using FFmpegInputOpenTest = ReaderTest;

TEST_F(FFmpegInputOpenTest, TheCallersStopEndsTheOpenOfAnAddressThatNeverAnswers)
{
    for (const char* scheme : { "http", "https" }) {
        CSilentTestServer server;
        ASSERT_TRUE(server.isListening());
        const CVxString url = CVxString::fromStdString(server.url(scheme, "/clip.mp4"));
        interrupt->setInterruption(false);
        std::future<VxResult> opened = std::async(std::launch::async, [&] { return tryOpen(url); });
        ASSERT_TRUE(server.waitForConnection());
        const auto stopped = std::chrono::steady_clock::now();
        interrupt->setInterruption(true);
        ASSERT_EQ(opened.wait_for(std::chrono::milliseconds(kBoundedWaitMs)), std::future_status::ready) << scheme;
        // The open's own deadline would have ended it too, but only much later.
        EXPECT_LT(std::chrono::steady_clock::now() - stopped, kFFMpegNetworkOpenDeadline) << scheme;
        EXPECT_NE(opened.get(), VxResultSuccess) << scheme;
    }
    interrupt->setInterruption(false);
}

} // namespace
