#include "CVxAvatarContextImpl.h"
#include "DetectionFrames.h"
#include "HandModelWriter.h"
#include "SegmentModelWriter.h"
#include "VxPixelFormat.h"
#include "VxcAvatarFaceSquare.h"
#include "VxcAvatarFacade.h"
#include "VxcAvatarPayload.h"
#include "VxcAvatarSmoothing.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

float avatarSigmoid(float x)
{
    return 1.0f / (1.0f + std::exp(-x));
}

TEST(AvatarContextTest, FaceRectanglesBecomeAlignedSquaresInsideTheFrame)
{
    struct SCase {
        std::int32_t rect[4];
        int width;
        std::vector<int> square;
    };
    const SCase cases[] = {
        { { 300, 100, 400, 180 }, 1280, { 300, 90, 399, 189 } },
        { { 600, 50, 700, 150 }, 640, { 538, 50, 639, 149 } },
        // Taller than wide, reaching past the top-left corner.
        { { -21, -30, 19, 50 }, 640, { 0, 0, 79, 79 } },
    };
    for (const SCase& c : cases) {
        const SVxcRect square = VxcSquareAvatarFace(c.rect, c.width, 720);
        EXPECT_EQ((std::vector<int> { square.left, square.top, square.right, square.bottom }), c.square) << c.rect[0];
    }
}

TEST(AvatarContextTest, SmoothingAveragesTheLastFourFramesFromTheFourthOn)
{
    VxcAvatarSmoother smoother;
    const float fed[] = { 0.2f, 0.4f, 0.6f, 0.8f };
    std::vector<float> out;
    for (float value : fed) {
        std::vector<float> c(kVxcAvatarCoefficients, value);
        // Coefficient 17 moves slowly enough to count as continuous.
        c[17] = 0.5f + value / 10.0f;
        smoother.smooth(3, c.data());
        out.push_back(c[0]);
        out.push_back(c[5]);
    }
    // The first three pass unchanged.
    EXPECT_FLOAT_EQ(out[4], 0.6f);
    EXPECT_FLOAT_EQ(out[5], 0.6f);
    EXPECT_NEAR(out[6], 0.2f * 0.11161949f + 0.4f * 0.19540918f + 0.6f * 0.29151624f + 0.8f * 0.40145510f, 1e-6f);
    EXPECT_NEAR(out[7], 0.2f * 0.15521349f + 0.4f * 0.23155132f + 0.6f * 0.29435942f + 0.8f * 0.31887576f, 1e-6f);
}

TEST(AvatarContextTest, JawJumpsRestartItsHistoryAndCoefficient51MovesAtMostPointTwo)
{
    VxcAvatarSmoother smoother;
    const float jaw[] = { 0.3f, 0.3f, 0.3f, 0.3f, 0.8f };
    const float limited[] = { 0.1f, 0.9f, 0.95f, 0.2f, 0.25f };
    float lastLimited = -1.0f;
    for (int frame = 0; frame < 5; ++frame) {
        std::vector<float> c(kVxcAvatarCoefficients, 0.5f);
        c[17] = jaw[frame];
        c[51] = limited[frame];
        smoother.smooth(1, c.data());
        if (frame == 4)
            EXPECT_FLOAT_EQ(c[17], 0.8f);
        if (lastLimited >= 0.0f)
            EXPECT_LE(std::fabs(c[51] - lastLimited), 0.2f + 1e-6f) << frame;
        lastLimited = c[51];
    }
}

TEST(AvatarContextTest, PostRulesCoupleCoefficientsAndMirrorSwapsSides)
{
    std::vector<float> c(kVxcAvatarCoefficients, 0.1f);
    c[0] = 0.6f;
    c[1] = 0.2f;
    c[2] = 0.7f;
    c[17] = 0.3f;
    c[18] = 0.4f;
    c[51] = 0.5f;
    c[27] = 0.3f;
    c[28] = 0.7f;
    c[10] = 0.9f;
    VxcApplyAvatarPostRules(&c, true);
    // |c0 - c1| > 0.3: limit 0.3, so c0 = 1 and c2 is held at 0.5; then mirrored.
    EXPECT_FLOAT_EQ(c[1], 1.0f);
    EXPECT_FLOAT_EQ(c[3], 0.5f);
    EXPECT_FLOAT_EQ(c[0], 0.2f);
    EXPECT_FLOAT_EQ(c[18], 0.3f);
    EXPECT_FLOAT_EQ(c[51], 0.5f);
    EXPECT_FLOAT_EQ(c[28], 0.6f);
    EXPECT_FLOAT_EQ(c[27], 1.0f);
    EXPECT_FLOAT_EQ(c[13], 0.9f);
    std::vector<float> low(kVxcAvatarCoefficients, 0.1f);
    low[51] = 0.9f;
    VxcApplyAvatarPostRules(&low, false);
    EXPECT_FLOAT_EQ(low[51], 0.0f);
}

TEST(AvatarContextTest, PayloadScramblingRoundTripsAndDiffersFromTheNetworkScheme)
{
    std::vector<std::uint8_t> plain;
    for (int index = 0; index < 1000; ++index)
        plain.push_back(static_cast<std::uint8_t>(index * 7));
    std::vector<std::uint8_t> bytes = plain;
    scrambleAvatarPayload(&bytes);
    EXPECT_NE(bytes, plain);
    descrambleAvatarPayload(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, plain);
    std::vector<std::uint8_t> other = plain;
    scrambleNetworkPayload(&other);
    descrambleAvatarPayload(other.data(), other.size());
    EXPECT_NE(other, plain);
}

// 52 coefficients and two further values; coefficient i's raw value is 0.05 i - 1.3.
std::vector<float> avatarTestBias(int count)
{
    std::vector<float> bias;
    for (int index = 0; index < count; ++index)
        bias.push_back(0.05f * static_cast<float>(index) - 1.3f);
    return bias;
}

struct SAvatarModelPath {
    explicit SAvatarModelPath(const SAvatarModelFile& file)
        : path(writeTemporaryModel(writeAvatarModel(file), "avatar"))
    {
    }
    ~SAvatarModelPath() { std::remove(path.c_str()); }

    std::string path;
};

SAvatarModelFile avatarTestModel(int outputs)
{
    SAvatarModelFile file;
    file.net = writeConstantGridNet(64, 64, avatarTestBias(outputs));
    return file;
}

TEST(AvatarContextTest, ARunOnADrawnFaceGivesTheNetworksCoefficientsAfterThePostRules)
{
    const SAvatarModelPath model(avatarTestModel(54));
    CVxAvatarContextImpl* slot = nullptr;
    ASSERT_EQ(VxcAvatarCreate(&slot, model.path.c_str(), 2), 0);
    QImage picture = drawDetectionPicture(1280, 720);
    QPainter painter(&picture);
    painter.setBrush(QColor(230, 190, 160));
    painter.drawEllipse(QRect(300, 100, 100, 80));
    painter.end();
    SDetectionFrame frame;
    fillDetectionFrame(&frame, picture, VxPixelFormatNV12);
    const std::int32_t face[4] = { 300, 100, 400, 180 };
    std::vector<float> expected;
    for (int index = 0; index < kVxcAvatarCoefficients; ++index)
        expected.push_back(VxcAvatarCoefficient(index, avatarTestBias(54)[static_cast<std::size_t>(index)]));
    VxcApplyAvatarPostRules(&expected, false);
    for (int run = 0; run < 5; ++run) {
        std::vector<float> outputs[2];
        ASSERT_EQ(VxcAvatarRun(&slot, &frame.planes, 1280, 720, VxPixelFormatNV12, 0, face, outputs, 4, false), 0);
        ASSERT_EQ(outputs[0].size(), 52u);
        // Constant inputs smooth to themselves.
        for (int index = 0; index < kVxcAvatarCoefficients; ++index)
            EXPECT_NEAR(outputs[0][static_cast<std::size_t>(index)], expected[static_cast<std::size_t>(index)], 1e-5f)
                << index;
        ASSERT_EQ(outputs[1].size(), 2u);
        EXPECT_NEAR(outputs[1][0], 0.05f * 52 - 1.3f, 1e-5f);
    }
    EXPECT_NEAR(expected[5], avatarSigmoid(0.25f - 1.3f), 1e-6f);
    VxcAvatarDestroy(&slot);
}

TEST(AvatarContextTest, ModelsThatAreNotAvatarModelsAreRefused)
{
    SAvatarModelFile blank = avatarTestModel(54);
    blank.type = "zv-face-avatar ";
    SAvatarModelFile networkScrambled = avatarTestModel(54);
    networkScrambled.avatarScrambling = false;
    SAvatarModelFile shortMean = avatarTestModel(54);
    shortMean.mean = { 0.0f, 0.0f };
    struct SCase {
        const char* what;
        SAvatarModelFile file;
        bool logged;
    };
    const SCase cases[] = {
        { "type with a trailing blank", blank, true },
        { "scrambled as a network payload", networkScrambled, true },
        { "two means", shortMean, true },
        // One coefficient short: refused at load rather than read past at run.
        { "51 outputs", avatarTestModel(51), false },
    };
    for (const SCase& c : cases) {
        const SAvatarModelPath model(c.file);
        CVxAvatarContextImpl* slot = nullptr;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(VxcAvatarCreate(&slot, model.path.c_str(), 1), -1) << c.what;
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("read model failed, path: " + model.path) != std::string::npos, c.logged) << c.what;
        EXPECT_EQ(slot, nullptr);
    }
}

} // namespace
