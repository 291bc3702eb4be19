// A generated clip played by the streaming context's real engine into a live window on the X
// server: the window shows the clip's last picture, as a user would see it.
#include "CEnvironmentGuard.h"
#include "CTemporaryFolder.h"
#include "CTestLiveWindowWidget.h"
#include "CVxProjVideoTrack.h"
#include "LiveWindowTesting.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/frame.h>
}

namespace {

constexpr std::int32_t kPlaybackWithoutSound = 0x10000;
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Video levels of the picture's quarters, top-left, top-right, bottom-left, bottom-right: grey,
// so that any YUV matrix shows them alike, and different, so that turns and flips show.
constexpr int kQuarterLuma[4] = { 40, 100, 160, 220 };

int quarterOf(int x, int y)
{
    return (y < kHeight / 2 ? 0 : 2) + (x < kWidth / 2 ? 0 : 1);
}

void paintQuarters(AVFrame* picture, int)
{
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x)
            picture->data[0][y * picture->linesize[0] + x] = std::uint8_t(kQuarterLuma[quarterOf(x, y)]);
    }
}

// The grey a video level shows as on the screen.
QColor screenGrey(int luma)
{
    const int level = std::clamp(int(std::lround((luma - 16) * 255.0 / 219.0)), 0, 255);
    return QColor(level, level, level);
}

class CVxLiveWindowRoadTest : public LiveWindowTest {
protected:
    void SetUp() override
    {
        environment.set("VX_AUDIO_OUTPUT", "null");
        LiveWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        STestVideoSpec recipe;
        recipe.width = kWidth;
        recipe.height = kHeight;
        recipe.frameCount = 12;
        recipe.paint = paintQuarters;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("quarters.mp4"), recipe));
        makeContext();
        ASSERT_TRUE(context->EnsureStreamingEngine());
        timeline = makeTimeline(kWidth, kHeight);
        CVxRefPtr<CVxProjVideoTrack> track;
        ASSERT_GE(timeline->appendVideoTrack(&track), 0);
        ASSERT_GE(track->appendClip(folder.pathOf("quarters.mp4")), 0);
        ASSERT_TRUE(context->attachLiveWindow(timeline.get(), &widget));
        ASSERT_TRUE(VxShowLiveWindow(&widget, QSize(kWidth, kHeight)));
    }
    void TearDown() override
    {
        if (context)
            context->stop(0);
        LiveWindowTest::TearDown();
    }

    CEnvironmentGuard environment;
    CTemporaryFolder folder;
    CTestLiveWindowWidget widget;
    CVxRefPtr<CVxProjTimeline> timeline;
};

TEST_F(CVxLiveWindowRoadTest, APlayedTimelineEndsWithItsLastPictureInTheWindow)
{
    ASSERT_TRUE(context->playbackTimeline(timeline.get(), 0, -1, 0, 0, kPlaybackWithoutSound));
    constexpr std::int64_t kLastFrame = 11 * 40000;
    ASSERT_TRUE(VxPumpUntil([&] { return widget.streamTime() == kLastFrame && widget.liveWindowState().painted; }))
        << "the window reached " << widget.streamTime();
    EXPECT_GT(widget.framesShown(), 1);

    const QPoint centres[4] = { { kWidth / 4, kHeight / 4 }, { 3 * kWidth / 4, kHeight / 4 },
        { kWidth / 4, 3 * kHeight / 4 }, { 3 * kWidth / 4, 3 * kHeight / 4 } };
    const auto showsQuarters = [&](const QImage& image) {
        for (int q = 0; q < 4; ++q) {
            if (!VxNearColor(image.pixel(centres[q]), screenGrey(kQuarterLuma[q]), 4))
                return false;
        }
        return true;
    };
    const QImage grabbed = VxGrabWindowUntil(&widget, showsQuarters);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    VxSaveScreenshot(grabbed, std::string(test->test_suite_name()) + "." + test->name());
    ASSERT_EQ(grabbed.size(), QSize(kWidth, kHeight));
    for (int q = 0; q < 4; ++q) {
        const QRgb actual = grabbed.pixel(centres[q]);
        EXPECT_TRUE(VxNearColor(actual, screenGrey(kQuarterLuma[q]), 4))
            << "quarter " << q << ": " << VxColorText(actual) << ", expected "
            << VxColorText(screenGrey(kQuarterLuma[q]).rgb());
    }
}

} // namespace
