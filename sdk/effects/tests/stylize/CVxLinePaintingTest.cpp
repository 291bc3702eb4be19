// "line painting" on llvmpipe: strokes over the input against a CPU model of the soft edge, dashes
// and arrow heads where they show, the contexts' sharing of a description file, and descriptions
// that fail.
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

constexpr int kPaintWidth = 40;
constexpr int kPaintHeight = 24;
const RgbaF kPaintBackground { 0.2f, 0.4f, 0.6f, 1.0f };

class CVxLinePaintingTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("line painting");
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
    SCpuImage Render(IVxEffectContext* state, VxResult expected = VxResultSuccess, ETestRows rows = ETestRows::Uploaded)
    {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage(kPaintWidth, kPaintHeight, kPaintBackground), rows);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kPaintWidth, kPaintHeight, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), state, 0), expected);
        return Read(output.get());
    }
    std::string WriteFile(const char* name, const std::string& text)
    {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        return path.toStdString();
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    QTemporaryDir folder;
};

// The pixel's centre in the description's pixels, as the vertex stage maps them onto the frame.
std::array<float, 2> DescriptionPoint(int x, int y)
{
    return { (float(x) + 0.5f) * float(kPaintWidth - 1) / kPaintWidth, (float(y) + 0.5f) * float(kPaintHeight - 1) / kPaintHeight };
}

// A straight horizontal stroke from x0 to x1 at height y over the background: solid inside half the
// thickness less the antialias, a Gaussian fall-off beyond, nothing past the quad's edge.
SCpuImage HorizontalStroke(float x0, float x1, float y, float thickness, float antialias, RgbaF color)
{
    return SCpuImage::Generate(kPaintWidth, kPaintHeight, [&](int px, int py) {
        const std::array<float, 2> p = DescriptionPoint(px, py);
        const float across = std::fabs(p[1] - y);
        if (p[0] < x0 || p[0] > x1 || across > thickness / 2 + antialias)
            return kPaintBackground;
        const float d = across - (thickness / 2 - antialias);
        const float f = d < 0 ? 1.0f : std::exp(-(d / antialias) * (d / antialias));
        const float a = color[3] * f;
        RgbaF out;
        for (std::size_t c = 0; c < 3; ++c)
            out[c] = color[c] * a + kPaintBackground[c] * (1 - a);
        out[3] = 1;
        return out;
    });
}

std::string HorizontalLine(float x0, float x1, float y, const char* extra)
{
    return "{\"lines\": [{\"color\": \"#FF8000C0\", \"thickness\": 6, \"antialias\": 1.5" + std::string(extra)
        + ", \"points\": [{\"pos\": [" + std::to_string(x0) + ", " + std::to_string(y) + "]}, {\"pos\": ["
        + std::to_string(x1) + ", " + std::to_string(y) + "]}]}]}";
}

CVxString PaintText(const std::string& text)
{
    return CVxString(text.c_str());
}

} // namespace

TEST_F(CVxLinePaintingTest, AStrokeBlendsItsSoftEdgeOverTheInputWhereverItStarts)
{
    const RgbaF orange { 1.0f, 128.0f / 255, 0.0f, 192.0f / 255 };
    const CVxComPtr<IVxEffectContext> state = NewContext();
    // The second starts outside the frame: a negative point is an ordinary point.
    for (const float x0 : { 4.0f, -7.0f }) {
        SCOPED_TRACE(x0);
        settings->SetStringParam(400, PaintText(HorizontalLine(x0, 33.0f, 11.3f, "")));
        const SCpuImage expected = HorizontalStroke(x0, 33.0f, 11.3f, 6.0f, 1.5f, orange);
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered })
            EXPECT_TRUE(ImagesNear(Render(state.get(), VxResultSuccess, rows), expected, 2.5f / 255));
    }
}

TEST_F(CVxLinePaintingTest, DashesLeaveGapsAndArrowHeadsReachBeyondTheStroke)
{
    const CVxComPtr<IVxEffectContext> state = NewContext();
    const auto shows = [](const SCpuImage& picture, float x, float y) {
        const RgbaF pixel = picture.at(int(x), int(y));
        return std::fabs(pixel[0] - kPaintBackground[0]) > 0.1f;
    };
    settings->SetStringParam(400, PaintText(HorizontalLine(2.0f, 38.0f, 12.0f, ", \"lineType\": \"dash\"")));
    const SCpuImage dashed = Render(state.get());
    // Squares of the thickness (6) centred at 1.5, 3.5 ... thicknesses along the line, nothing between.
    EXPECT_TRUE(shows(dashed, 2 + 9, 12));
    EXPECT_FALSE(shows(dashed, 2 + 15, 12));
    EXPECT_TRUE(shows(dashed, 2 + 21, 12));

    settings->SetStringParam(400, PaintText(HorizontalLine(2.0f, 38.0f, 12.0f, "")));
    const SCpuImage plain = Render(state.get());
    settings->SetStringParam(400, PaintText(HorizontalLine(2.0f, 38.0f, 12.0f, ", \"markerType\": \"arrow\"")));
    const SCpuImage arrows = Render(state.get());
    // A head is three thicknesses wide, 3.5 long, its tip at the path's end.
    EXPECT_FALSE(shows(plain, 8, 12 + 6));
    EXPECT_TRUE(shows(arrows, 8, 12 + 6));
    EXPECT_TRUE(shows(arrows, 32, 12 - 6));
    EXPECT_TRUE(shows(arrows, 20, 12));
}

TEST_F(CVxLinePaintingTest, ContextsOfOneEffectShareAFilesGeometryUntilTheLastHandsItBack)
{
    const std::string path = WriteFile("lines.json", HorizontalLine(4.0f, 33.0f, 11.3f, ""));
    const SCpuImage drawn = HorizontalStroke(4.0f, 33.0f, 11.3f, 6.0f, 1.5f, { 1.0f, 128.0f / 255, 0.0f, 192.0f / 255 });
    settings->SetStringParam(300, PaintText(path));
    // The file wins over the string.
    settings->SetStringParam(400, PaintText(HorizontalLine(4.0f, 33.0f, 3.0f, "")));
    const CVxComPtr<IVxEffectContext> first = NewContext();
    const CVxComPtr<IVxEffectContext> second = NewContext();
    EXPECT_TRUE(ImagesNear(Render(first.get()), drawn, 2.5f / 255));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    // Looked up again at every render, and found in the cache while the first holds it.
    settings->SetBooleanParam(500, true);
    EXPECT_TRUE(ImagesNear(Render(second.get()), drawn, 2.5f / 255));
    EXPECT_TRUE(ImagesNear(Render(second.get()), drawn, 2.5f / 255));

    first->Cleanup(nullptr, nullptr, nullptr);
    second->Cleanup(nullptr, nullptr, nullptr);
    std::string log = debugOutputOf([&] {
        EXPECT_TRUE(ImagesNear(Render(second.get(), VxResultFailure), SCpuImage(kPaintWidth, kPaintHeight, kPaintBackground), 0));
    });
    EXPECT_NE(log.find("Invalid line painting description file: " + path), std::string::npos) << log;
    // Not remembered: every render tries again.
    log = debugOutputOf([&] { Render(second.get(), VxResultFailure); });
    EXPECT_NE(log.find("Invalid line painting description file: "), std::string::npos) << log;
}

TEST_F(CVxLinePaintingTest, AContextOutlivingItsEffectLetsGoOfTheGeometry)
{
    const std::string path = WriteFile("lines.json", HorizontalLine(4.0f, 33.0f, 11.3f, ""));
    settings->SetStringParam(300, PaintText(path));
    const CVxComPtr<IVxEffectContext> state = NewContext();
    Render(state.get());
    settings.reset();
    const std::string log = debugOutputOf([&] { effect.reset(); });
    // Nothing was left in the cache: the context still holds it and hands it back later.
    EXPECT_EQ(log.find("have not been destroyed"), std::string::npos) << log;
}

TEST_F(CVxLinePaintingTest, AStringThatDrawsNothingShowsTheInputAndFails)
{
    const CVxComPtr<IVxEffectContext> state = NewContext();
    for (const char* text : { "not json", "{\"lines\": [{\"points\": [{\"pos\": [3, 3]}]}]}" }) {
        settings->SetStringParam(400, CVxString(text));
        const std::string log = debugOutputOf([&] {
            EXPECT_TRUE(ImagesNear(Render(state.get(), VxResultFailure), SCpuImage(kPaintWidth, kPaintHeight, kPaintBackground), 0));
        });
        EXPECT_NE(log.find(std::string("Invalid line painting description string: ") + text), std::string::npos) << log;
    }
}
