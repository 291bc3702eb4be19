// The built-in "storyboard" effect, made through its registry row, drawing on llvmpipe what needs
// the text engine: a caption shows its text in its colour over the input, placed by the caption
// transform; every document of the description corpus renders.
#include "CTestTextureFrame.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "OglEffectTest.h"
#include "VxBuiltinEffects.h"
#include "VxReadTextureRows.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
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
        SColourArea area;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto& p = picture[std::size_t(y * kWidth + x)];
                if (p[0] > 0.9f && p[1] > 0.9f && p[2] < 0.2f) {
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
