/*
 * Checks the face landmark detector on networks that return constant points, angles, scores and
 * visibility. SLandmarks writes the network and builds the detector on it; landmarkValuesOf()
 * supplies points whose decoded positions can be computed by hand. The run methods share their
 * input checks but decode differently: some map [-1, 1] onto the input side, others multiply the
 * raw value by it. The other tests cover the choice of output names by version, type and outputs,
 * the angle units, and the codes for outputs that are too small.
 */
#include "CVxFaceLandmarkNet.h"

#include "FaceNetTestSupport.h"
#include "FaceNetworkWriter.h"
#include "VxPixelFormat.h"
#include "VxcLandmarkMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Small enough that scaling by 31 and by 32 gives clearly different results, which tells the run
// methods' decodings apart.
constexpr int kLandmarkSide = 32;

// Network point p at (p / 106 - 0.5, 0.25) in [-1, 1]; count values.
std::vector<float> landmarkValuesOf(int count)
{
    // Each point has its own x, so a point that lands in the wrong place shows up; y is the same
    // throughout. With 268 values the last x is 133 / 106 - 0.5, about 0.755, still inside the
    // range.
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int point = 0; point < count / 2; ++point) {
        values[2 * static_cast<std::size_t>(point)] = point / 106.0f - 0.5f;
        values[2 * static_cast<std::size_t>(point) + 1] = 0.25f;
    }
    return values;
}

// Member order matters here: the bytes are written before net reads them, and code gets its -1
// before net's constructor stores the result. The bytes live as long as the detector.
struct SLandmarks {
    SLandmarks(const std::vector<SFaceNetOutput>& outputs, SVxcModelVersion version, int type,
        const SVxcFaceLandmarkNames& names = {})
        : bytes(writeConstantFaceNet("input_image", kLandmarkSide, kLandmarkSide, 3, outputs))
        , net(bytes.data(), bytes.size(), &code, faceNetConfig(1), version, type, names)
    {
    }
    std::vector<std::uint8_t> bytes;
    int code = -1;
    CVxFaceLandmarkNet net;
};

TEST(CVxFaceLandmarkNetTest, RunsShareThePreparationAndDecodeTheirOutputs)
{
    SLandmarks landmarks(
        { { "landmarks", landmarkValuesOf(212) }, { "angles", { 0.1f, 0.2f, 0.3f } }, { "scores", { 0.0f, 0.0f } } },
        { 1, 2, 2 }, 0);
    ASSERT_EQ(landmarks.code, 0);
    SFaceNetPicture picture(kLandmarkSide, kLandmarkSide);
    std::vector<SVxcPoint2f> points(106);
    float score = -1.0f;
    ASSERT_EQ(
        landmarks.net.runWithScore(picture.planes, VxPixelFormatRGBA, 10.0f, 20.0f, 2.0f, points.data(), &score, false),
        0);
    // Equal logits share the probability evenly, which also shows that the -1 was overwritten.
    EXPECT_EQ(score, 0.5f);
    // Output point 38 is network point 42: ((42 / 106 - 0.5 + 1) / 2 x 31) x 2 + 10.
    EXPECT_FLOAT_EQ(points[38].x, (42 / 106.0f + 0.5f) * 0.5f * 31 * 2 + 10);
    EXPECT_FLOAT_EQ(points[38].y, 1.25f * 0.5f * 31 * 2 + 20);
    // 1.2.2 reports its angles as they come, out2 first.
    const std::array<float, 3> angles = landmarks.net.poseAngles();
    EXPECT_FLOAT_EQ(angles[0], 0.3f);
    EXPECT_FLOAT_EQ(angles[2], 0.1f);

    // This run multiplies the raw value by the side without moving it to [0, 1] first. Point 38 is
    // 32 x -0.104 x 0.5 + 1, about -0.66, so coordinates left of the origin are normal here.
    ASSERT_EQ(landmarks.net.runSingleOutput(picture.planes, VxPixelFormatNV12, 1.0f, 2.0f, 0.5f, points.data()), 0);
    EXPECT_FLOAT_EQ(points[38].x, 32 * (42 / 106.0f - 0.5f) * 0.5f + 1);
    // Filled beforehand to show that a network without a visibility output empties the vector
    // rather than leaving old values in it.
    std::vector<float> visibility = { 1.0f };
    ASSERT_EQ(landmarks.net.runWithVisibility(
                  picture.planes, VxPixelFormatBGRA, 0.0f, 0.0f, 1.0f, 2.0f, points.data(), &score, &visibility),
        0);
    // The full side of 32 is used here, not 31, and y takes the second of the two scales: 1.25 x
    // 0.5 x 32 x 2 = 40.
    EXPECT_FLOAT_EQ(points[0].y, 1.25f * 0.5f * 32 * 2);
    EXPECT_TRUE(visibility.empty());

    EXPECT_EQ(
        landmarks.net.runWithScore(SVxImagePlanes(), VxPixelFormatRGBA, 0, 0, 1, points.data(), &score, false), 1);
    // A missing point buffer gets the same code as a missing picture; an unsupported format,
    // below, gets 5.
    EXPECT_EQ(landmarks.net.runWithScore(picture.planes, VxPixelFormatRGBA, 0, 0, 1, nullptr, &score, false), 1);
    EXPECT_EQ(
        landmarks.net.runWithScore(picture.planes, VxPixelFormatUYVY422, 0, 0, 1, points.data(), &score, false), 5);
}

TEST(CVxFaceLandmarkNetTest, ScoreStaysFiniteForLargeLogits)
{
    // The score is the second logit's share of the two exponentials. The exponential of 100
    // already overflows a float, so dividing them directly would give NaN. Working from the
    // difference does not: log 3 against 0 gives 3 / (1 + 3) = 0.75.
    struct SCase {
        float s0;
        float s1;
        float score;
    };
    for (const SCase& testCase :
        { SCase { 100.0f, 200.0f, 1.0f }, SCase { 200.0f, 100.0f, 0.0f }, SCase { 0.0f, std::log(3.0f), 0.75f } }) {
        SLandmarks landmarks({ { "landmarks", landmarkValuesOf(212) }, { "angles", { 0, 0, 0 } },
                                 { "scores", { testCase.s0, testCase.s1 } } },
            { 1, 2, 2 }, 0);
        ASSERT_EQ(landmarks.code, 0);
        SFaceNetPicture picture(kLandmarkSide, kLandmarkSide);
        std::vector<SVxcPoint2f> points(106);
        float score = -1.0f;
        ASSERT_EQ(
            landmarks.net.runWithScore(picture.planes, VxPixelFormatRGBA, 0, 0, 1, points.data(), &score, false), 0);
        EXPECT_NEAR(score, testCase.score, 1e-6f) << testCase.s0 << " " << testCase.s1;
    }
}

TEST(CVxFaceLandmarkNetTest, OlderModelsReportDegreesAndNoAnglesGiveZeros)
{
    // No score output here, yet construction succeeds: this version does not ask for one.
    SLandmarks radians({ { "landmarks", landmarkValuesOf(212) }, { "angles", { 0.1f, 0.2f, 0.3f } } }, { 1, 2, 1 }, 0);
    ASSERT_EQ(radians.code, 0);
    EXPECT_EQ(radians.net.normalisation().scale[0], 0.0039215689f);
    SFaceNetPicture picture(kLandmarkSide, kLandmarkSide);
    std::vector<SVxcPoint2f> points(106);
    ASSERT_EQ(radians.net.runSingleOutput(picture.planes, VxPixelFormatRGBA, 0, 0, 1, points.data()), 0);
    // Last output first, as in 1.2.2, but converted from radians: 0.3 becomes about 17.19 degrees.
    EXPECT_FLOAT_EQ(radians.net.poseAngles()[0], 0.3f * 57.29578f);
    EXPECT_FLOAT_EQ(radians.net.poseAngles()[1], 0.2f * 57.29578f);

    SLandmarks plain({ { "landmark_1/output", landmarkValuesOf(212) } }, { 1, 1, 3 }, 0);
    ASSERT_EQ(plain.code, 0);
    EXPECT_FALSE(plain.net.hasAngles());
    EXPECT_EQ(plain.net.normalisation().mean[0], 127.5f);
    EXPECT_EQ(plain.net.normalisation().scale[0], 0.0078125f);
    ASSERT_EQ(plain.net.runSingleOutput(picture.planes, VxPixelFormatRGBA, 0, 0, 1, points.data()), 0);
    // Asked after a successful run, so the zeros are the answer for a network without angles and
    // not just the state before the first run.
    EXPECT_EQ(plain.net.poseAngles(), (std::array<float, 3> { 0, 0, 0 }));
}

TEST(CVxFaceLandmarkNetTest, Type240NetworksFindTheirTablesByOutputCount)
{
    // 268 values are 134 points, the extra part of the 240. As the only output it is taken as the
    // second point set, and the main one stays unnamed.
    SLandmarks extra({ { "extra_landmarks", landmarkValuesOf(268) } }, { 1, 0, 3 }, 1);
    ASSERT_EQ(extra.code, 0);
    EXPECT_EQ(extra.net.secondPointsName(), "extra_landmarks");
    EXPECT_TRUE(extra.net.pointsName().empty());
    EXPECT_EQ(extra.net.normalisation().greyScale, 0.0078431377f);
    SFaceNetPicture picture(kLandmarkSide, kLandmarkSide);
    std::vector<SVxcPoint2f> points(134);
    float score = -1.0f;
    ASSERT_EQ(extra.net.runWithScore(picture.planes, VxPixelFormatRGBA, 0, 0, 1, points.data(), &score, false), 0);
    // The extra points keep the network's order and fill the buffer from its start.
    EXPECT_FLOAT_EQ(points[100].x, (100 / 106.0f + 0.5f) * 0.5f * 31);
    // Without a score output the run writes 0 over the caller's -1 instead of leaving it.
    EXPECT_EQ(score, 0.0f);

    // The same version and type as above; only the outputs differ, and they alone lead to the
    // other set of names.
    SLandmarks main(
        { { "landmarks", landmarkValuesOf(212) }, { "scores", { 0, 0 } }, { "angles", { 0, 0, 0 } } }, { 1, 0, 3 }, 1);
    ASSERT_EQ(main.code, 0);
    EXPECT_EQ(main.net.scoreName(), "scores");
    EXPECT_EQ(main.net.anglesName(), "angles");
    EXPECT_EQ(main.net.normalisation().mean[2], 127.5f);

    SLandmarks firstTable(
        { { "landmarks", landmarkValuesOf(212) }, { "extra_landmarks", landmarkValuesOf(268) } }, { 1, 0, 0 }, 1);
    ASSERT_EQ(firstTable.code, 0);
    // Room for 106 main points followed by 134 extra ones. The run with visibility writes both
    // sets here, while runTwoOutputs() puts the extra ones into a buffer of their own.
    std::vector<SVxcPoint2f> all(240);
    std::vector<SVxcPoint2f> second(134);
    ASSERT_EQ(firstTable.net.runTwoOutputs(picture.planes, VxPixelFormatRGBA, 0, 0, 1, all.data(), second.data()), 0);
    EXPECT_FLOAT_EQ(second[133].x, 32 * (133 / 106.0f - 0.5f));
    std::vector<float> visibility;
    ASSERT_EQ(firstTable.net.runWithVisibility(
                  picture.planes, VxPixelFormatRGBA, 0, 0, 1, 1, all.data(), &score, &visibility),
        0);
    // Index 239 is the last of the buffer: extra point 133 after the 106 main points.
    EXPECT_FLOAT_EQ(all[106 + 133].x, (133 / 106.0f + 0.5f) * 0.5f * 32);

    // A version no table holds has no input name to find.
    SLandmarks unknown({ { "extra_landmarks", landmarkValuesOf(268) } }, { 1, 1, 0 }, 1);
    EXPECT_EQ(unknown.code, 2);
}

TEST(CVxFaceLandmarkNetTest, OutputsSmallerThanTheRunsReadAreRefused)
{
    // Naming a visibility output makes it required: the network without it fails with 3 below,
    // although 1.2.2 does without when no names are given.
    const SVxcFaceLandmarkNames names { true, "input_image", "landmarks", "angles", "scores", "visibility" };
    const std::vector<float> full = landmarkValuesOf(212);
    // 211 values, one less than 106 points need, used for the points and for the visibility.
    const std::vector<float> oneShort(full.begin(), full.end() - 1);
    struct SCase {
        const char* what;
        std::vector<SFaceNetOutput> outputs;
        int code;
    };
    const std::vector<SCase> cases = {
        { "all there",
            { { "landmarks", full }, { "angles", { 0, 0, 0 } }, { "scores", { 0, 0 } }, { "visibility", full } }, 0 },
        { "points short",
            { { "landmarks", oneShort }, { "angles", { 0, 0, 0 } }, { "scores", { 0, 0 } }, { "visibility", full } },
            4 },
        { "angles short",
            { { "landmarks", full }, { "angles", { 0, 0 } }, { "scores", { 0, 0 } }, { "visibility", full } }, 4 },
        { "score short",
            { { "landmarks", full }, { "angles", { 0, 0, 0 } }, { "scores", { 0 } }, { "visibility", full } }, 4 },
        { "visibility short",
            { { "landmarks", full }, { "angles", { 0, 0, 0 } }, { "scores", { 0, 0 } }, { "visibility", oneShort } },
            4 },
        { "visibility missing", { { "landmarks", full }, { "angles", { 0, 0, 0 } }, { "scores", { 0, 0 } } }, 3 },
    };
    for (const SCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        SLandmarks landmarks(testCase.outputs, { 1, 2, 2 }, 0, names);
        EXPECT_EQ(landmarks.code, testCase.code);
    }
    SLandmarks visible({ { "landmarks", full }, { "angles", { 0, 0, 0 } }, { "scores", { 0, 0 } },
                           { "visibility", std::vector<float>(212, 0.9f) } },
        { 1, 2, 2 }, 0, names);
    SFaceNetPicture picture(kLandmarkSide, kLandmarkSide);
    std::vector<SVxcPoint2f> points(106);
    std::vector<float> visibility;
    float score = 0.0f;
    ASSERT_EQ(visible.net.runWithVisibility(
                  picture.planes, VxPixelFormatRGBA, 0, 0, 1, 1, points.data(), &score, &visibility),
        0);
    // 212 raw values give one entry per point, and the 0.9 comes back as exactly 1, so the values
    // are decoded and not passed through.
    EXPECT_EQ(visibility, std::vector<float>(106, 1.0f));

    int code = -1;
    // Built directly, because SLandmarks always passes a network it has written itself.
    CVxFaceLandmarkNet none(nullptr, 0, &code, faceNetConfig(1), { 1, 2, 2 }, 0, names);
    EXPECT_EQ(code, 1);
    const std::vector<std::uint8_t> garbage(64, 3);
    CVxFaceLandmarkNet broken(garbage.data(), garbage.size(), &code, faceNetConfig(1), { 1, 2, 2 }, 0, names);
    // Unreadable bytes are told apart from missing ones, which gave 1 above.
    EXPECT_EQ(code, 9);
}

} // namespace
