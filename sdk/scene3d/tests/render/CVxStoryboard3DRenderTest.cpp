// The built-in "storyboard3d" effect on llvmpipe, made through its registry row: what a frame shows
// before any layer is drawn (input 0 over the clear colour, a realtime use while it preloads, a
// description that cannot be drawn), the multisampled and depth-tested targets of both device
// kinds, the pipelines it builds, and every document of the description corpus.
#include "CQelFeatureMask.h"
#include "CTemporaryFolder.h"
#include "CVxStoryboard3D.h"
#include "CVxStoryboard3DDesc_p.h"
#include "CVxStoryboard3DEffectContext.h"
#include "GpuEffectTest.h"
#include "IVxEffectContext.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <chrono>
#include <thread>

namespace {

// The output is larger than the input by 32 by 24 pixels, which leaves a border of 16 and 12
// pixels where the clear colour can be seen around the centred input.
constexpr int kOutputWidth = 64;
constexpr int kOutputHeight = 48;
constexpr int kInputWidth = 32;
constexpr int kInputHeight = 24;
// Parameter 200, and the picture of input 0: a red top half over a green bottom half.
const RgbaF kClearColour { 0.2f, 0.4f, 0.6f, 1.0f };
// Pure red and pure green also equal Qt::red and Qt::green, so the test with an image on disk
// compares against these same constants.
const RgbaF kTopColour { 1, 0, 0, 1 };
const RgbaF kBottomColour { 0, 1, 0, 1 };

// A scene the effect can draw: its one layer is transparent, so that the frame shows what lies
// behind the layers.
const char* const kDrawableScene = "<storyboard3d sceneHeight=\"720\"%1><objectTable><camera id=\"cam\"/>"
                                   "<layer id=\"card\" geometryType=\"plane\"><paramSet>"
                                   "<param name=\"opacity\" value=\"0\"/></paramSet></layer></objectTable>"
                                   "</storyboard3d>";

CVxString DrawableScene(const char* rootAttributes = "")
{
    // The attributes are inserted straight after a closing quote, so a non-empty string has to
    // begin with a space, as in " zBuffer=\"true\"".
    return CVxString(QString::fromLatin1(kDrawableScene).arg(QString::fromLatin1(rootAttributes)).toUtf8().constData());
}

// The fixture makes the effect, its settings and a two-coloured input, but leaves the context to
// each test, because whether a use is realtime is decided when its context is made. RenderFrame
// draws with these into a new output, and the two Expect helpers tell from a few pixels whether
// input 0 was shown.
class CVxStoryboard3DRenderTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("storyboard3d");
        ASSERT_TRUE(effect);
        settings = CreateSettings(effect.get());
        // In microseconds: half a second into a range of two seconds.
        settings->SetTimes(500000, 0, 2000000);
        settings->SetColorParam(200, kClearColour.data());
        input = FrameOf(SCpuImage::Generate(kInputWidth, kInputHeight,
            [](int, int y) { return y < kInputHeight / 2 ? kTopColour : kBottomColour; }));
    }
    // The input, context and settings go before the effect they were used with, and the renderer
    // before the effect's last reference. A failed assertion in SetUp can leave the effect null.
    void TearDown() override
    {
        input.reset();
        contextOf.reset();
        settings.reset();
        if (effect)
            effect->ReleaseRenderer();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    CVxComPtr<IVxEffectContext> NewContext(bool realtime)
    {
        IVxEffectContext* made = nullptr;
        // EXPECT, since a function with a return value cannot use ASSERT; on failure the returned
        // pointer may be empty.
        EXPECT_EQ(effect->CreateEffectContext(realtime, &made), VxResultSuccess);
        return CVxComPtr<IVxEffectContext>(made);
    }
    // One frame of the output's size around input 0, read back; result gets the render's answer.
    SCpuImage RenderFrame(IVxEffectContext* context, VxResult* result = nullptr, std::int32_t renderFlags = 0)
    {
        // A new frame for each call, so nothing drawn by an earlier render can be mistaken for
        // this one's result.
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kOutputWidth, kOutputHeight, 0, 0 });
        IVxVideoFrame* inputs[1] = { input.get() };
        const VxResult rendered = effect->Render(inputs, 1, output.get(), settings.get(), context, renderFlags);
        // A caller that passes result judges the answer itself; otherwise a failure is recorded
        // here.
        if (result)
            *result = rendered;
        else
            EXPECT_EQ(rendered, VxResultSuccess);
        return Read(output.get());
    }
    // Input 0 in the middle of the output, the clear colour around it.
    static void ExpectInputOverClearColour(const SCpuImage& picture)
    {
        // The input covers columns 16 to 47 and rows 12 to 35 of the output.
        const int left = (kOutputWidth - kInputWidth) / 2;
        const int top = (kOutputHeight - kInputHeight) / 2;
        EXPECT_TRUE(Near(picture.at(1, 1), kClearColour));
        EXPECT_TRUE(Near(picture.at(kOutputWidth - 2, kOutputHeight - 2), kClearColour));
        // Pixel (20, 15) is in the input's upper half, rows 12 to 23, and (44, 33) in its lower
        // half, rows 24 to 35. Checking both also catches a picture drawn upside down.
        EXPECT_TRUE(Near(picture.at(left + 4, top + 3), kTopColour));
        EXPECT_TRUE(Near(picture.at(left + kInputWidth - 4, top + kInputHeight - 3), kBottomColour));
    }
    static void ExpectClearColourOnly(const SCpuImage& picture)
    {
        EXPECT_TRUE(Near(picture.at(1, 1), kClearColour));
        // The centre, (32, 24), would be green if input 0 were showing.
        EXPECT_TRUE(Near(picture.at(kOutputWidth / 2, kOutputHeight / 2), kClearColour));
    }
    static bool Near(const RgbaF& a, const RgbaF& b)
    {
        for (std::size_t c = 0; c < 4; ++c) {
            // A difference of two 8-bit steps passes and three do not. Alpha is compared as well.
            if (std::abs(a[c] - b[c]) > 2.5f / 255.0f)
                return false;
        }
        return true;
    }

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxVideoFrame> input;
    CVxComPtr<IVxEffectContext> contextOf;
};

TEST_F(CVxStoryboard3DRenderTest, ADescriptionThatCannotBeDrawnShowsInputZeroOverTheClearColour)
{
    // One context serves all three descriptions, so each must replace what the one before it left
    // there.
    contextOf = NewContext(false);
    // A scene height of zero, a scene without layers, and text that is no description at all.
    for (const char* scene : { "<storyboard3d sceneHeight=\"0\"><objectTable><camera id=\"cam\"/>"
                               "<layer id=\"card\" geometryType=\"plane\"/></objectTable></storyboard3d>",
             "<storyboard3d sceneHeight=\"720\"><objectTable><camera id=\"cam\"/></objectTable></storyboard3d>",
             "not a description" }) {
        settings->SetStringParam(125, CVxString(scene));
        // The background flag (250) is read only from a description that was read.
        settings->SetBooleanParam(250, true);
        ExpectInputOverClearColour(RenderFrame(contextOf.get()));
    }
}

TEST_F(CVxStoryboard3DRenderTest, TheBackgroundFlagOfADrawableSceneDecidesWhetherInputZeroShows)
{
    contextOf = NewContext(false);
    settings->SetStringParam(125, DrawableScene());
    settings->SetBooleanParam(250, true);
    ExpectInputOverClearColour(RenderFrame(contextOf.get()));
    // Only the flag changes between the two frames; the scene and context stay, so the flag has to
    // be read again for each render.
    settings->SetBooleanParam(250, false);
    ExpectClearColourOnly(RenderFrame(contextOf.get()));
}

TEST_F(CVxStoryboard3DRenderTest, TheClearColourIsOpaqueBlackUnlessParameter200SaysOtherwise)
{
    contextOf = NewContext(false);
    // Fresh settings drop the clear colour that SetUp stored, so parameter 200 is at its default
    // here.
    settings = CreateSettings(effect.get());
    settings->SetStringParam(125, DrawableScene());
    settings->SetBooleanParam(250, false);
    const SCpuImage picture = RenderFrame(contextOf.get());
    for (const auto& at : { std::pair { 1, 1 }, { kOutputWidth / 2, kOutputHeight / 2 } })
        EXPECT_TRUE(Near(picture.at(at.first, at.second), RgbaF { 0, 0, 0, 1 }));
}

TEST_F(CVxStoryboard3DRenderTest, ARealtimeUseShowsInputZeroUntilItsPreloadIsDone)
{
    contextOf = NewContext(true);
    // The preload state is not part of the interface that the test holds, so the concrete context
    // is needed to read it.
    auto* context = dynamic_cast<CVxStoryboard3DEffectContext*>(contextOf.get());
    ASSERT_NE(context, nullptr);
    settings->SetStringParam(125, DrawableScene());
    // Not shown while preloading, whatever the flag says.
    settings->SetBooleanParam(250, false);
    // The flag asks for the clear colour alone, yet input 0 is expected: the frame is answered
    // before the scene is ready.
    ExpectInputOverClearColour(RenderFrame(contextOf.get()));
    // The first render is what starts the preload.
    EXPECT_NE(context->preloadState(), CVxStoryboard3DEffectContext::NotPreloaded);
    // The limit keeps a preload that never finishes from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!context->isPreloaded() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop also ends when the time runs out, so the state is checked before the next frame
    // relies on it.
    ASSERT_EQ(context->preloadState(), CVxStoryboard3DEffectContext::Preloaded);
    // The same settings now give the clear colour alone, because the scene is drawn and its flag
    // counts.
    ExpectClearColourOnly(RenderFrame(contextOf.get()));
}

TEST_F(CVxStoryboard3DRenderTest, AnImageChangedOnDiskShowsOnlyAfterTheCachesAreDropped)
{
    CTemporaryFolder folder;
    // Each call overwrites the same file. An ASSERT in a lambda leaves only the lambda, so after a
    // failed save the test goes on.
    const auto paint = [&](Qt::GlobalColor colour) {
        QImage image(4, 4, QImage::Format_RGBA8888);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(folder.bytesOf("picture.png"))));
    };
    // The scene names the picture without a directory, so this parameter has to supply the folder.
    settings->SetStringParam(150, folder.pathOf(""));
    settings->SetStringParam(125,
        CVxString("<storyboard3d sceneHeight=\"720\"><imageSourceTable><imageSource id=\"pic\" path=\"picture.png\"/>"
                  "</imageSourceTable><objectTable><camera id=\"cam\"/><layer id=\"card\" geometryType=\"plane\""
                  " source=\"pic\"/></objectTable></storyboard3d>"));
    contextOf = NewContext(false);
    // Renders a new frame on each call, with the same context and settings, so only the file and
    // the caches differ between the checks.
    const auto centre = [&] { return RenderFrame(contextOf.get()).at(kOutputWidth / 2, kOutputHeight / 2); };
    paint(Qt::red);
    EXPECT_TRUE(Near(centre(), kTopColour));
    paint(Qt::green);
    EXPECT_TRUE(Near(centre(), kTopColour)) << "the image's texture is kept";
    // The context is kept and only the effect's caches are dropped, so the green that follows
    // comes from reading the file again.
    effect->ReleaseCachedResources();
    EXPECT_TRUE(Near(centre(), kBottomColour));
}

TEST_F(CVxStoryboard3DRenderTest, AnEvaluationOnlyRenderLoadsTheSceneAndDrawsNothing)
{
    contextOf = NewContext(true);
    auto* context = dynamic_cast<CVxStoryboard3DEffectContext*>(contextOf.get());
    ASSERT_NE(context, nullptr);
    settings->SetStringParam(125, DrawableScene());
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kOutputWidth, kOutputHeight, 0, 0 });
    // There are no inputs and no output frame, and the flags hold the top bit alone. The render
    // must succeed without touching either frame argument.
    EXPECT_EQ(effect->Render(nullptr, 0, nullptr, settings.get(), contextOf.get(), INT32_MIN), VxResultSuccess);
    // The description was read although nothing was drawn, and the next check shows that the
    // preload was started too.
    EXPECT_NE(context->description(), nullptr);
    EXPECT_NE(context->preloadState(), CVxStoryboard3DEffectContext::NotPreloaded);
    // This test does not wait for the preload it started, so it cancels it before TearDown
    // releases the effect.
    context->cancelPreload();
}

// Multisampled and depth-tested scenes through the device's paths: llvmpipe resolves a
// multisample buffer of its own; without multisampling the output is drawn into directly.
TEST_F(CVxStoryboard3DRenderTest, MultisampledAndDepthTestedScenesShowTheBackgroundOnEveryDevice)
{
    for (const bool multisampling : { true, false }) {
        // The mask is declared inside the loop so that it lasts for the whole pass, through the
        // release of the renderer and all the frames, and ends with it.
        std::unique_ptr<CQelFeatureMask> mask;
        if (!multisampling)
            mask = std::make_unique<CQelFeatureMask>(std::vector<std::int32_t> { 6 });
        // The next frame has to start a renderer under the features now in force; one kept from
        // the previous pass would have been made under the others.
        effect->ReleaseRenderer();
        contextOf = NewContext(false);
        for (const char* root : { " antiAliasing=\"true\"", " zBuffer=\"true\"",
                 " antiAliasing=\"true\" zBuffer=\"true\"" }) {
            // The trace names the scene and device kind of a failure, as the same two checks run
            // for six combinations.
            SCOPED_TRACE(std::string(root) + (multisampling ? " multisampling" : " single-sampled"));
            settings->SetStringParam(125, DrawableScene(root));
            settings->SetBooleanParam(250, true);
            ExpectInputOverClearColour(RenderFrame(contextOf.get()));
            settings->SetBooleanParam(250, false);
            ExpectClearColourOnly(RenderFrame(contextOf.get()));
        }
    }
}

TEST_F(CVxStoryboard3DRenderTest, EveryDocumentOfTheDescriptionCorpusRendersAFrame)
{
    const QDir corpus(TARNELO_STORYBOARD3D_CORPUS);
    const QStringList names = corpus.entryList(QDir::Files);
    // An empty or wrong directory would otherwise let the test pass without rendering anything.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // A new context for each document, so that no scene depends on the one before it.
        contextOf = NewContext(false);
        settings->SetStringParam(125, CVxString(file.readAll().constData()));
        settings->SetBooleanParam(250, true);
        // Starts as a failure, so success can only come from the render. Passing it also lets the
        // check below name the document.
        VxResult result = VxResultFailure;
        const SCpuImage picture = RenderFrame(contextOf.get(), &result);
        EXPECT_EQ(result, VxResultSuccess) << name.toStdString();
        // Only the result and the size are checked; what the documents should look like is not
        // compared.
        EXPECT_EQ(picture.width, kOutputWidth) << name.toStdString();
    }
}

// The pipelines of the unshaded layers and of the background build on the device, in every
// target kind a frame may ask for.
class CVxStoryboard3DProgramsTest : public GpuEffectTest {
protected:
    // The effect is put together by hand from its descriptor, not through CreateEffect, because
    // the tests call program methods of CVxStoryboard3D itself.
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        descriptor.reset(new CVxStoryboard3DDesc("storyboard3d"));
        descriptor->Initialize(true);
        storyboard = new CVxStoryboard3D();
        storyboard->InitEffect(descriptor.get(), manager.get(), 0);
        // From here on this reference keeps the storyboard alive, and the plain pointer beside it
        // is valid only as long as the effect is.
        effect.reset(storyboard->videoEffect());
        // The warm-up starts the renderer.
        effect->PrepareResources();
    }
    // The storyboard is not deleted separately: it goes with the effect, and its pointer must not
    // be used after that.
    void TearDown() override
    {
        if (effect)
            effect->ReleaseRenderer();
        effect.reset();
        descriptor.reset();
        GpuEffectTest::TearDown();
    }

    CVxComPtr<CVxStoryboard3DDesc> descriptor;
    CVxStoryboard3D* storyboard = nullptr; // effect's
    CVxComPtr<IVxVideoEffect> effect;
};

TEST_F(CVxStoryboard3DProgramsTest, TheBackgroundAndNoShadingPipelinesBuildForEveryTargetKind)
{
    for (const bool halfFloat : { false, true }) {
        // A failure prints the two flags as digits, so "01" means no half float but multisampled.
        for (const bool multisample : { false, true })
            EXPECT_NE(storyboard->GetSrcImageProgram(halfFloat, multisample), nullptr) << halfFloat << multisample;
    }
    for (const bool depthTest : { false, true }) {
        for (const std::int32_t blendMode : { 0, 1, 5 }) {
            SVxStoryboard3DProgramKey key;
            // Multisampling, topology and vertex streams all follow depthTest, so the loops cover
            // two target set-ups with three blend modes each, not every combination of the fields.
            key.multisample = depthTest;
            key.depthTest = depthTest;
            key.blendMode = blendMode;
            key.topology = depthTest ? 0 : 1;
            key.vertexStreams = depthTest ? VxStoryboard3DTexCoordStream : 0;
            const SVxStoryboard3DProgramPair& pair = storyboard->GetProgram(VxStoryboard3DNoShading, key);
            // A key yields a pair of pipelines, and both have to build.
            EXPECT_TRUE(pair.pipelines[0]);
            EXPECT_TRUE(pair.pipelines[1]);
            // Comparing addresses shows that the second request returns the cached pair and not an
            // equal new one.
            EXPECT_EQ(&storyboard->GetProgram(VxStoryboard3DNoShading, key), &pair);
        }
    }
    // Two set-ups times three blend modes make six keys; the repeated requests added none.
    EXPECT_EQ(storyboard->cachedProgramCount(VxStoryboard3DNoShading), 6u);
}

TEST_F(CVxStoryboard3DProgramsTest, PreparingAUseBuildsItsLayersProgramsOncePerKey)
{
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> context(made);
    // Two planes differing only in their polygon offset, one added and an unshaded cube.
    settings->SetStringParam(125,
        CVxString("<storyboard3d sceneHeight=\"720\"><objectTable><camera id=\"cam\"/>"
                  "<layer id=\"a\" geometryType=\"plane\"/><layer id=\"b\" geometryType=\"plane\"/>"
                  "<layer id=\"c\" geometryType=\"plane\" polygonOffset=\"1,1\"/>"
                  "<layer id=\"d\" geometryType=\"plane\" blendingMode=\"add\"/>"
                  "<layer id=\"e\" geometryType=\"cube\"/></objectTable></storyboard3d>"));
    // No frame is rendered: preparing the context alone has to build the programs.
    effect->InitEffectContext(context.get(), settings.get(), nullptr, false);
    // Five layers need four programs: "a" and "b" share one, while the polygon offset of "c", the
    // blending of "d" and the geometry of "e" each give a key of their own.
    EXPECT_EQ(storyboard->cachedProgramCount(VxStoryboard3DNoShading), 4u);
    // The description's depth test is on by default.
    SVxStoryboard3DProgramKey added;
    // This spells out the key that layer "d" should have asked for, with blend mode 5 standing for
    // "add". Every field has to agree with the layer's, since any difference makes another key.
    added.depthTest = true;
    added.blendMode = 5;
    added.topology = 1;
    added.vertexStreams = 3;
    const SVxStoryboard3DProgramPair& pair = storyboard->GetProgram(VxStoryboard3DNoShading, added);
    EXPECT_TRUE(pair.pipelines[0]);
    // GetProgram builds what it does not find, so a wrong key would still return a pipeline but
    // raise the count to five. Staying at four proves that the pair was built during preparation.
    EXPECT_EQ(storyboard->cachedProgramCount(VxStoryboard3DNoShading), 4u);
}

} // namespace
