/*
 * Checks two stages of expression handling: a filter that turns raw per-face coefficients into
 * values from 0 to 1, and a fit that derives coefficients from mesh vertices. The filter tests
 * feed frames through one model, whose history per face id links them. The fit test shifts
 * vertices of a mean mesh by known amounts and expects matching coefficients back. Model files,
 * good and damaged, are generated into a temporary folder.
 */
#include "CVxExpressionModel.h"
#include "CTemporaryFolder.h"
#include "VxExpressionTesting.h"
#include "LoggerTest.h"

#include <gmock/gmock.h>

#include <cmath>

using ::testing::HasSubstr;

namespace {

// The values fill the front of the expression array; std::copy checks no bound, so the list must
// not be longer than that array.
SVxFaceDetection faceWithExpression(const std::vector<float>& values, float yaw = 0, int id = 3)
{
    SVxFaceDetection face;
    face.id = id;
    face.yaw = yaw;
    std::copy(values.begin(), values.end(), face.expression.begin());
    return face;
}

} // namespace

class CVxExpressionModelTest : public LoggerTest {
protected:
    CTemporaryFolder m_folder;

    // Filters one channel of one face through a sequence of frames; the last frame's result.
    static float filteredSequence(CVxExpressionModel& model, int channel, const std::vector<float>& values, float yaw)
    {
        float result = 0;
        for (float v : values) {
            // Each frame gets a fresh face with the same id 3, so whatever links one frame to the
            // next sits in the model.
            std::vector<SVxFaceDetection> faces(1, faceWithExpression({}, yaw));
            faces[0].expression[std::size_t(channel)] = v;
            model.filterCoefficients(faces);
            result = faces[0].expression[std::size_t(channel)];
        }
        return result;
    }
};

TEST_F(CVxExpressionModelTest, FilterClampsSmoothsBoostsAndAttenuates)
{
    // The natural logarithm of 1.6, not of 16. It divides the expected eye boosts: 0.2 gives
    // log(1.1) / log(1.6), about 0.203.
    const float ln16 = std::log(1.6f);
    struct Case {
        const char* name;
        bool video;
        int channel;
        std::vector<float> values;
        float yaw;
        float expected;
    };
    // The history rows turn on step size: a rise of 0.06 or a fall of 0.25 returns the new value
    // itself, while steps of 0.02 and less give the mean of three, here 0.51. In the far-eye row
    // the factor log10(5) matches the 5 degrees left before 30. At -29.5 that would be log10(0.5),
    // below zero, hence the expected 0.
    const Case cases[] = {
        { "negative is zero", true, 3, { -0.2f }, 0, 0.0f },
        { "above one is one", false, 3, { 1.7f }, 0, 1.0f },
        { "a quick rise resets the history", true, 3, { 0.3f, 0.36f }, 0, 0.36f },
        { "a large fall resets the history", true, 3, { 0.5f, 0.25f }, 0, 0.25f },
        { "small changes average the last three", true, 3, { 0.5f, 0.52f, 0.51f, 0.5f },
            0, (0.52f + 0.51f + 0.5f) / 3 },
        { "a smile is boosted", false, 25, { 0.6f }, 0, 1.0f },
        { "an eye is boosted", false, 7, { 0.2f }, 0, std::log(1.1f) / ln16 },
        { "a brow is boosted", false, 49, { 0.3f }, 0, std::log(1.3f) / std::log(1.7f) },
        { "a turned head fades the far eye", false, 0, { 0.5f }, -25, std::log(1.4f) / ln16 * std::log10(5.0f) },
        { "past 30 degrees the eye vanishes", false, 7, { 0.9f }, 35, 0.0f },
        { "at 30 degrees the eye vanishes", false, 50, { 0.9f }, 30, 0.0f },
        { "just inside 30 degrees nothing turns negative", false, 0, { 0.9f }, -29.5f, 0.0f },
        { "the near eye keeps its value", false, 0, { 0.9f }, 25, 1.0f },
        { "NaN is zero", false, 3, { std::nanf("") }, 0, 0.0f },
    };
    for (const Case& c : cases) {
        CVxExpressionModel model(c.video);
        EXPECT_NEAR(filteredSequence(model, c.channel, c.values, c.yaw), c.expected, 1e-5f) << c.name;
    }
}

TEST_F(CVxExpressionModelTest, HistoryIsKeptPerFaceAndClearedByAFrameWithoutFaces)
{
    CVxExpressionModel model(true);
    EXPECT_FLOAT_EQ(filteredSequence(model, 3, { 0.5f }, 0), 0.5f);
    // A zero leaves the history alone: the next value still averages with 0.5.
    EXPECT_FLOAT_EQ(filteredSequence(model, 3, { -0.2f, 0.52f }, 0), 0.51f);

    // Face 4 sends 0.52 on the same channel 3. Sharing the history of face 3 would give (0.5 +
    // 0.52 + 0.52) / 3, about 0.513.
    std::vector<SVxFaceDetection> other(1, faceWithExpression({ 0, 0, 0, 0.52f }, 0, 4));
    model.filterCoefficients(other);
    EXPECT_FLOAT_EQ(other[0].expression[3], 0.52f) << "another face has a history of its own";

    // Had the empty frame kept the history, 0.53 would come out as (0.5 + 0.52 + 0.53) / 3, about
    // 0.517.
    std::vector<SVxFaceDetection> none;
    model.filterCoefficients(none);
    EXPECT_FLOAT_EQ(filteredSequence(model, 3, { 0.53f }, 0), 0.53f);
}

TEST_F(CVxExpressionModelTest, FitRecoversTheExpressionModesOfAMesh)
{
    CVxExpressionModel model(false);
    ASSERT_TRUE(model.load(0, m_folder.makeFile("expression.model", expressionModelFile())));
    EXPECT_EQ(model.modelId(), 0);

    SVxFaceDetection face;
    face.meshVertices = meshOfMean();
    // Vertices are x, y, z triples, so 3 * 53 is the x of vertex 53. The factor 10 is the scale
    // later passed to fitAll: a shift of 4 comes back as 0.4, on channel 17.
    face.meshVertices[3 * 53] += 10 * 0.4f; // mode 0: jaw
    face.meshVertices[3 * 92] += 10 * 0.3f; // mode 4: right brow
    for (int j = 0; j < 30; ++j)
        face.meshVertices[std::size_t(3 * j + 2)] += 10 * 0.25f; // the shape modes
    CVxExpressionShapeModel shape;
    ASSERT_TRUE(shape.load(0, model.path()));
    std::vector<SVxFaceDetection> faces { face };
    shape.fitAll(faces, 10);
    EXPECT_NEAR(faces[0].expression[17], 0.4f, 1e-3f);
    EXPECT_NEAR(faces[0].expression[49], 0.3f, 1e-3f);
    EXPECT_NEAR(faces[0].expression[7], 0.0f, 1e-3f);

    // With the 240-point vertices, mesh point 54 takes x and y of extra point 19.
    face = SVxFaceDetection();
    face.meshVertices = meshOfMean();
    face.extraVertices.assign(402, 0.0f);
    // x becomes 60, which is 6 above 54, and the scale of 10 turns that into 0.6 on channel 7.
    face.extraVertices[3 * 19] = 54 + 10 * 0.6f;
    face.extraVertices[3 * 19 + 1] = 108;
    faces = { face };
    shape.fitAll(faces, 10);
    EXPECT_NEAR(faces[0].expression[7], 0.6f, 1e-3f);

    faces[0].extraVertices.resize(400);
    shape.fitAll(faces, 10);
    EXPECT_NEAR(faces[0].expression[7], 0.0f, 1e-3f) << "without 402 extra values only the mesh counts";
}

TEST_F(CVxExpressionModelTest, LoadRefusesOtherIdsBadFilesAndOtherSizes)
{
    const CVxString good = m_folder.makeFile("good.model", expressionModelFile());
    CVxExpressionModel model(true);
    const std::string log = debugOutputOf([&] { EXPECT_FALSE(model.load(1, good)); });
    EXPECT_EQ(log, "") << "id 1 reads nothing";

    const std::string full = expressionModelFile();
    // The first row loses 4 bytes, the second a block of 12 bytes plus 4 per test mode, and the
    // third has three basis rows fewer, one point's worth.
    const std::pair<const char*, std::string> bad[] = {
        { "truncated", full.substr(0, full.size() - 4) },
        { "two records", full.substr(0, full.size() - (12 + 4 * kExpressionTestModes)) },
        { "other basis rows", expressionModelFile(3 * kExpressionTestPoints - 3) },
        { "empty", "" },
    };
    for (const auto& file : bad) {
        const CVxString path = m_folder.makeFile(file.first, file.second);
        const std::string output = debugOutputOf([&] { EXPECT_FALSE(model.load(0, path)) << file.first; });
        EXPECT_THAT(output, HasSubstr("Malformed expression model")) << file.first;
    }
    const std::string folder
        = debugOutputOf([&] { EXPECT_FALSE(model.load(0, m_folder.makeFolder("folder.model"))); });
    EXPECT_THAT(folder, HasSubstr("Failed to open file: "));
    EXPECT_THAT(folder, HasSubstr("not a regular file"));

    // A failed load leaves no model: the filter still runs, the fit writes nothing.
    std::vector<SVxFaceDetection> faces(1);
    faces[0].meshVertices = meshOfMean();
    // The same coordinate drives channel 17 in the fit test above, so a leftover model would show
    // up as a non-zero value there.
    faces[0].meshVertices[3 * 53] += 5;
    EXPECT_TRUE(model.run(faces));
    EXPECT_EQ(faces[0].expression[17], 0.0f);
}
