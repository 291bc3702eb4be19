// "segmentation" on llvmpipe over the scripted detection core: the person mask multiplied into the
// input, drawn plain or inverted, the sky mask through the guided filter and its history, half-float
// outputs like 8-bit ones, the frame handed over through the context used for detection, and an
// input copied (with the failure answered) wherever no mask can be had.
#include "CQelFeatureMask.h"
#include "CTemporaryFolder.h"
#include "CVxHumanDetectorManager.h"
#include "GpuEffectTest.h"
#include "IVxDetectionDataConsumer.h"
#include "IVxEffectContext.h"
#include "IVxVideoFrame.h"
#include "VxDownloadVideoFrame.h"
#include "VxHumanDetectionRegistration.h"
#include "VxScriptedDetectionCore.h"

#include <QImage>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr int kSegmentationTestWidth = 32;
constexpr int kSegmentationTestHeight = 24;
constexpr int kScriptedMaskWidth = 8;
constexpr int kScriptedMaskHeight = 6;

// What the scripted segmentation model finds: the left half a person, the right half background,
// or every pixel of one value.
void scriptMask(int left, int right)
{
    SVxScriptedCore& core = scriptedCore();
    core.paintedMaskWidth = kScriptedMaskWidth;
    core.paintedMask.resize(kScriptedMaskWidth * kScriptedMaskHeight);
    for (int y = 0; y < kScriptedMaskHeight; ++y)
        for (int x = 0; x < kScriptedMaskWidth; ++x)
            core.paintedMask[std::size_t(y * kScriptedMaskWidth + x)]
                = std::uint8_t(x < kScriptedMaskWidth / 2 ? left : right);
}

SCpuImage segmentationPicture()
{
    return SCpuImage::Generate(kSegmentationTestWidth, kSegmentationTestHeight, [](int x, int y) {
        return RgbaF { float(40 + 4 * x) / 255.0f, float(200 - 3 * y) / 255.0f, 90.0f / 255.0f, 1.0f };
    });
}

class CVxSegmentationTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        ASSERT_TRUE(registerHumanDetectionModel(true, folder.makeFile("face.model", "face"), "", 43, nullptr));
        ASSERT_TRUE(addHumanDetectionModel(true, folder.makeFile("seg.model", "segmentation"), "", 256, nullptr));
        effect = CreateEffect(EffectName());
        ASSERT_TRUE(effect);
        settings = CreateSettings(effect.get());
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &made), VxResultSuccess);
        context.reset(made);
        input = FrameOf(segmentationPicture());
    }
    void TearDown() override
    {
        input.reset();
        context.reset();
        settings.reset();
        if (effect)
            effect->ReleaseRenderer();
        effect.reset();
        closeHumanDetection(true);
        GpuEffectTest::TearDown();
    }

    virtual const char* EffectName() const { return "segmentation"; }

    SCpuImage Render(VxResult expected = VxResultSuccess, bool halfFloat = false)
    {
        const CVxComPtr<IVxVideoFrame> output
            = NewFrame(halfFloat, { kSegmentationTestWidth, kSegmentationTestHeight, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), context.get(), 0), expected);
        return Read(output.get());
    }

    SVxScriptedCoreScope scope;
    CTemporaryFolder folder;
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
    CVxComPtr<IVxVideoFrame> input;
};

void expectPixel(const RgbaF& actual, const RgbaF& expected, const char* where)
{
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_NEAR(actual[c], expected[c], 2.0f / 255.0f) << where << ", channel " << c;
}

RgbaF scaled(const RgbaF& pixel, float by)
{
    return { pixel[0] * by, pixel[1] * by, pixel[2] * by, pixel[3] * by };
}

void expectSamePicture(const SCpuImage& actual, const SCpuImage& expected)
{
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            expectPixel(actual.at(x, y), expected.at(x, y), (std::to_string(x) + ", " + std::to_string(y)).c_str());
}

// The pixels of the row whose alpha lies clearly between nothing and all: the width of the edge.
int edgeWidth(const SCpuImage& picture, int y)
{
    int width = 0;
    for (int x = 0; x < picture.width; ++x)
        width += picture.at(x, y)[3] > 0.02f && picture.at(x, y)[3] < 0.98f ? 1 : 0;
    return width;
}

TEST_F(CVxSegmentationTest, EveryOutputModeOverAConstantMask)
{
    const SCpuImage picture = segmentationPicture();
    struct SCase {
        int mask;
        bool inverse, outputMask;
        // The output as the picture times a factor (cut-out) or that factor alone (mask).
        float factor;
    };
    const SCase cases[] = {
        { 255, false, false, 1.0f },
        { 0, false, false, 0.0f },
        { 0, true, false, 1.0f },
        { 255, false, true, 1.0f },
        { 0, false, true, 0.0f },
        { 0, true, true, 1.0f },
        { 255, true, true, 0.0f },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "mask " << c.mask << ", inverse " << c.inverse << ", mask out " << c.outputMask);
        scriptMask(c.mask, c.mask);
        settings->SetBooleanParam(200, c.inverse);
        settings->SetBooleanParam(300, c.outputMask);
        const SCpuImage out = Render();
        for (const auto& [x, y] : { std::pair<int, int> { 0, 0 }, { 13, 9 }, { 31, 23 } }) {
            const RgbaF expected
                = c.outputMask ? RgbaF { c.factor, c.factor, c.factor, c.factor } : scaled(picture.at(x, y), c.factor);
            expectPixel(out.at(x, y), expected, "pixel");
        }
    }
}

TEST_F(CVxSegmentationTest, KeepsThePersonAndClearsTheBackground)
{
    scriptMask(255, 0);
    const SCpuImage picture = segmentationPicture();
    const SCpuImage out = Render();
    expectPixel(out.at(2, 12), picture.at(2, 12), "person");
    expectPixel(out.at(29, 12), { 0, 0, 0, 0 }, "background");
    // The smoothed edge lies between.
    const float edge = out.at(16, 12)[3];
    EXPECT_GT(edge, 0.05f);
    EXPECT_LT(edge, 0.95f);
}

TEST_F(CVxSegmentationTest, AHalfFloatOutputHoldsWhatAnEightBitOneDoes)
{
    scriptMask(255, 0);
    for (const bool outputMask : { false, true }) {
        SCOPED_TRACE(outputMask ? "mask" : "cut-out");
        settings->SetBooleanParam(300, outputMask);
        const SCpuImage eightBit = Render();
        expectSamePicture(Render(VxResultSuccess, true), eightBit);
    }
}

TEST_F(CVxSegmentationTest, DetectsOnTheFrameTheGraphHandsOver)
{
    scriptMask(255, 255);
    IVxDetectionDataConsumer* consumer = nullptr;
    ASSERT_EQ(context->QueryInterface(IID_IVxSegmentationDetectionData, reinterpret_cast<void**>(&consumer)),
        VxResultSuccess);
    const CVxComPtr<IVxDetectionDataConsumer> held(consumer);
    IVxDetectionDataConsumer* other = nullptr;
    EXPECT_LT(
        context->QueryInterface(IID_IVxSegmentationBackgroundFillDetectionData, reinterpret_cast<void**>(&other)), 0);
    // A host frame of the core's liking: detection runs on it rather than on the converted input.
    const CVxComPtr<IVxVideoFrame> handed = FrameOf(segmentationPicture());
    consumer->SetDetectionData(handed.get());
    const int before = scope.core.segmentRuns;
    Render();
    EXPECT_EQ(scope.core.segmentRuns, before + 1);
    consumer->SetDetectionData(nullptr);
    Render();
    EXPECT_EQ(scope.core.segmentRuns, before + 2);
}

TEST_F(CVxSegmentationTest, TheGraphHandsFramesOverWhileItRenders)
{
    scriptMask(255, 255);
    IVxVideoFrame* converted = nullptr;
    ASSERT_EQ(ConvertVideoFrameFormat(input.get(), manager.get(), 5, &converted), VxResultSuccess);
    // The test keeps its own reference, so the last one goes on this thread.
    const CVxComPtr<IVxVideoFrame> handed(converted);
    IVxDetectionDataConsumer* consumer = nullptr;
    ASSERT_EQ(context->QueryInterface(IID_IVxSegmentationDetectionData, reinterpret_cast<void**>(&consumer)),
        VxResultSuccess);
    const CVxComPtr<IVxDetectionDataConsumer> held(consumer);
    std::atomic<bool> done { false };
    std::thread graph([&] {
        for (int i = 0; !done; ++i)
            consumer->SetDetectionData(i % 2 ? handed.get() : nullptr);
    });
    for (int frame = 0; frame < 4; ++frame)
        Render();
    done = true;
    graph.join();
    consumer->SetDetectionData(nullptr);
}

TEST_F(CVxSegmentationTest, CopiesTheInputWhenNoMaskCanBeHad)
{
    const SCpuImage picture = segmentationPicture();
    // The framework refuses a render without a context before the effect sees it.
    IVxVideoFrame* inputs[] = { input.get() };
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kSegmentationTestWidth, kSegmentationTestHeight, 0, 0 });
    EXPECT_EQ(effect->Render(inputs, 1, output.get(), settings.get(), nullptr, 0), VxResult(0x86666002));
    // No detector of the sky.
    settings->SetMenuParam(100, 1);
    const SCpuImage out = Render(VxResult(0x86666FFF));
    expectPixel(out.at(5, 5), picture.at(5, 5), "no sky model");
}

// With a sky model as well, whose masks the guided filter refines.
class CVxSegmentationSkyTest : public CVxSegmentationTest {
protected:
    void SetUp() override
    {
        CVxSegmentationTest::SetUp();
        ASSERT_TRUE(addHumanDetectionModel(true, folder.makeFile("sky.model", "sky"), "", 0x4000, nullptr));
        settings->SetMenuParam(100, 1);
    }
};

TEST_F(CVxSegmentationSkyTest, TheSkyMaskIsBlendedWithThePreviousFramesFromTheThird)
{
    settings->SetBooleanParam(300, true);
    // A constant mask stays constant through the filter and the erosion; only the history shows.
    const struct {
        int mask;
        float expected;
    } frames[] = { { 255, 1.0f }, { 255, 1.0f }, { 0, 0.3f }, { 0, 0.09f } };
    for (const auto& frame : frames) {
        scriptMask(frame.mask, frame.mask);
        const SCpuImage out = Render();
        const float e = frame.expected;
        expectPixel(out.at(16, 12), { e, e, e, e }, "middle");
        expectPixel(out.at(0, 23), { e, e, e, e }, "corner");
    }
    // A new renderer starts without history.
    effect->ReleaseRenderer();
    scriptMask(255, 255);
    expectPixel(Render().at(16, 12), { 1, 1, 1, 1 }, "after a new start");
}

TEST_F(CVxSegmentationSkyTest, TheSkyIsCutOutWithItsEdgeRefinedOrPlainWithoutComputeShaders)
{
    const SCpuImage picture = segmentationPicture();
    scriptMask(255, 0);
    const SCpuImage refined = Render();
    effect->ReleaseRenderer();
    SCpuImage plain;
    {
        const CQelFeatureMask noCompute({ QelFeatureComputeShaders });
        plain = Render();
    }
    for (const SCpuImage* out : { &refined, static_cast<const SCpuImage*>(&plain) }) {
        SCOPED_TRACE(out == &refined ? "refined" : "plain");
        expectPixel(out->at(1, 12), picture.at(1, 12), "sky");
        expectPixel(out->at(30, 12), { 0, 0, 0, 0 }, "ground");
    }
    // The filter's windows soften the edge well beyond the mask's own upscaling.
    // The mask's 8 columns drawn over 32 blend across four.
    EXPECT_EQ(edgeWidth(plain, 12), 4);
    EXPECT_GE(edgeWidth(refined, 12), edgeWidth(plain, 12) + 3);
}

TEST_F(CVxSegmentationSkyTest, AHalfFloatOutputHoldsWhatAnEightBitOneDoes)
{
    scriptMask(255, 0);
    // The first two frames after a start are not blended, so each render stands alone.
    const SCpuImage eightBit = Render();
    expectSamePicture(Render(VxResultSuccess, true), eightBit);
}

class CVxSegmentationBackgroundFillTest : public CVxSegmentationTest {
protected:
    const char* EffectName() const override { return "segmentation background fill"; }
};

TEST_F(CVxSegmentationBackgroundFillTest, FillsTheBackgroundWithTheColour)
{
    const SCpuImage picture = segmentationPicture();
    const float colour[4] = { 0.2f, 0.4f, 0.6f, 1.0f };
    settings->SetColorParam(300, colour);
    scriptMask(255, 0);
    const SCpuImage out = Render();
    expectPixel(out.at(2, 12), picture.at(2, 12), "person");
    expectPixel(out.at(29, 12), { colour[0], colour[1], colour[2], colour[3] }, "background");
    scriptMask(0, 0);
    expectPixel(Render().at(5, 5), { colour[0], colour[1], colour[2], colour[3] }, "nobody");
}

TEST_F(CVxSegmentationBackgroundFillTest, FillsTheBackgroundWithAPictureFittedOrStretched)
{
    QImage image(6, 4, QImage::Format_RGBA8888);
    image.fill(QColor(30, 160, 220));
    const CVxString path = folder.makeFile("background.png", "");
    ASSERT_TRUE(image.save(path.toQString(), "PNG"));
    settings->SetStringParam(100, path);
    const float colour[4] = { 0.2f, 0.4f, 0.6f, 1.0f };
    settings->SetColorParam(300, colour);
    scriptMask(0, 0);
    // The resizer fits the picture into the frame, its colour around it.
    const SCpuImage out = Render();
    expectPixel(out.at(16, 12), { 30 / 255.0f, 160 / 255.0f, 220 / 255.0f, 1.0f }, "picture");
    expectPixel(out.at(0, 0), { colour[0], colour[1], colour[2], colour[3] }, "around the picture");
    // Kept at its own size, the blend stretches it over the whole frame.
    settings->SetIntParam(200, 1);
    expectPixel(Render().at(0, 0), { 30 / 255.0f, 160 / 255.0f, 220 / 255.0f, 1.0f }, "stretched");
}

TEST_F(CVxSegmentationBackgroundFillTest, APictureThatCannotBeReadLeavesTheInput)
{
    scriptMask(255, 0);
    settings->SetStringParam(100, folder.makeFile("broken.png", "not a picture"));
    const SCpuImage out = Render(VxResult(0x86666FFF));
    expectPixel(out.at(29, 12), segmentationPicture().at(29, 12), "background kept");
}

TEST_F(CVxSegmentationBackgroundFillTest, HandsTheDetectionFrameOnToItsSegmentation)
{
    scriptMask(255, 255);
    IVxDetectionDataConsumer* consumer = nullptr;
    ASSERT_EQ(
        context->QueryInterface(IID_IVxSegmentationBackgroundFillDetectionData, reinterpret_cast<void**>(&consumer)),
        VxResultSuccess);
    const CVxComPtr<IVxDetectionDataConsumer> held(consumer);
    const CVxComPtr<IVxVideoFrame> handed = FrameOf(segmentationPicture());
    consumer->SetDetectionData(handed.get());
    const int before = scope.core.segmentRuns;
    Render();
    EXPECT_EQ(scope.core.segmentRuns, before + 1);
}

} // namespace
