#include "CVxHandContextImpl.h"
#include "DetectionFrames.h"
#include "HandTestModels.h"
#include "ThreadNames.h"
#include "VxPixelFormat.h"
#include "VxcHandFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

struct SHandModelPath {
    explicit SHandModelPath(const std::vector<std::uint8_t>& bytes)
        : path(writeTemporaryModel(bytes, "hand"))
    {
    }
    ~SHandModelPath() { std::remove(path.c_str()); }

    std::string path;
};

// Key point j of a test anchor in a width x height frame at that rotation code.
SVxcPoint2f expectedKeyPoint(const SHandTestAnchor& anchor, int j, int width, int height, int code)
{
    const bool turned = code == 1 || code == 3;
    const float x
        = anchor.anchorWidth * anchor.keyPoints[2 * j] * static_cast<float>(turned ? height : width) / kHandTestSide;
    const float y = anchor.anchorHeight * anchor.keyPoints[2 * j + 1] * static_cast<float>(turned ? width : height)
        / kHandTestSide;
    const float w = static_cast<float>(width - 1);
    const float h = static_cast<float>(height - 1);
    switch (code) {
    case 1:
        return { y, h - x };
    case 2:
        return { w - x, h - y };
    case 3:
        return { w - y, x };
    default:
        return { x, y };
    }
}

// The upright network box of a test anchor in a width x height frame at that rotation code,
// computed from the stretch and the rotation table.
std::vector<int> expectedHandRect(const SHandTestAnchor& anchor, int width, int height, int code)
{
    const bool turned = code == 1 || code == 3;
    const float sx = static_cast<float>(turned ? height : width) / kHandTestSide;
    const float sy = static_cast<float>(turned ? width : height) / kHandTestSide;
    const float x1 = (anchor.centreX - anchor.anchorWidth / 2.0f) * sx;
    const float x2 = (anchor.centreX + anchor.anchorWidth / 2.0f) * sx;
    const float y1 = (anchor.centreY - anchor.anchorHeight / 2.0f) * sy;
    const float y2 = (anchor.centreY + anchor.anchorHeight / 2.0f) * sy;
    const float w = static_cast<float>(width - 1);
    const float h = static_cast<float>(height - 1);
    switch (code) {
    case 1:
        return { int(y1), int(h - x2), int(y2), int(h - x1) };
    case 2:
        return { int(w - x2), int(h - y2), int(w - x1), int(h - y1) };
    case 3:
        return { int(w - y2), int(x1), int(w - y1), int(x2) };
    default:
        return { int(x1), int(y1), int(x2), int(y2) };
    }
}

// A frame that comes while the worker still detects only reports what was published before; the
// test's frames come far faster than a camera's, so they leave the worker the time a camera would.
void letTheWorkerDetect()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

void expectNear(const SVxcHandResult& hand, const std::vector<int>& rect, const char* what)
{
    for (int side = 0; side < 4; ++side)
        EXPECT_NEAR(hand.rect[side], rect[static_cast<std::size_t>(side)], 1) << what << " side " << side;
}

class HandContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillDetectionFrame(&m_frame, drawDetectionPicture(1280, 720), VxPixelFormatNV12);
        fillDetectionFrame(&m_turnedFrame, drawDetectionPicture(720, 1280), VxPixelFormatNV12);
        QImage picture(640, 360, QImage::Format_RGBA8888);
        picture.fill(Qt::white);
        fillDetectionFrame(&m_white, picture, VxPixelFormatRGBA);
        picture.fill(Qt::black);
        fillDetectionFrame(&m_black, picture, VxPixelFormatRGBA);
    }

    SDetectionFrame m_frame;
    SDetectionFrame m_turnedFrame;
    // 640 x 360 RGBA, for the written networks that read the first pixel.
    SDetectionFrame m_white;
    SDetectionFrame m_black;
};

TEST_F(HandContextTest, DetectionOnEveryFrameReportsTheNetworksHandsAtEachRotation)
{
    const SHandModelPath model(writeHandModel(threeHandTestModel()));
    CVxHandContextImpl* slot = nullptr;
    SVxcHandConfig config;
    config.runMode = 1;
    ASSERT_EQ(VxcHandCreate(&slot, model.path.c_str(), &config), 0);
    const std::vector<SHandTestAnchor> anchors = threeHandTestAnchors();
    for (int code = 0; code < 4; ++code) {
        std::vector<SVxcHandResult> hands;
        ASSERT_EQ(VxcHandDetect(&slot, &m_frame.planes, 1280, 720, VxPixelFormatNV12, code, &hands), 0);
        ASSERT_EQ(hands.size(), 3u) << code;
        for (std::size_t index = 0; index < 3; ++index) {
            EXPECT_EQ(hands[index].handId, static_cast<std::int64_t>(index));
            EXPECT_EQ(hands[index].classId, 0);
            expectNear(hands[index], expectedHandRect(anchors[index], 1280, 720, code), "hand");
            for (int j = 0; j < 3; ++j) {
                const SVxcPoint2f point = expectedKeyPoint(anchors[index], j, 1280, 720, code);
                EXPECT_NEAR(hands[index].keyPoints[j].x, point.x, 1.0f) << code << " point " << j;
                EXPECT_NEAR(hands[index].keyPoints[j].y, point.y, 1.0f) << code << " point " << j;
            }
        }
        if (code == 0) {
            // Worked by hand: the first hand's box (20, 60, 100, 260) upright, times (4, 2.25);
            // its key point 0 (80 * 0.25, 200 * 0.5) likewise.
            expectNear(hands[0], { 80, 135, 400, 585 }, "first hand");
            EXPECT_NEAR(hands[0].keyPoints[0].x, 80.0f, 0.5f);
            EXPECT_NEAR(hands[0].keyPoints[0].y, 225.0f, 0.5f);
        }
    }
    VxcHandDestroy(&slot);
}

TEST_F(HandContextTest, DetectThenTrackKeepsIdentitiesAcrossTrackedFramesAndRedetections)
{
    const SHandModelPath model(writeHandModel(threeHandTestModel()));
    CVxHandContextImpl* slot = nullptr;
    SVxcHandConfig config;
    ASSERT_EQ(VxcHandCreate(&slot, model.path.c_str(), &config), 0);
    // The whole thread name the system keeps.
    EXPECT_TRUE(waitForThreadsNamed("hand rect gener", 1));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(slot->init(model.path.c_str(), config), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "hand detector had init already, mode: 0\n");
    std::vector<SVxcHandResult> hands;
    // The detection frame reports the hands published before it: none.
    ASSERT_EQ(VxcHandDetect(&slot, &m_frame.planes, 1280, 720, VxPixelFormatNV12, 0, &hands), 0);
    EXPECT_TRUE(hands.empty());
    letTheWorkerDetect();
    const std::vector<SHandTestAnchor> anchors = threeHandTestAnchors();
    for (int frame = 2; frame <= 20; ++frame) {
        ASSERT_EQ(VxcHandDetect(&slot, &m_frame.planes, 1280, 720, VxPixelFormatNV12, 0, &hands), 0) << frame;
        ASSERT_EQ(hands.size(), 3u) << frame;
        for (std::size_t index = 0; index < 3; ++index) {
            EXPECT_EQ(hands[index].handId, static_cast<std::int64_t>(index)) << frame;
            for (int side = 0; side < 4; ++side)
                EXPECT_NEAR(hands[index].rect[side], expectedHandRect(anchors[index], 1280, 720, 0)[side], 4) << frame;
        }
    }
    // Frames 10 and 19 re-detected after eight tracked frames each; frame 20 tracks once since, or
    // only reports when frame 19's detection is still running.
    EXPECT_LE(slot->counters().trackedFrames, 1u);
    // A turned frame reports nothing and detects afresh; the hands keep no identity across it
    // because they moved, so new ones are issued.
    ASSERT_EQ(VxcHandDetect(&slot, &m_turnedFrame.planes, 720, 1280, VxPixelFormatNV12, 1, &hands), 0);
    EXPECT_TRUE(hands.empty());
    letTheWorkerDetect();
    ASSERT_EQ(VxcHandDetect(&slot, &m_turnedFrame.planes, 720, 1280, VxPixelFormatNV12, 1, &hands), 0);
    EXPECT_EQ(hands.size(), 3u);
    VxcHandDestroy(&slot);
}

TEST_F(HandContextTest, BadModelFilesAreRefusedWithTheirCodes)
{
    SHandModelFile negativeAnchors = threeHandTestModel();
    negativeAnchors.detector.anchorsPerOutput = 0;
    SHandModelFile negativeClasses = threeHandTestModel();
    negativeClasses.tracker.classCount = -1;
    SHandModelFile unscrambled = threeHandTestModel();
    unscrambled.scramble = false;
    SHandModelFile noTracker = threeHandTestModel();
    noTracker.withTrackerPayload = false;
    struct SCase {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int code;
    };
    std::vector<std::uint8_t> truncated = writeHandModel(threeHandTestModel());
    truncated.resize(truncated.size() / 2);
    const SCase cases[] = {
        { "anchors per output 0", writeHandModel(negativeAnchors), 12 },
        { "negative tracker classes", writeHandModel(negativeClasses), 12 },
        { "no tracker network", writeHandModel(noTracker), 12 },
        { "truncated", truncated, 12 },
        { "four bytes", { 4, 0, 0, 0 }, 12 },
        // Not unzipped: the detector gets empty bytes, which no interpreter takes.
        { "not scrambled", writeHandModel(unscrambled), 8 },
    };
    for (const SCase& c : cases) {
        const SHandModelPath model(c.bytes);
        CVxHandContextImpl* slot = nullptr;
        SVxcHandConfig config;
        EXPECT_EQ(VxcHandCreate(&slot, model.path.c_str(), &config), c.code) << c.what;
        EXPECT_EQ(slot, nullptr) << c.what;
    }
    CVxHandContextImpl* slot = nullptr;
    SVxcHandConfig config;
    EXPECT_EQ(VxcHandCreate(&slot, "/nonexistent/hand.model", &config), 12);
}

TEST_F(HandContextTest, HandsComingAndGoingOverManyFramesThenDestroy)
{
    // The hands are there on white frames and gone on black ones. A frame that finds the worker
    // still busy only reports what was published before, so each stretch of frames lasts until the
    // worker's answers show the change, however fast the caller runs beside it.
    const SHandModelPath model(writeHandModel(threeHandTestModel(true)));
    CVxHandContextImpl* slot = nullptr;
    SVxcHandConfig config;
    ASSERT_EQ(VxcHandCreate(&slot, model.path.c_str(), &config), 0);
    std::vector<SVxcHandResult> hands;
    for (int cycle = 0; cycle < 10; ++cycle) {
        for (const bool visible : { true, false }) {
            const SDetectionFrame& shown = visible ? m_white : m_black;
            const int leastFrames = visible ? 30 : 20;
            // Only against a hang: a stretch takes a few dozen frames.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            int frames = 0;
            do {
                ASSERT_EQ(VxcHandDetect(&slot, &shown.planes, 640, 360, VxPixelFormatRGBA, 0, &hands), 0)
                    << "cycle " << cycle << " frame " << frames;
                EXPECT_LE(hands.size(), 3u);
                if (++frames >= leastFrames)
                    std::this_thread::yield();
            } while ((frames < leastFrames || hands.empty() == visible) && std::chrono::steady_clock::now() < deadline);
            ASSERT_EQ(hands.empty(), !visible) << "cycle " << cycle << " after " << frames << " frames";
        }
    }
    VxcHandDestroy(&slot);
    EXPECT_EQ(slot, nullptr);
}

TEST_F(HandContextTest, AFailedDetectionJobIsReportedOnceAndDetectionGoesOn)
{
    const SHandModelPath model(writeHandModel(detectorFailingOnBrightHandTestModel()));
    CVxHandContextImpl* slot = nullptr;
    SVxcHandConfig config;
    ASSERT_EQ(VxcHandCreate(&slot, model.path.c_str(), &config), 0);
    std::vector<SVxcHandResult> hands;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(VxcHandDetect(&slot, &m_white.planes, 640, 360, VxPixelFormatRGBA, 0, &hands), 10);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Execute Error"), std::string::npos);
    EXPECT_TRUE(hands.empty());
    // Every later frame answers 0: a busy one reports what is published, the next detection runs and
    // the tracked hands come out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int frames = 0;
    while (hands.size() != 3u && std::chrono::steady_clock::now() < deadline) {
        ASSERT_EQ(VxcHandDetect(&slot, &m_black.planes, 640, 360, VxPixelFormatRGBA, 0, &hands), 0) << frames;
        ++frames;
    }
    ASSERT_EQ(hands.size(), 3u) << frames << " frames";
    for (std::size_t index = 0; index < 3; ++index)
        EXPECT_EQ(hands[index].handId, static_cast<std::int64_t>(index));
    VxcHandDestroy(&slot);
}

} // namespace
