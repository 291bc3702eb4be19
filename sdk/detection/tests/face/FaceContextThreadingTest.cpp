#include "FaceClip.h"

#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

namespace {

struct SSoakFrame {
    QSize scene;
    int degrees = 0;
    bool forgetFaces = false;
    std::vector<QPoint> white;
    std::vector<QPoint> reddish;
};

// Back and forth by 2 pixels a frame, within the tracker's reach.
int swing(int frame)
{
    const int phase = frame % 20;
    return 2 * (phase < 10 ? phase : 19 - phase);
}

// Run mode 0: two squares, sizes, rotations and forgetting faces changing, squares vanishing.
SSoakFrame asynchronousFrame(int frame)
{
    SSoakFrame soak;
    soak.scene = (frame / 60) % 2 ? QSize(288, 320) : QSize(320, 320);
    soak.degrees = 90 * ((frame / 45) % 4);
    soak.forgetFaces = (frame / 100) % 2 == 1;
    if (frame % 31 >= 2)
        soak.white.emplace_back(40 + swing(frame), 96);
    if (frame % 47 < 5 || frame % 47 >= 15)
        soak.reddish.emplace_back(200 - swing(frame), 192);
    return soak;
}

// Run mode 2: eight squares over the six slots, one of them away now and then.
SSoakFrame trackingFrame(int frame)
{
    SSoakFrame soak;
    soak.scene = QSize(320, 320);
    soak.degrees = 90 * ((frame / 125) % 4);
    const int away = frame % 25 < 6 ? (frame / 25) % 8 : -1;
    for (int square = 0; square < 8; ++square)
        if (square != away)
            soak.white.emplace_back(8 + 80 * (square % 4) + swing(frame), 48 + 160 * (square / 4));
    return soak;
}

// Every frame succeeds with distinct identities, in ascending order in run mode 2, and boxes
// inside the frame. The most faces a frame gave.
std::size_t runSoak(CVxFaceContextImpl* context, SSoakFrame (*frameAt)(int), int frames)
{
    std::size_t most = 0;
    SDetectionFrame frame;
    std::vector<SVxcFaceResult> faces;
    for (int index = 0; index < frames; ++index) {
        const SSoakFrame soak = frameAt(index);
        SCOPED_TRACE(testing::Message() << "frame " << index);
        drawFaceClipSquares(&frame, soak.scene, soak.white, soak.reddish, soak.degrees, VxPixelFormatRGBA);
        context->forgetFaces = soak.forgetFaces;
        EXPECT_EQ(context->detectFaces(frame.planes, frame.width, frame.height, VxPixelFormatRGBA, soak.degrees, &faces), 0);
        most = std::max(most, faces.size());
        std::set<std::uint64_t> identities;
        for (const SVxcFaceResult& face : faces) {
            EXPECT_TRUE(identities.insert(face.trackId).second);
            EXPECT_TRUE(face.box[0] >= 0 && face.box[0] <= face.box[2] && face.box[2] < frame.width);
            EXPECT_TRUE(face.box[1] >= 0 && face.box[1] <= face.box[3] && face.box[3] < frame.height);
        }
        if (context->config.runMode == 2)
            EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end(),
                [](const SVxcFaceResult& a, const SVxcFaceResult& b) { return a.trackId < b.trackId; }));
    }
    return most;
}

std::unique_ptr<CVxFaceContextImpl> soakContext(const SFaceModelFile& model, int runMode)
{
    std::unique_ptr<CVxFaceContextImpl> context = loadFaceClipContext(model, runMode);
    if (!context)
        return nullptr;
    context->maxFaceCount = 8;
    // The worker stays busy a little after each detection, so that some frames find it so.
    context->workerJobTail = [] { std::this_thread::sleep_for(std::chrono::milliseconds(3)); };
    return context;
}

} // namespace

TEST(FaceContextThreadingTest, FiveHundredAsynchronousFramesWithABusyWorker)
{
    std::unique_ptr<CVxFaceContextImpl> context = soakContext(faceClipModel(VxPixelFormatRGBA), 0);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(runSoak(context.get(), asynchronousFrame, 500), 2u);
}

TEST(FaceContextThreadingTest, FiveHundredTrackedFramesOfEightFacesOverSixSlots)
{
    std::unique_ptr<CVxFaceContextImpl> context = soakContext(faceClipModel(VxPixelFormatRGBA), 2);
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(context->parallelCount, 6);
    EXPECT_EQ(runSoak(context.get(), trackingFrame, 500), 8u);
}

// Destruction stops the worker and the pool wherever the loop is, a worker still busy included.
TEST(FaceContextThreadingTest, ContextsEndAtAnyPointOfTheLoop)
{
    const SFaceModelFile model = faceClipModel(VxPixelFormatRGBA);
    for (const int frames : { 0, 1, 2, 5, 17, 46 }) {
        SCOPED_TRACE(testing::Message() << frames << " frames");
        for (const auto& [runMode, frame] : { std::pair(0, &asynchronousFrame), std::pair(2, &trackingFrame) }) {
            std::unique_ptr<CVxFaceContextImpl> context = soakContext(model, runMode);
            ASSERT_NE(context, nullptr);
            runSoak(context.get(), frame, frames);
        }
    }
}
