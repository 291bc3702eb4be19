// "local highlight" on llvmpipe with a test "human mask" that draws red boxes from the landmarks:
// the highlight follows the shader's threshold and square root inside the region less its middle,
// in 8-bit and half-float outputs alike, with the blurs stood in so that their values are known;
// with the real box blurs a bright spot on a Qt-drawn face glows only inside the region.
#include "CFailingAllocator.h"
#include "CStandInEffect.h"
#include "CVxHumanMaskLandmarks.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxSaveTestPicture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kHighlightSide = 128;
// The box the landmarks give, in pixels: the region; its middle third keeps no highlight.
constexpr int kHighlightBoxFirst = 24;
constexpr int kHighlightBoxEnd = 104;

bool insideRegion(int x, int y)
{
    const auto in = [](int v, int first, int end) { return v >= first && v < end; };
    const int third = (kHighlightBoxEnd - kHighlightBoxFirst) / 3;
    const bool box = in(x, kHighlightBoxFirst, kHighlightBoxEnd) && in(y, kHighlightBoxFirst, kHighlightBoxEnd);
    const bool middle = in(x, kHighlightBoxFirst + third, kHighlightBoxEnd - third)
        && in(y, kHighlightBoxFirst + third, kHighlightBoxEnd - third);
    return box && !middle;
}

SCpuImage qtPicture(const std::function<void(QPainter&)>& paint)
{
    QImage image(kHighlightSide, kHighlightSide, QImage::Format_RGBA8888);
    image.fill(QColor(120, 90, 80));
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return SCpuImage::Generate(kHighlightSide, kHighlightSide, [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return RgbaF { float(c.red()) / 255, float(c.green()) / 255, float(c.blue()) / 255, 1.0f };
    });
}

class CVxLocalHighlightEffectTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        effect = CreateEffect("local highlight");
        ASSERT_NE(effect.get(), nullptr);
        settings = CreateSettings(effect.get());
        // The landmarks' one person carries the box as two corners in pixels.
        landmarks.reset(new CVxHumanMaskLandmarks());
        SVxHumanMaskPerson person;
        person.landmarks2D = { float(kHighlightBoxFirst), float(kHighlightBoxFirst), float(kHighlightBoxEnd),
            float(kHighlightBoxEnd) };
        landmarks->groups()[0].people.push_back(person);
        settings->SetObjectParam(300, landmarks.get());
        humanMask = CStandInEffect::Attach(effect.get(), manager.get(), "human mask", &standIns);
        humanMask->draw = [this](IVxVideoFrame*, IVxVideoFrame* output) { return DrawMask(output); };
        current = qtPicture([](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(200, 60, 40));
            painter.drawEllipse(QPointF(64, 64), 50, 40);
        });
    }
    void TearDown() override
    {
        humanMask = nullptr;
        standIns.clear();
        settings.reset();
        effect.reset();
        GpuEffectTest::TearDown();
    }

    // Red where the mask type's region lies: 9 the box, 10 its middle third.
    VxResult DrawMask(IVxVideoFrame* output)
    {
        IVxEffectSettings* maskSettings = humanMask->calls.back().settings.get();
        CVxRefCountedObjBase* object = nullptr;
        maskSettings->GetObjectParam(200, &object);
        const CVxRefPtr<CVxRefCountedObjBase> held(object);
        const auto* people = dynamic_cast<CVxHumanMaskLandmarks*>(object);
        if (!people || people->groups()[0].people.empty())
            return VxResultFailure;
        const std::vector<float>& box = people->groups()[0].people[0].landmarks2D;
        const bool middleOnly = maskSettings->GetMenuParam(100) == 10;
        const int third = int(box[2] - box[0]) / 3;
        const int first = int(box[0]) + (middleOnly ? third : 0);
        const int end = int(box[2]) - (middleOnly ? third : 0);
        const SCpuImage mask = SCpuImage::Generate(kHighlightSide, kHighlightSide, [&](int x, int y) {
            const bool in = x >= first && x < end && y >= first && y < end;
            return RgbaF { in ? 1.0f : 0.0f, 0, 0, 1 };
        });
        CopyGpuVideoFrame(FrameOf(mask).get(), output, manager.get());
        return VxResultSuccess;
    }

    // The blurs stood in by flat colours: the large one grey, the small one brighter by blurExcess.
    void StandInBlurs()
    {
        boxBlur = CStandInEffect::Attach(effect.get(), manager.get(), "box blur", &standIns);
        boxBlur->draw = [this](IVxVideoFrame*, IVxVideoFrame* output) {
            const bool small = boxBlur->calls.back().settings->GetFloatParam(100) < 2.0;
            const float value = kBlurGrey + (small ? blurExcess : 0.0f);
            const float rgba[4] = { value, value, value, 1 };
            CopyGpuVideoFrame(FrameOf(SCpuImage(8, 8, { rgba[0], rgba[1], rgba[2], rgba[3] })).get(), output,
                manager.get());
            return VxResultSuccess;
        };
    }

    SCpuImage Render(const SCpuImage& analysis, bool halfFloat)
    {
        const CVxComPtr<IVxVideoFrame> first = halfFloat ? HalfFloatFrameOf(analysis) : FrameOf(analysis);
        const CVxComPtr<IVxVideoFrame> second = halfFloat ? HalfFloatFrameOf(current) : FrameOf(current);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output
            = RenderOnUnion(effect.get(), { first.get(), second.get() }, settings.get(), nullptr, &result);
        EXPECT_EQ(result, VxResultSuccess);
        return output ? Read(output.get()) : SCpuImage();
    }

    static constexpr float kBlurGrey = 100.0f / 255;

    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxRefPtr<CVxHumanMaskLandmarks> landmarks;
    std::vector<CVxComPtr<IVxVideoEffect>> standIns;
    CStandInEffect* humanMask = nullptr;
    CStandInEffect* boxBlur = nullptr;
    float blurExcess = 0;
    SCpuImage current;
};

} // namespace

TEST_F(CVxLocalHighlightEffectTest, WithoutLandmarksTheAnalysisInputPasses)
{
    const CVxComPtr<IVxVideoFrame> first = FrameOf(current);
    IVxVideoFrame* inputs[] = { first.get(), first.get() };
    std::uint32_t index = 7;
    EXPECT_FALSE(effect->IsPassThrough(inputs, 2, settings.get(), nullptr, 0, &index));
    const CVxComPtr<IVxEffectSettings> empty = CreateSettings(effect.get());
    EXPECT_TRUE(effect->IsPassThrough(inputs, 2, empty.get(), nullptr, 0, &index));
    EXPECT_EQ(index, 0u);
}

TEST_F(CVxLocalHighlightEffectTest, HighlightsDetailsAboveTheThresholdInsideTheRegionOnly)
{
    const struct {
        float excess;
        double mix;
        bool highlighted;
    } cases[] = {
        { 9.0f / 255, 0.5, true },
        { 9.0f / 255, 1.0, true },
        { 7.0f / 255, 1.0, false },
        { 9.0f / 255, 0.0, false },
    };
    StandInBlurs();
    for (const auto& row : cases) {
        blurExcess = row.excess;
        settings->SetFloatParam(100, row.mix);
        const float detail = std::sqrt(kBlurGrey + row.excess);
        const float weight = row.highlighted ? float(row.mix) * 0.8f : 0.0f;
        const SCpuImage expected = SCpuImage::Generate(kHighlightSide, kHighlightSide, [&](int x, int y) {
            RgbaF pixel = current.at(x, y);
            if (!insideRegion(x, y))
                return pixel;
            for (std::size_t c = 0; c < 3; ++c)
                pixel[c] += (detail - pixel[c]) * weight;
            return pixel;
        });
        for (const bool halfFloat : { false, true }) {
            const SCpuImage drawn = Render(current, halfFloat);
            EXPECT_TRUE(ImagesNear(drawn, expected, 2.0f / 255))
                << row.excess * 255 << " over the blur, mix " << row.mix << (halfFloat ? ", half float" : "");
            if (row.highlighted && row.mix == 1.0)
                VxSaveTestPicture(drawn, halfFloat ? "local-highlight-region-hf" : "local-highlight-region");
        }
        // Both masks were drawn from the analysis picture with the effect's landmarks.
        ASSERT_GE(humanMask->calls.size(), 2u);
        CVxRefCountedObjBase* passed = nullptr;
        humanMask->calls.back().settings->GetObjectParam(200, &passed);
        const CVxRefPtr<CVxRefCountedObjBase> held(passed);
        EXPECT_EQ(passed, landmarks.get());
        humanMask->calls.clear();
    }
}

TEST_F(CVxLocalHighlightEffectTest, ABrightSpotGlowsThroughTheRealBlursInsideTheRegion)
{
    // Small white spots, one inside the region, one in the excluded middle, one outside the box.
    const SCpuImage analysis = qtPicture([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        for (const QPointF centre : { QPointF(34, 34), QPointF(64, 64), QPointF(114, 114) })
            painter.drawEllipse(centre, 3, 3);
    });
    settings->SetFloatParam(100, 1.0);
    for (const bool halfFloat : { false, true }) {
        const SCpuImage drawn = Render(analysis, halfFloat);
        ASSERT_EQ(drawn.width, kHighlightSide);
        const auto brightening = [&](int x, int y) { return drawn.at(x, y)[1] - current.at(x, y)[1]; };
        EXPECT_GT(brightening(34, 34), 0.3f) << halfFloat;
        EXPECT_NEAR(brightening(64, 64), 0.0f, 1.0f / 255) << halfFloat;
        EXPECT_NEAR(brightening(114, 114), 0.0f, 1.0f / 255) << halfFloat;
        if (!halfFloat)
            VxSaveTestPicture(drawn, "local-highlight-spot");
    }
}

TEST_F(CVxLocalHighlightEffectTest, WithoutItsWorkFramesTheCurrentPictureShowsAndTheAllocatorAnswers)
{
    const SFailingManager failingManager(hostAllocator.get(), allocator.get());
    CFailingAllocator* failing = failingManager.failing;
    effect = failingManager.CreateEffect("local highlight");
    ASSERT_NE(effect.get(), nullptr);
    humanMask = CStandInEffect::Attach(effect.get(), failingManager.manager.get(), "human mask", &standIns);
    humanMask->draw = [this](IVxVideoFrame*, IVxVideoFrame* output) { return DrawMask(output); };
    const SCpuImage analysis = qtPicture([](QPainter&) {});
    // Each of the five work frames in turn is refused.
    for (int failAt = 0; failAt < 5; ++failAt) {
        failing->FailAfter(failAt);
        const CVxComPtr<IVxVideoFrame> first = FrameOf(analysis);
        const CVxComPtr<IVxVideoFrame> second = FrameOf(current);
        VxResult result = VxResultSuccess;
        const CVxComPtr<IVxVideoFrame> output
            = RenderNew(effect.get(), { first.get(), second.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultOutOfMemory) << failAt;
        ASSERT_TRUE(output) << failAt;
        EXPECT_TRUE(ImagesNear(Read(output.get()), current, 1.0f / 255)) << failAt;
    }
}
