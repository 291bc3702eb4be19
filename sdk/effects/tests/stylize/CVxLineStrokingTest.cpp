// "line stroking": the info parser's defaults and skipped lines, the meshes of straight, curved and
// turning strokes, and on llvmpipe the strokes over the background against a CPU model of the edge
// and its fringe, the line colour and width gain, the contexts' sharing of an info file and infos
// that fail.
#include "CVxJsonDocument.h"
#include "CVxLineStrokingInfo_p.h"
#include "CVxLineStrokingMeshSet_p.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int kStrokeWidth = 40;
constexpr int kStrokeHeight = 24;

std::unique_ptr<CVxLineStrokingInfo> Parse(const std::string& text)
{
    return ParseLineStrokingInfo(CVxJsonDocument::fromJson(CVxByteArray(text.c_str())));
}

std::string Point(float x, float y, float width)
{
    return "{\"position\": {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y)
        + "}, \"width\": " + std::to_string(width) + ", \"color\": {\"r\": 1, \"g\": 0.5, \"b\": 0, \"a\": 0.8}}";
}

std::string Info(const std::vector<std::string>& points)
{
    std::string text = "{\"sceneWidth\": " + std::to_string(kStrokeWidth) + ", \"sceneHeight\": "
        + std::to_string(kStrokeHeight) + ", \"lines\": [{\"id\": 1, \"points\": [";
    for (std::size_t i = 0; i < points.size(); ++i)
        text += (i ? ", " : "") + points[i];
    return text + "]}]}";
}

std::shared_ptr<const CVxLineStrokingMeshSet> MeshesOf(const std::string& text)
{
    const std::unique_ptr<CVxLineStrokingInfo> info = Parse(text);
    EXPECT_NE(info, nullptr);
    return info ? CVxLineStrokingMeshSet::Build(*info) : nullptr;
}

// Every index names a vertex and every triangle is whole.
::testing::AssertionResult WellFormed(const CVxLineStrokingMeshSet& set)
{
    if (set.indices().size() % 3 != 0)
        return ::testing::AssertionFailure() << set.indices().size() << " indices";
    for (const std::uint32_t index : set.indices()) {
        if (index >= set.vertices().size())
            return ::testing::AssertionFailure() << "index " << index << " of " << set.vertices().size();
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(CVxLineStrokingInfoTest, PointsStartFromTheirDefaultsAndBadIdsSkipTheirLines)
{
    const std::unique_ptr<CVxLineStrokingInfo> info = Parse(
        "{\"sceneWidth\": 100, \"sceneHeight\": 50, \"lines\": ["
        "{\"id\": 3.5, \"points\": [{}]}, {\"points\": [{}]}, {\"id\": -2},"
        "{\"id\": 7, \"points\": [{\"position\": {\"x\": 3, \"y\": 4}, \"width\": 2, \"color\": {\"r\": 1, \"a\": 0.5}},"
        "{\"position\": {\"x\": \"far\"}}]}, {\"id\": 0}]}");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->sceneWidth, 100);
    EXPECT_EQ(info->sceneHeight, 50);
    ASSERT_EQ(info->lines.size(), 2u);
    EXPECT_EQ(info->lines[0].id, 7);
    EXPECT_TRUE(info->lines[1].points.empty());
    const auto& points = info->lines[0].points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].x, 3);
    EXPECT_EQ(points[0].y, 4);
    EXPECT_EQ(points[0].width, 2);
    EXPECT_EQ(points[0].r, 1);
    EXPECT_EQ(points[0].a, 0.5f);
    // Nothing carries over from the point before; a mistyped value reads as 0.
    EXPECT_EQ(points[1].x, 0);
    EXPECT_EQ(points[1].width, 5);
    EXPECT_EQ(points[1].r, 0);
    EXPECT_EQ(points[1].a, 1);

    // Every position is divided by the scene's size.
    for (const char* text : { "{\"lines\": []}", "{\"sceneWidth\": 0, \"sceneHeight\": 10}",
             "{\"sceneWidth\": 10, \"sceneHeight\": -1}" })
        EXPECT_EQ(Parse(text), nullptr) << text;
    EXPECT_NE(Parse("{\"sceneWidth\": 10, \"sceneHeight\": 10}"), nullptr);
}

TEST(CVxLineStrokingMeshTest, AStraightStrokeIsARibbonBetweenTwoHalfDiscs)
{
    const auto set = MeshesOf(Info({ Point(10, 12, 4), Point(30, 12, 4) }));
    ASSERT_TRUE(WellFormed(*set));
    ASSERT_EQ(set->meshes().size(), 1u);
    // Two rings of five, four side-and-fringe pairs round each cap.
    EXPECT_EQ(set->vertices().size(), 5u + 10u + 5u + 10u);
    // Each cap: six triangles from the centre, twelve in its fringe; the segment eight.
    EXPECT_EQ(set->indices().size(), 3u * (18 + 8 + 18));
    const SVxLineStrokingVertex& centre = set->vertices()[0];
    EXPECT_FLOAT_EQ(centre.pos[0], 10.0f / kStrokeWidth * 2 - 1);
    EXPECT_FLOAT_EQ(centre.pos[1], (1 - 12.0f / kStrokeHeight) * 2 - 1);
    // The +side lies below the centre line (y downwards), the colour premultiplied.
    const SVxLineStrokingVertex& plusSide = set->vertices()[1];
    EXPECT_FLOAT_EQ(plusSide.pos[1], (1 - 16.0f / kStrokeHeight) * 2 - 1);
    EXPECT_FLOAT_EQ(plusSide.posNormal[1], -2.0f / kStrokeHeight);
    EXPECT_EQ(plusSide.posOffset[1], 0.0f);
    EXPECT_FLOAT_EQ(set->vertices()[3].posOffset[1], -2.0f / kStrokeHeight);
    EXPECT_FLOAT_EQ(plusSide.color[0], 0.8f);
    EXPECT_FLOAT_EQ(plusSide.color[1], 0.4f);
    EXPECT_FLOAT_EQ(plusSide.color[3], 0.8f);
}

TEST(CVxLineStrokingMeshTest, TurnsGetRoundJoinsOnTheirOuterSideOnly)
{
    const struct {
        const char* name;
        std::vector<std::string> points;
        std::size_t joinPairs;
    } cases[] = {
        // 0, 30, 60, then 90 degrees: three pairs after the first point.
        { "right angle", { Point(10, 6, 2), Point(20, 6, 2), Point(20, 16, 2) }, 3 },
        // From 350 to 10 degrees is taken as -340: a near-full disc in twelve pairs.
        { "across zero", { Point(10, 8, 2), Point(20, 6.2367f, 2), Point(30, 8.0f, 2) }, 12 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto set = MeshesOf(Info(c.points));
        ASSERT_TRUE(WellFormed(*set));
        // The straight stroke's, plus a ring of five and its segment, plus the join's two new side
        // vertices and its pairs with three triangles each.
        EXPECT_EQ(set->vertices().size(), 30u + 5u + 2u + 2 * c.joinPairs);
        EXPECT_EQ(set->indices().size(), 3u * (44 + 8 + 3 * c.joinPairs));
    }
}

TEST(CVxLineStrokingMeshTest, InnerSegmentsCurveAndShortOnesAddNoPoint)
{
    const std::vector<SVxLineStrokingPoint> four { { 0, 0, 1 }, { 10, 0, 1 }, { 20, 10, 1 }, { 30, 10, 1 } };
    const auto line = VxSmoothStroke(four, 1000);
    // The middle segment is 14.1 long: 28 + 1 samples from its start, then the last two points.
    ASSERT_EQ(line.size(), 1u + 29u + 2u);
    EXPECT_EQ(line[1].x, 10);
    EXPECT_EQ(line[1].y, 0);
    // Controls: the next point shifted by (0, -2.5), the previous one by (0, 2.5).
    const float t = 15.0f / 29;
    const float u = 1 - t;
    EXPECT_NEAR(line[16].x, 3 * u * u * t * 20 + 3 * u * t * t * 10 + t * t * t * 20 + u * u * u * 10, 1e-4f);
    EXPECT_NEAR(line[16].y, 3 * u * u * t * 7.5f + 3 * u * t * t * 2.5f + t * t * t * 10, 1e-4f);

    const std::vector<SVxLineStrokingPoint> close { { 0, 0, 1 }, { 10, 0, 1 }, { 10.3f, 0, 1 }, { 20, 0, 1 } };
    const auto dropped = VxSmoothStroke(close, 1000);
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_EQ(dropped[1].x, 10.3f);

    // However long the segment, it samples at most so many points.
    const std::vector<SVxLineStrokingPoint> huge { { 0, 0, 1 }, { 1, 0, 1 }, { 1e30f, 0, 1 }, { 2e30f, 0, 1 } };
    EXPECT_LE(VxSmoothStroke(huge, 1000000).size(), 1030u);
    EXPECT_LE(VxSmoothStroke(four, 10).size(), 12u);
}

namespace {

class CVxLineStrokingTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("line stroking");
        settings = CreateSettings(effect.get());
    }
    void TearDown() override
    {
        settings.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }
    CVxComPtr<IVxEffectContext> NewContext()
    {
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        return CVxComPtr<IVxEffectContext>(made);
    }
    SCpuImage Render(IVxEffectContext* state, VxResult expected = VxResultSuccess)
    {
        const CVxComPtr<IVxVideoFrame> input
            = FrameOf(SCpuImage(kStrokeWidth, kStrokeHeight, { 0.1f, 0.2f, 0.3f, 1.0f }));
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kStrokeWidth, kStrokeHeight, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), state, 0), expected);
        return Read(output.get());
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
};

const std::string kHorizontal = Info({ Point(6, 12.3f, 4), Point(34, 12.3f, 4) });

// Columns away from the caps of the horizontal stroke: its colour within the half width (plus the
// gain), fading over 0.75 pixels beyond, the background further out.
::testing::AssertionResult MatchesModel(const SCpuImage& picture, float halfWidth, RgbaF stroke, RgbaF background)
{
    for (int y = 0; y < kStrokeHeight; ++y) {
        const float beyond = std::fabs(float(y) + 0.5f - 12.3f) - halfWidth;
        const float coverage = std::clamp(1 - beyond / 0.75f, 0.0f, 1.0f);
        for (int x = 10; x < 30; ++x) {
            for (std::size_t c = 0; c < 4; ++c) {
                const float expected = stroke[c] * coverage + background[c] * (1 - stroke[3] * coverage);
                if (std::fabs(picture.at(x, y)[c] - expected) > 2.5f / 255)
                    return ::testing::AssertionFailure() << "at " << x << ", " << y << " channel " << c << ": "
                                                         << picture.at(x, y)[c] << " for " << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(CVxLineStrokingTest, StrokesCoverTheBackgroundWithAFringeOfThreeQuartersOfAPixel)
{
    const CVxComPtr<IVxEffectContext> state = NewContext();
    settings->SetStringParam(200, CVxString(kHorizontal.c_str()));
    const RgbaF own { 0.8f, 0.4f, 0.0f, 0.8f };
    EXPECT_TRUE(MatchesModel(Render(state.get()), 4, own, { 1, 1, 1, 1 }));

    // The gain moves the edges by 0.8 scene units (pixels here) per unit.
    settings->SetFloatParam(500, 1.0);
    EXPECT_TRUE(MatchesModel(Render(state.get()), 4.8f, own, { 1, 1, 1, 1 }));
    settings->SetFloatParam(500, -1.0);
    const float transparent[4] = { 0, 0, 0, 0 };
    settings->SetColorParam(400, transparent);
    const float red[4] = { 1, 0, 0, 0.5f };
    settings->SetColorParam(300, red);
    EXPECT_TRUE(MatchesModel(Render(state.get()), 3.2f, { 0.5f, 0, 0, 0.5f }, { 0, 0, 0, 0 }));
}

TEST_F(CVxLineStrokingTest, AnInfoWithoutLinesClearsToTheBackground)
{
    const CVxComPtr<IVxEffectContext> state = NewContext();
    settings->SetStringParam(200, CVxString("{\"sceneWidth\": 10, \"sceneHeight\": 10, \"lines\": []}"));
    const float green[4] = { 0, 1, 0, 0.5f };
    settings->SetColorParam(400, green);
    EXPECT_TRUE(ImagesNear(Render(state.get()), SCpuImage(kStrokeWidth, kStrokeHeight, { 0, 0.5f, 0, 0.5f }), 1.0f / 255));
}

TEST_F(CVxLineStrokingTest, AFailedInfoKeepsTheLastStrokesAndNoneShowsTheInput)
{
    const CVxComPtr<IVxEffectContext> state = NewContext();
    const std::string log = debugOutputOf([&] {
        settings->SetStringParam(200, CVxString("not json"));
        EXPECT_TRUE(ImagesNear(Render(state.get(), VxResultFailure),
            SCpuImage(kStrokeWidth, kStrokeHeight, { 0.1f, 0.2f, 0.3f, 1.0f }), 1.0f / 255));
    });
    EXPECT_NE(log.find("Line stroking info string: not json is invalid!"), std::string::npos) << log;

    settings->SetStringParam(200, CVxString(kHorizontal.c_str()));
    const SCpuImage drawn = Render(state.get());
    for (const char* text : { "not json", "{\"lines\": []}" }) {
        settings->SetStringParam(200, CVxString(text));
        const std::string again = debugOutputOf([&] { EXPECT_TRUE(ImagesNear(Render(state.get()), drawn, 0)); });
        EXPECT_NE(again.find("is invalid!"), std::string::npos) << again;
    }
}

TEST_F(CVxLineStrokingTest, ContextsShareAnInfoFileUntilTheLastHandsItBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("strokes.json"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kHorizontal.c_str());
    }
    const CVxString cvxPath(path.toUtf8().constData());
    settings->SetStringParam(100, cvxPath);
    // The file wins over the text.
    settings->SetStringParam(200, CVxString("not json"));
    const CVxComPtr<IVxEffectContext> first = NewContext();
    const CVxComPtr<IVxEffectContext> second = NewContext();
    const SCpuImage drawn = Render(first.get());
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(ImagesNear(Render(second.get()), drawn, 0));

    first->Cleanup(nullptr, nullptr, nullptr);
    second->Cleanup(nullptr, nullptr, nullptr);
    const CVxComPtr<IVxEffectContext> third = NewContext();
    const std::string log = debugOutputOf([&] { Render(third.get(), VxResultFailure); });
    EXPECT_NE(log.find("Failed to open line stroking info file " + path.toStdString()), std::string::npos) << log;
}

TEST_F(CVxLineStrokingTest, EachRenderDrawsTheInfoItNames)
{
    const CVxComPtr<IVxEffectContext> state = NewContext();
    const std::string other = Info({ Point(20, 2, 2), Point(20, 22, 2) });
    settings->SetStringParam(200, CVxString(kHorizontal.c_str()));
    const SCpuImage first = Render(state.get());
    settings->SetStringParam(200, CVxString(other.c_str()));
    const SCpuImage second = Render(state.get());
    EXPECT_FALSE(ImagesNear(first, second, 0.1f));
    settings->SetStringParam(200, CVxString(kHorizontal.c_str()));
    EXPECT_TRUE(ImagesNear(Render(state.get()), first, 0));
    settings->SetStringParam(200, CVxString(other.c_str()));
    EXPECT_TRUE(ImagesNear(Render(state.get()), second, 0));
}
