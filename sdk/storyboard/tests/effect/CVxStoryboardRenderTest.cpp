// The built-in "storyboard" effect, made through its registry row, drawing on llvmpipe what needs
// the text engine: a caption shows its text in its colour over the input, placed by the caption
// transform; a track follows the caption from glyph to glyph; the preload lays captions out and
// renders their glyphs ahead; every document of the description corpus renders.
#include "CTestTextureFrame.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardEffectContext.h"
#include "CVxStoryboardTrack.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectPreloader.h"
#include "OglEffectTest.h"
#include "VxTextTrackLayoutRequest.h"
#include "VxBuiltinEffects.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxReadTextureRows.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// What a picture shows of one colour: how many pixels, and the columns and rows they span.
struct SColourArea {
    int count = 0;
    int left = kWidth;
    int right = -1;
    int top = kHeight;
    int bottom = -1;
};

class CVxStoryboardRenderTest : public OglEffectTest {
protected:
    void SetUp() override
    {
        OglEffectTest::SetUp();
        IVxVideoEffect* made = nullptr;
        ASSERT_EQ(CreateBuiltinVideoEffect("storyboard", manager.get(), 0, &made), VxResultSuccess);
        effect.reset(made);
        IVxEffectSettings* madeSettings = nullptr;
        ASSERT_GE(effect->CreateEffectSettings(&madeSettings), 0);
        settings.reset(madeSettings);
        IVxEffectContext* madeContext = nullptr;
        ASSERT_GE(effect->CreateEffectContext(false, &madeContext), 0);
        effectContext.reset(madeContext);
        settings->SetTimes(1000000, 0, 4000000);
        settings->SetBooleanParam(500, true);
        // A dark blue input.
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < kWidth * kHeight; ++i)
            bytes.insert(bytes.end(), { 0, 0, 80, 255 });
        inputTexture = MakeTarget({ kWidth, kHeight });
        ASSERT_TRUE(
            context->UploadTextureImage(inputTexture.get(), bytes.data(), kWidth * 4, 0, 0, kWidth, kHeight, 0, 0));
        input = CTestTextureFrame::create(inputTexture.get(), kWidth, kHeight);
    }
    void TearDown() override
    {
        input.reset();
        inputTexture.reset();
        effectContext.reset();
        settings.reset();
        if (effect)
            effect->ReleaseRenderer();
        effect.reset();
        OglEffectTest::TearDown();
    }

    std::vector<std::array<float, 4>> Render(const char* description)
    {
        settings->SetStringParam(110, CVxString(description));
        const CVxRefPtr<CQelTexture> texture = MakeTarget({ kWidth, kHeight });
        const CVxComPtr<IVxVideoFrame> output = CTestTextureFrame::create(texture.get(), kWidth, kHeight);
        IVxVideoFrame* inputs[1] = { input.get() };
        EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), effectContext.get(), 0), VxResultSuccess);
        return VxReadTextureRows(*context, texture.get());
    }

    static SColourArea Yellow(const std::vector<std::array<float, 4>>& picture)
    {
        return AreaOf(picture, [](const std::array<float, 4>& p) { return p[0] > 0.9f && p[1] > 0.9f && p[2] < 0.2f; });
    }
    static SColourArea Red(const std::vector<std::array<float, 4>>& picture)
    {
        return AreaOf(picture, [](const std::array<float, 4>& p) { return p[0] > 0.9f && p[1] < 0.1f && p[2] < 0.1f; });
    }
    static SColourArea AreaOf(
        const std::vector<std::array<float, 4>>& picture, const std::function<bool(const std::array<float, 4>&)>& is)
    {
        SColourArea area;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (is(picture[std::size_t(y * kWidth + x)])) {
                    ++area.count;
                    area.left = std::min(area.left, x);
                    area.right = std::max(area.right, x);
                    area.top = std::min(area.top, y);
                    area.bottom = std::max(area.bottom, y);
                }
            }
        }
        return area;
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> effectContext;
    CVxRefPtr<CQelTexture> inputTexture;
    CVxComPtr<IVxVideoFrame> input;
};

const char* const kCaption = "<storyboard sceneWidth=\"320\" sceneHeight=\"180\">"
                             "<textTrack source=\"Hello\" height=\"48\" color=\"1,1,0,1\" clipDuration=\"4000\"/>"
                             "</storyboard>";

} // namespace

TEST_F(CVxStoryboardRenderTest, ACaptionShowsItsTextInItsColourOverTheInput)
{
    const auto picture = Render(kCaption);
    const SColourArea text = Yellow(picture);
    // Five letters 48 units high about the middle of the scene.
    EXPECT_GT(text.count, 300);
    EXPECT_LT(text.left, kWidth / 2);
    EXPECT_GT(text.right, kWidth / 2);
    EXPECT_GT(text.right - text.left, 80);
    EXPECT_LT(text.bottom - text.top, 60);
    const auto& corner = picture[0];
    EXPECT_NEAR(corner[2], 80.0f / 255, 0.01f);
    EXPECT_EQ(corner[0], 0);

    // The caption transform moves it: 50 units right and 40 up.
    settings->SetFloatParam(800, 50);
    settings->SetFloatParam(900, 40);
    const SColourArea moved = Yellow(Render(kCaption));
    EXPECT_NEAR(moved.left - text.left, 50, 2);
    EXPECT_NEAR(moved.top - text.top, -40, 2);
}

TEST_F(CVxStoryboardRenderTest, AnInputStoredEitherWayUpGivesTheSameBackgroundAndPassThrough)
{
    // The uploaded input is stored top-down and drawn; the same picture drawn once before is stored
    // bottom-up and copied.
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            bytes.insert(bytes.end(), { std::uint8_t(x % 256), std::uint8_t(y), std::uint8_t((x + y) % 97), 255 });
    }
    ASSERT_TRUE(
        context->UploadTextureImage(inputTexture.get(), bytes.data(), kWidth * 4, 0, 0, kWidth, kHeight, 0, 0));
    ASSERT_EQ(inputTexture->IsFlipped(), 0);
    const CVxRefPtr<CQelTexture> drawnTexture = MakeTarget({ kWidth, kHeight });
    const CVxComPtr<IVxVideoFrame> drawn = CTestTextureFrame::create(drawnTexture.get(), kWidth, kHeight);
    CopyGpuVideoFrame(input.get(), drawn.get(), manager.get());
    ASSERT_EQ(drawnTexture->IsFlipped(), 1);
    const CVxComPtr<IVxVideoFrame> uploaded = input;

    // A caption drawn over the background, and no description at all.
    for (const char* description : { kCaption, "" }) {
        SCOPED_TRACE(description);
        input = uploaded;
        const auto fromUploaded = Render(description);
        input = drawn;
        const auto fromDrawn = Render(description);
        EXPECT_EQ(fromDrawn, fromUploaded);
        // The picture's first row and column, the right way up.
        EXPECT_NEAR(fromDrawn[std::size_t(kWidth - 1)][0], float(kWidth - 1 - 256) / 255, 1e-6f);
        EXPECT_NEAR(fromDrawn[std::size_t((kHeight - 1) * kWidth)][1], float(kHeight - 1) / 255, 1e-6f);
    }
    input = uploaded;
}

TEST_F(CVxStoryboardRenderTest, EveryDocumentOfTheDescriptionCorpusRenders)
{
    const QDir corpus(TARNELO_STORYBOARD_CORPUS);
    const QStringList names = corpus.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // The fuzz target's first byte is its parse flags.
        const QByteArray document = file.readAll().mid(1);
        for (const std::int64_t time : { 0, 700000, 2500000 }) {
            settings->SetTimes(time, 0, 4000000);
            const auto picture = Render(document.constData());
            EXPECT_EQ(picture.size(), std::size_t(kWidth * kHeight)) << name.toStdString();
        }
    }
}

TEST_F(CVxStoryboardRenderTest, ACaptionsPanelAndShadowAreDrawnBeneathItsText)
{
    const char* const styled = "<storyboard sceneWidth=\"320\" sceneHeight=\"180\">"
                               "<textTrack source=\"Hello\" height=\"48\" color=\"1,1,0,1\" clipDuration=\"4000\" "
                               "backgroundColor=\"0,1,0,1\" backgroundRadius=\"4\" drawShadow=\"1\" "
                               "shadowColor=\"1,0,1,1\" shadowOffsetX=\"3\" shadowOffsetY=\"-3\" shadowFeather=\"0\"/>"
                               "</storyboard>";
    const auto picture = Render(styled);
    const SColourArea text = Yellow(picture);
    EXPECT_GT(text.count, 300);
    int panel = 0;
    int shadow = 0;
    for (const auto& p : picture) {
        panel += p[1] > 0.9f && p[0] < 0.1f && p[2] < 0.1f ? 1 : 0;
        shadow += p[0] > 0.9f && p[2] > 0.9f && p[1] < 0.1f ? 1 : 0;
    }
    // The panel surrounds the text with its padding; the shadow shows beside the glyphs.
    EXPECT_GT(panel, text.count);
    EXPECT_GT(shadow, 50);
    EXPECT_NEAR(picture[std::size_t((text.top - 3) * kWidth + (text.left + text.right) / 2)][1], 1, 0.01f);
}

namespace {

// A caption whose letters appear left to right, 400 ms each, and a 12-unit square of the source (a
// red one by default) that follows the current letter (centred on its line's top) with the
// attributes given.
std::string glyphFollowingCaption(
    const char* text, const char* animation, const char* follower, const char* source = "red.png")
{
    return std::string("<storyboard sceneWidth=\"320\" sceneHeight=\"180\">"
                       "<textTrack source=\"")
        + text
        + "\" height=\"48\" color=\"1,1,0,1\" clipDuration=\"4000\" charAnimation=\"1\">"
          "<charAnimationDesc "
        + animation
        + " phaseTime=\"2000\" paddingTime=\"0\"><charAnimation><effect name=\"transform\"/></charAnimation>"
          "</charAnimationDesc></textTrack>"
          "<track source=\""
        + source + "\" width=\"12\" height=\"12\" clipDuration=\"4000\" hasGlyphMotion=\"1\" " + follower
        + "/></storyboard>";
}

} // namespace

TEST_F(CVxStoryboardRenderTest, AnImageChangedOnDiskShowsOnlyAfterTheCachesAreDropped)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto paint = [&](Qt::GlobalColor colour) {
        QImage image(16, 16, QImage::Format_RGBA8888);
        image.fill(colour);
        ASSERT_TRUE(image.save(folder.filePath("picture.png")));
    };
    settings->SetStringParam(120, CVxString::fromUtf8(folder.path().toUtf8().constData()));
    const char* const picture = "<storyboard sceneWidth=\"320\" sceneHeight=\"180\">"
                                "<track source=\"picture.png\" width=\"320\" height=\"180\" clipDuration=\"4000\"/>"
                                "</storyboard>";
    const auto centre = [&] { return Render(picture)[std::size_t(kHeight / 2 * kWidth + kWidth / 2)]; };
    paint(Qt::red);
    EXPECT_GT(centre()[0], 0.9f);
    paint(Qt::green);
    EXPECT_GT(centre()[0], 0.9f) << "the decoded image is kept";
    effect->ReleaseCachedResources();
    const std::array<float, 4> reloaded = centre();
    EXPECT_LT(reloaded[0], 0.1f);
    EXPECT_GT(reloaded[1], 0.9f);
}

TEST_F(CVxStoryboardRenderTest, ATrackFollowsTheCaptionsCurrentGlyph)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage red(16, 16, QImage::Format_RGBA8888);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.filePath("red.png")));
    settings->SetStringParam(120, CVxString::fromUtf8(folder.path().toUtf8().constData()));

    const std::string caption = glyphFollowingCaption("HHHHH", "phaseMode=\"leftToRight\"", "");
    const auto at = [&](std::int64_t milliseconds, const std::string& document) {
        settings->SetTimes(milliseconds * 1000, 0, 4000000);
        return Render(document.c_str());
    };
    const auto first = at(100, caption);
    const SColourArea text = Yellow(first);
    const SColourArea onFirst = Red(first);
    const SColourArea onLast = Red(at(1700, caption));
    ASSERT_GT(text.count, 300);
    // About 12 x 12 pixels, over the first letter, then over the last, centred on the line's top
    // (its ascent, a little above the capitals).
    EXPECT_NEAR(onFirst.count, 144, 40);
    const int glyphWidth = (text.right - text.left) / 5;
    EXPECT_NEAR((onFirst.left + onFirst.right) / 2, text.left + glyphWidth / 2, glyphWidth / 2);
    EXPECT_NEAR((onLast.left + onLast.right) / 2, text.right - glyphWidth / 2, glyphWidth / 2);
    EXPECT_NEAR(onFirst.top, onLast.top, 1);
    const int centre = (onFirst.top + onFirst.bottom) / 2;
    EXPECT_LE(centre, text.top);
    EXPECT_GT(centre, text.top - 20);

    // Gliding, half way from the first letter to the second.
    const SColourArea gliding
        = Red(at(200, glyphFollowingCaption("HHHHH", "phaseMode=\"leftToRight\"", "glyphMotionMode=\"liner\"")));
    EXPECT_NEAR((gliding.left + gliding.right) / 2, text.left + glyphWidth, glyphWidth / 2);

    // Last to first starts on the last letter.
    const SColourArea reversed = Red(at(100, glyphFollowingCaption("HHHHH", "phaseMode=\"lastToFirst\"", "")));
    EXPECT_NEAR((reversed.left + reversed.right) / 2, text.right - glyphWidth / 2, glyphWidth / 2);

    // Scaled to the line height.
    const SColourArea scaled
        = Red(at(100, glyphFollowingCaption("HHHHH", "phaseMode=\"leftToRight\"", "heightMapToGlyph=\"0.5\"")));
    EXPECT_GT(scaled.right - scaled.left, onFirst.right - onFirst.left + 4);

    // Not drawn: an "in" follower during an animation without a role, text of only spaces, a
    // caption without character animation.
    EXPECT_EQ(Red(at(100, glyphFollowingCaption("HHHHH", "phaseMode=\"leftToRight\"", "captionRole=\"in\""))).count, 0);
    EXPECT_EQ(Red(at(100, glyphFollowingCaption("     ", "phaseMode=\"leftToRight\"", ""))).count, 0);
    EXPECT_EQ(Red(at(100, glyphFollowingCaption("HHHHH", "phaseMode=\"none\"", ""))).count, 0);
}

TEST_F(CVxStoryboardRenderTest, AGlyphFollowingCafShowsTheFramesOfItsGlyph)
{
    // Three frames of 4 x 2 pixels, their reds 15, 46 and 77 over green 127 and blue 62.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(QString(TARNELO_CAF_CORPUS) + "/pictures.caf", folder.filePath("anim.caf")));
    settings->SetStringParam(120, CVxString::fromUtf8(folder.path().toUtf8().constData()));
    const std::string caption
        = glyphFollowingCaption("HHHHH", "phaseMode=\"leftToRight\"", "frameIntervalPerGlyphInCaf=\"1\"", "anim.caf");
    const auto redAt = [&](std::int64_t milliseconds) {
        settings->SetTimes(milliseconds * 1000, 0, 4000000);
        const auto picture = Render(caption.c_str());
        double red = 0;
        int count = 0;
        for (const auto& p : picture) {
            if (std::fabs(p[1] - 0.5f) < 0.05f && std::fabs(p[2] - 0.24f) < 0.05f) {
                red += p[0];
                ++count;
            }
        }
        EXPECT_GT(count, 60) << milliseconds;
        return count ? red / count * 255 : -1;
    };
    // One frame a glyph, from the first frame on; the fourth glyph starts the animation again.
    EXPECT_NEAR(redAt(100), 15, 3);
    EXPECT_NEAR(redAt(500), 46, 3);
    EXPECT_NEAR(redAt(900), 77, 3);
    EXPECT_NEAR(redAt(1300), 15, 3);
}

namespace {

// Enough of a text host to look a text's layout entry up by its style.
class CStyleHost : public IVxStoryboardTextHost {
public:
    CVxRefPtr<CVxTextLayout> FindCaptionLayout(const SVxTextLayoutRequest&) override { return {}; }
    void AddCaptionLayout(const SVxTextLayoutRequest&, CVxTextLayout*) override { }
    void FillCaptionTextStyle(const CVxString& text, const CVxStoryboardTextDesc& textDesc, float scale,
        SVxTextLayoutRequest& request) override
    {
        FillTextLayoutRequest(text, textDesc, scale, request);
    }
    void PrepareCaptionGlyphs(CVxTextCache&, const SVxStoryboardGlyphPreparation&,
        const VxStoryboardGlyphImageCallback&) override
    {
    }
    SVxStoryboardResourceFolder ResourceFolder(IVxEffectSettings*) override { return {}; }
};

} // namespace

TEST_F(CVxStoryboardRenderTest, ThePreloadLaysCaptionsOutAndRendersTheirGlyphsAhead)
{
    // The output's size is known once a frame was drawn.
    Render(kCaption);
    const char* const next = "<storyboard sceneWidth=\"320\" sceneHeight=\"180\">"
                             "<textTrack source=\"World\" height=\"48\" color=\"1,1,0,1\" clipDuration=\"4000\"/>"
                             "</storyboard>";
    settings->SetStringParam(110, CVxString(next));
    IVxVideoEffectPreloader* raw = nullptr;
    ASSERT_GE(effect->QueryInterface(IID_IVxVideoEffectPreloader, reinterpret_cast<void**>(&raw)), 0);
    const CVxComPtr<IVxVideoEffectPreloader> preloader(raw);
    effect->InitEffectContext(effectContext.get(), settings.get(), nullptr, false);
    preloader->PreloadFrames(0, 1000000, false);

    const CVxComPtr<CVxStoryboardEffectContext> context = CVxStoryboardEffectContext::FromEffectContext(effectContext.get());
    ASSERT_TRUE(context && context->description());
    const CVxStoryboardTrack* track = context->description()->textTracks.at(0);
    CStyleHost host;
    // One scene unit a pixel.
    SVxStoryboardTextLayoutEntry* entry
        = context->textLayouts().Find(track->source, *track->textDesc, host, settings.get(), 1);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->textCache(), nullptr);
    for (std::int32_t glyph = 0; glyph < 5; ++glyph)
        EXPECT_NE(entry->textCache()->findGlyph({ 0, glyph }), nullptr) << glyph;

    // The frame draws with what was prepared.
    const SColourArea text = Yellow(Render(next));
    EXPECT_GT(text.count, 300);
    EXPECT_GT(text.right - text.left, 80);
}
