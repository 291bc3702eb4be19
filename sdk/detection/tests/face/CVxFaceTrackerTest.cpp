#include "CVxFaceTracker.h"

#include "DetectionFrames.h"
#include "FaceNetTestSupport.h"
#include "FaceNetworkWriter.h"
#include "VxPixelFormat.h"
#include "VxcImageBuffer.h"
#include "VxcScaleImage.h"

#include <QPainter>
#include <QTransform>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTrackerSceneWidth = 240;
constexpr int kTrackerSceneHeight = 180;
constexpr int kTrackerSquare = 48;
// Margins of 6 pixels and guards of 2 keep every crop on even pixels while the square moves by 2, so
// that the frame's even-aligned cut starts where the region does and is 60 pixels wide: the
// network's answer is then exact up to its scaling.
const SVxcFaceTrackerSettings kTrackerEvenSettings { 0.4f, 0.125f, 1.0f / 3.0f };

// The upright scene: black, with the white square's top-left corner at (x, y).
QImage trackerScene(int x, int y)
{
    QImage picture(kTrackerSceneWidth, kTrackerSceneHeight, QImage::Format_RGBA8888);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.fillRect(QRect(x, y, kTrackerSquare, kTrackerSquare), Qt::white);
    return picture;
}

SSquareTrackerLayout trackerLayout(int format)
{
    SSquareTrackerLayout layout = squareTrackerLevels(format);
    layout.cropSide = kTrackerSquare + 12.0f;
    layout.squareFraction = kTrackerSquare / layout.cropSide;
    // Twice the crop: scaled up, the square's edges become ramps centred where the edges were.
    layout.inputSide = 120;
    return layout;
}

struct STracker {
    explicit STracker(const std::vector<std::uint8_t>& network, SVxcModelVersion version = { 1, 2, 1 },
        const SVxcFaceTrackerNames& names = {}, int landmarkType = 0,
        const SVxcFaceTrackerSettings& settings = SVxcFaceTrackerSettings())
        : bytes(network)
        , tracker(bytes.data(), bytes.size(), &code, faceNetConfig(2), version, settings, landmarkType, names)
    {
    }
    std::vector<std::uint8_t> bytes;
    int code = -1;
    CVxFaceTracker tracker;
};

SVxcFaceBox squareAt(int x, int y)
{
    return { float(x), float(y), float(x + kTrackerSquare - 1), float(y + kTrackerSquare - 1) };
}

// The box is measured from the region, but the network sees the cut, whose corner is the region's
// truncated and then lowered to even pixels of the frame as passed: up to two pixels earlier on an
// axis the turn keeps, up to one either way on an axis it reverses; the calibrated network adds a
// quarter pixel at most.
void expectOnTheSquare(const SVxcFaceBox& actual, const SVxcFaceBox& expected)
{
    constexpr float kTolerance = 2.25f;
    EXPECT_NEAR(actual.left, expected.left, kTolerance);
    EXPECT_NEAR(actual.top, expected.top, kTolerance);
    EXPECT_NEAR(actual.right, expected.right, kTolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, kTolerance);
}

// Where the tracker finds a square whose top-left corner is offset pixels right of the box the
// crop is made for.
float trackerFoundLeft(const SSquareTrackerLayout& layout, int format, int offset)
{
    const std::vector<std::uint8_t> network = writeSquareTrackerNet(layout);
    int code = -1;
    CVxFaceTracker tracker(
        network.data(), network.size(), &code, faceNetConfig(2), { 1, 2, 1 }, kTrackerEvenSettings, 0, {});
    SDetectionFrame image;
    fillDetectionFrame(&image, trackerScene(100 + offset, 60), format);
    bool found = false;
    SVxcFaceBox next { -1, -1, -1, -1 };
    EXPECT_EQ(
        tracker.trackInFrame(image.planes, image.width, image.height, 0, format, 1, squareAt(100, 60), &found, &next),
        0);
    EXPECT_TRUE(found);
    return next.left;
}

// The network calibrated on the format: a square 6 pixels off the crop's centre must be found
// there, and one at its centre exactly there. The scaler's rounding and sampling make the white
// mass and its centre a little off what the levels say.
SSquareTrackerLayout calibratedLayout(int format)
{
    SSquareTrackerLayout layout = trackerLayout(format);
    layout.gain = 12.0f / (trackerFoundLeft(layout, format, 6) - trackerFoundLeft(layout, format, -6));
    layout.shift = 100.0f - (trackerFoundLeft(layout, format, 6) + trackerFoundLeft(layout, format, -6)) / 2.0f;
    return layout;
}

struct SFollowCase {
    int degrees;
    bool mirrored;
    int format;
};

// The square moves 2 pixels right and 2 down a frame (mirrored: 2 left) in the upright scene; the
// frame handed over is the scene turned back by the rotation, so that turning it upright gives the
// scene again.
TEST(CVxFaceTrackerTest, FollowsADrawnSquareAcrossThirtyFrames)
{
    const std::vector<SFollowCase> cases = { { 0, false, VxPixelFormatRGBA }, { 90, false, VxPixelFormatRGBA },
        { 180, false, VxPixelFormatBGRA }, { 270, false, VxPixelFormatRGBA }, { 0, true, VxPixelFormatRGBA },
        { 180, true, VxPixelFormatRGBA }, { 90, true, VxPixelFormatNV12 }, { 0, false, VxPixelFormatYUV420P } };
    for (const SFollowCase& testCase : cases) {
        SCOPED_TRACE(testing::Message() << testCase.degrees << " degrees, mirrored " << testCase.mirrored << ", format "
                                        << testCase.format);
        STracker tracked(
            writeSquareTrackerNet(calibratedLayout(testCase.format)), { 1, 2, 1 }, {}, 0, kTrackerEvenSettings);
        ASSERT_EQ(tracked.code, 0);
        const auto cornerX = [&](int frame) {
            const int x = 20 + 2 * frame;
            return testCase.mirrored ? kTrackerSceneWidth - kTrackerSquare - x : x;
        };
        SVxcFaceBox box = squareAt(cornerX(0), 20);
        for (int frame = 1; frame <= 30; ++frame) {
            const int x = cornerX(frame);
            const int y = 20 + 2 * frame;
            const QImage passed = trackerScene(x, y).transformed(QTransform().rotate(-testCase.degrees));
            SDetectionFrame image;
            fillDetectionFrame(&image, passed, testCase.format);
            bool found = false;
            SVxcFaceBox next {};
            ASSERT_EQ(tracked.tracker.trackInFrame(image.planes, image.width, image.height, testCase.degrees,
                          testCase.format, 7, box, &found, &next),
                0);
            ASSERT_TRUE(found) << "frame " << frame;
            expectOnTheSquare(next, squareAt(x, y));
            box = next;
        }
        EXPECT_EQ(tracked.tracker.crops.size(), 1u);
    }
}

TEST(CVxFaceTrackerTest, SquareAtTheFrameEdgeIsFollowedThroughTheZeroBorder)
{
    STracker tracked(writeSquareTrackerNet(trackerLayout(VxPixelFormatRGBA)), { 1, 2, 1 }, {}, 0, kTrackerEvenSettings);
    ASSERT_EQ(tracked.code, 0);
    SDetectionFrame image;
    fillDetectionFrame(&image, trackerScene(2, 60), VxPixelFormatRGBA);
    bool found = false;
    SVxcFaceBox next {};
    // The crop starts 4 pixels left of the frame: case 1, four zero columns.
    ASSERT_EQ(tracked.tracker.trackInFrame(
                  image.planes, image.width, image.height, 0, VxPixelFormatRGBA, 3, squareAt(2, 60), &found, &next),
        0);
    ASSERT_TRUE(found);
    expectOnTheSquare(next, squareAt(2, 60));
    EXPECT_LT(tracked.tracker.crops[3].left, 0.0f);
}

TEST(CVxFaceTrackerTest, LowScoresAndInvertedBoxesLoseTheFace)
{
    SFaceNetOutput inverted { "y_bbox_pred", { 0.6f, 0.1f, 0.4f, 0.9f } };
    SFaceNetOutput confident { "y_cls_prob", { 0.0f, 0.9f, 0.0f } };
    SFaceNetOutput doubtful { "y_cls_prob", { 0.0f, 0.3f, 0.3f } };
    SFaceNetOutput upright { "y_bbox_pred", { 0.1f, 0.1f, 0.9f, 0.9f } };
    SDetectionFrame image;
    fillDetectionFrame(&image, trackerScene(50, 50), VxPixelFormatRGBA);
    struct SCase {
        const char* what;
        std::vector<SFaceNetOutput> outputs;
        bool found;
    };
    const std::vector<SCase> cases = {
        { "accepted", { upright, confident }, true },
        { "inverted box", { inverted, confident }, false },
        // The frame step reads the second score alone.
        { "score at 0.3", { upright, doubtful }, false },
    };
    for (const SCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        STracker tracked(writeConstantFaceNet("input_data", 16, 16, 1, testCase.outputs));
        ASSERT_EQ(tracked.code, 0);
        bool found = !testCase.found;
        SVxcFaceBox next { -1, -1, -1, -1 };
        ASSERT_EQ(tracked.tracker.trackInFrame(image.planes, image.width, image.height, 0, VxPixelFormatRGBA, 1,
                      squareAt(50, 50), &found, &next),
            0);
        EXPECT_EQ(found, testCase.found);
        EXPECT_EQ(next.left == -1.0f, !testCase.found);
    }
    // The image step adds the third score for a luma network: 0.3 + 0.3 is above 0.4.
    STracker luma(writeConstantFaceNet("input_data", 16, 16, 1, { upright, doubtful }));
    bool found = false;
    SVxcFaceBox next {};
    ASSERT_EQ(luma.tracker.trackInImage(
                  image.planes, image.width, image.height, 1, squareAt(50, 50), &found, &next, VxPixelFormatRGBA),
        0);
    EXPECT_TRUE(found);
}

TEST(CVxFaceTrackerTest, ColourNetworksRefusePlanarPictures)
{
    STracker colour(writeConstantFaceNet("input_data", 16, 16, 3,
                        { { "y_bbox_pred", { 0.1f, 0.1f, 0.9f, 0.9f } }, { "y_cls_prob", { 0, 1, 0 } } }),
        { 1, 1, 1 });
    ASSERT_EQ(colour.code, 0);
    EXPECT_EQ(colour.tracker.prepareBuffers(kTrackerSceneWidth, kTrackerSceneHeight), 0);
    EXPECT_FALSE(colour.tracker.lumaInput());
    SDetectionFrame image;
    fillDetectionFrame(&image, trackerScene(50, 50), VxPixelFormatNV12);
    bool found = false;
    SVxcFaceBox next {};
    EXPECT_EQ(colour.tracker.trackInImage(
                  image.planes, image.width, image.height, 1, squareAt(50, 50), &found, &next, VxPixelFormatNV12),
        5);
    fillDetectionFrame(&image, trackerScene(50, 50), VxPixelFormatRGBA);
    EXPECT_EQ(colour.tracker.trackInImage(
                  image.planes, image.width, image.height, 1, squareAt(50, 50), &found, &next, VxPixelFormatRGBA),
        0);
    EXPECT_TRUE(found);
}

TEST(CVxFaceTrackerTest, ConstructionChecksNamesAndOutputSizes)
{
    const SFaceNetOutput box { "y_bbox_pred", { 0.1f, 0.1f, 0.9f, 0.9f } };
    const SFaceNetOutput score { "y_cls_prob", { 0, 1, 0 } };
    struct SCase {
        const char* what;
        std::vector<SFaceNetOutput> outputs;
        int code;
    };
    const std::vector<SCase> cases = {
        { "both outputs", { box, score }, 0 },
        { "box output short", { { "y_bbox_pred", { 0, 0, 1 } }, score }, 4 },
        { "score output short", { box, { "y_cls_prob", { 0, 1 } } }, 4 },
        { "score output missing", { box }, 3 },
    };
    for (const SCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        STracker tracked(writeConstantFaceNet("input_data", 16, 16, 1, testCase.outputs));
        EXPECT_EQ(tracked.code, testCase.code);
    }
    // A 240 model of a version without a row takes three names of the 1.0.3 row: no landmark output.
    STracker fallback(writeConstantFaceNet("input_data", 16, 16, 1, { box, score }), { 1, 1, 0 }, {}, 1);
    EXPECT_EQ(fallback.code, 0);
    EXPECT_TRUE(fallback.tracker.landmarkOutputName().empty());
    EXPECT_EQ(fallback.tracker.areaFactor(), 1.0f);
    STracker withLandmarks(writeConstantFaceNet("input_data", 16, 16, 1,
                               { box, score, { "y_landmark_pred", std::vector<float>(10, 0.0f) } }),
        { 1, 0, 3 }, {}, 1);
    EXPECT_EQ(withLandmarks.code, 0);
    EXPECT_EQ(withLandmarks.tracker.areaFactor(), 0.9f);
    STracker named(writeConstantFaceNet("picture", 16, 16, 1, { { "box", box.values }, { "score", score.values } }),
        { 1, 0, 3 }, { true, "picture", "box", "score" }, 1);
    EXPECT_EQ(named.code, 0);
    EXPECT_EQ(named.tracker.areaFactor(), 1.0f);
    int code = -1;
    CVxFaceTracker empty(nullptr, 0, &code, faceNetConfig(2), { 1, 2, 1 }, SVxcFaceTrackerSettings(), 0, {});
    EXPECT_EQ(code, 1);
}

TEST(CVxFaceTrackerTest, KeepIdsForgetsTheOthers)
{
    STracker tracked(writeConstantFaceNet(
        "input_data", 16, 16, 1, { { "y_bbox_pred", { 0.1f, 0.1f, 0.9f, 0.9f } }, { "y_cls_prob", { 0, 1, 0 } } }));
    SDetectionFrame image;
    fillDetectionFrame(&image, trackerScene(50, 50), VxPixelFormatRGBA);
    bool found = false;
    SVxcFaceBox next {};
    for (std::uint64_t id : { 1u, 2u, 3u })
        tracked.tracker.trackInFrame(
            image.planes, image.width, image.height, 0, VxPixelFormatRGBA, id, squareAt(50, 50), &found, &next);
    tracked.tracker.keepIds({ 2, 9 });
    ASSERT_EQ(tracked.tracker.crops.size(), 1u);
    EXPECT_EQ(tracked.tracker.crops.begin()->first, 2u);
    EXPECT_EQ(tracked.tracker.tracks.size(), 1u);
}

} // namespace
