// "gpu_positioner" with its storyboards and its mask on llvmpipe. The effects that the built-in table
// cannot make yet (the 3D storyboard, the shape mask) fail the steps that need them; the storyboard
// slots draw through the built-in "storyboard"; stand-ins attached under their names show what each
// step hands over and how the frames are joined.
#include "CStandInEffect.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "IVxEffectContext.h"
#include "IVxEffectDescriptor.h"
#include "IVxVideoFrame.h"
#include "PositionerTestFixtures.h"
#include "VxBuiltinEffects.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxPositionerFrames_p.h"
#include "VxPositionerImageBackground_p.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

SCpuImage SlotPicture(int width, int height)
{
    return SCpuImage::Generate(width, height, [&](int x, int y) {
        return RgbaF { float(30 + x * 180 / width) / 255.0f, float(200 - y * 150 / height) / 255.0f, 0.25f, 1 };
    });
}

RgbaF ColorOf(IVxEffectSettings* settings, std::int32_t id)
{
    RgbaF color {};
    settings->GetColorParam(id, color.data());
    return color;
}

} // namespace

class CVxGpuPositionerSlotsTest : public GpuPositionerTest {
protected:
    void SetUp() override
    {
        GpuPositionerTest::SetUp();
        settings->SetTimes(500000, 0, 1000000);
    }
    void TearDown() override
    {
        standIns.clear();
        GpuPositionerTest::TearDown();
    }

    // A stand-in on the named built-in descriptor, attached to the positioner under that name.
    CStandInEffect* AttachStandIn(const char* name)
    {
        return CStandInEffect::Attach(positioner.get(), manager.get(), name, &standIns);
    }
    // The render's answer.
    VxResult Render(IVxVideoFrame* input, IVxVideoFrame* output)
    {
        IVxVideoFrame* inputs[] = { input };
        return positioner->Render(inputs, 1, output, settings.get(), positionerContext.get(), 0);
    }
    // Every pixel of the frame set to one colour.
    void Fill(IVxVideoFrame* frame, const RgbaF& color)
    {
        SVxImagePosition position {};
        frame->GetImagePosition(&position);
        std::vector<std::uint8_t> bytes;
        for (std::uint32_t i = 0; i < position.width * position.height; ++i) {
            for (const float channel : color)
                bytes.push_back(std::uint8_t(std::lround(channel * 255.0f)));
        }
        EXPECT_TRUE(context->UploadTextureImage(
            frame->GetTexture(), bytes.data(), int(position.width) * 4, 0, 0, position.width, position.height, 0, 0));
    }
    std::function<VxResult(IVxVideoFrame*, IVxVideoFrame*)> CopyDraw()
    {
        return [this](IVxVideoFrame* input, IVxVideoFrame* output) {
            CopyGpuVideoFrame(input, output, manager.get());
            return VxResultSuccess;
        };
    }

    std::vector<CVxComPtr<IVxVideoEffect>> standIns;
};

TEST_F(CVxGpuPositionerSlotsTest, ASubEffectIsMadeThroughTheTableOnceAndKept)
{
    // Any effect of the table is made on first use and then kept under its name.
    const CVxComPtr<IVxVideoEffect> made = VxPositionerSubEffect(positioner.get(), manager.get(), 1, "scale wipe");
    ASSERT_NE(made.get(), nullptr);
    EXPECT_EQ(VxPositionerSubEffect(positioner.get(), manager.get(), 1, "scale wipe").get(), made.get());
    IVxVideoEffect* attached = nullptr;
    positioner->GetSubEffect("scale wipe", &attached);
    const CVxComPtr<IVxVideoEffect> kept(attached);
    EXPECT_EQ(kept.get(), made.get());
    // The internal effects are the manager's own.
    IVxVideoEffect* ownResizer = nullptr;
    ASSERT_EQ(manager->GetGpuResizer(&ownResizer), VxResultSuccess);
    const CVxComPtr<IVxVideoEffect> resizer(ownResizer);
    EXPECT_EQ(VxPositionerSubEffect(positioner.get(), manager.get(), 1, "gpu_resizer").get(), resizer.get());
    // A name the table cannot make gives nothing, and nothing is kept for it.
    EXPECT_EQ(VxPositionerSubEffect(positioner.get(), manager.get(), 1, "no such effect").get(), nullptr);
    IVxVideoEffect* none = nullptr;
    positioner->GetSubEffect("no such effect", &none);
    const CVxComPtr<IVxVideoEffect> keptNone(none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(CVxGpuPositionerSlotsTest, UnreadableStoryboardsOfEverySlotShowTheClip)
{
    const SCpuImage picture = SlotPicture(10, 6);
    const struct {
        const char* what;
        std::function<void(IVxEffectSettings*)> set;
        VxResult expected;
        bool clipShown = true;
    } cases[] = {
        // The storyboard of a slot whose description cannot be read shows the clip unchanged; an empty
        // one draws nothing over its transparent background.
        { "slot 1", [](IVxEffectSettings* s) { s->SetStringParam(1900, "in.xml"); }, VxResultSuccess },
        { "slot 2", [](IVxEffectSettings* s) { s->SetStringParam(2400, "<storyboard/>"); }, VxResultSuccess, false },
        { "slot 3 in 3D",
            [](IVxEffectSettings* s) {
                s->SetStringParam(2900, "in.xml");
                s->SetBooleanParam(3100, true);
            },
            VxResultSuccess },
        { "slot 4", [](IVxEffectSettings* s) { s->SetStringParam(3300, "out.xml"); }, VxResultSuccess },
        // Outside its window a slot is not rendered at all.
        { "slot 1 later",
            [](IVxEffectSettings* s) {
                s->SetStringParam(1900, "in.xml");
                s->SetFloatParam(2600, 600000);
            },
            VxResultSuccess },
        // A background image that cannot be drawn leaves the clip over transparent black.
        { "image background",
            [](IVxEffectSettings* s) {
                s->SetMenuParam(1300, 2);
                s->SetStringParam(1410, "/nonexistent/background.png");
            },
            VxResultSuccess },
        { "image background without a path", [](IVxEffectSettings* s) { s->SetMenuParam(1300, 2); }, VxResultSuccess },
    };
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings = CreateSettings(positioner.get());
        c.set(settings.get());
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 10, 6, 0, 0 });
        ASSERT_EQ(Render(input.get(), output.get()), c.expected);
        if (c.expected == VxResultSuccess) {
            const SCpuImage want = c.clipShown ? picture : SCpuImage(picture.width, picture.height);
            EXPECT_TRUE(ImagesNear(Read(output.get()), want, 1.0f / 255));
        }
    }
}

TEST_F(CVxGpuPositionerSlotsTest, TheMaskStepShowsTheClipOnlyInsideItsRegions)
{
    const SCpuImage picture = SlotPicture(10, 6);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
    // A region past every edge, so that its soft edge lies outside the frame.
    CVxRefPtr<CVxMaskGeneratorRegionInfo> region(new CVxMaskGeneratorRegionInfo);
    SVxMaskRegion whole;
    whole.points = { -2, -2, 2, -2, 2, 2, -2, 2 };
    region->regions().push_back(whole);
    for (const bool inverse : { false, true }) {
        SCOPED_TRACE(inverse ? "inverted" : "plain");
        settings = CreateSettings(positioner.get());
        settings->SetObjectParam(3800, region.get());
        settings->SetBooleanParam(4000, inverse);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 10, 6, 0, 0 });
        ASSERT_EQ(Render(input.get(), output.get()), VxResultSuccess);
        EXPECT_TRUE(ImagesNear(Read(output.get()), inverse ? SCpuImage(10, 6) : picture, 1.0f / 255));
    }
}

TEST_F(CVxGpuPositionerSlotsTest, EachSlotHandsItsDescriptionFolderAndWindowToItsStoryboard)
{
    CStandInEffect* storyboard = AttachStandIn("storyboard");
    storyboard->draw = CopyDraw();
    const SCpuImage picture = SlotPicture(10, 6);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
    const struct {
        int slot;
        std::int32_t description;
        bool isFile;
        std::int32_t windowStart;
        std::int32_t windowEnd;
    } cases[] = {
        { 1, 1900, true, 2600, 2700 },
        { 2, 2400, false, 2600, 2700 },
        { 3, 2900, true, 3600, 3700 },
        { 4, 3400, false, 3600, 3700 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        storyboard->calls.clear();
        settings = CreateSettings(positioner.get());
        settings->SetTimes(300000, 50000, 900000);
        settings->SetAspectRatioKind(3);
        settings->SetSdrToHdrRgbGain(2.5f);
        settings->SetStringParam(1700, "/templates/move");
        settings->SetStringParam(c.description, "move");
        settings->SetFloatParam(c.windowStart, 100000);
        settings->SetFloatParam(c.windowEnd, 600000);
        // The other window does not matter.
        settings->SetFloatParam(c.windowStart == 2600 ? 3600 : 2600, 800000);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 10, 6, 0, 0 });
        ASSERT_EQ(Render(input.get(), output.get()), VxResultSuccess);
        EXPECT_TRUE(ImagesNear(Read(output.get()), picture, 1.0f / 255));

        ASSERT_EQ(storyboard->calls.size(), 1u);
        IVxEffectSettings* given = storyboard->calls[0].settings.get();
        EXPECT_EQ(given->GetStringParam(c.isFile ? 100 : 110), CVxString("move"));
        EXPECT_TRUE(given->GetStringParam(c.isFile ? 110 : 100).isEmpty());
        EXPECT_EQ(given->GetStringParam(120), CVxString("/templates/move"));
        std::int64_t times[3] = {};
        given->GetTimes(&times[0], &times[1], &times[2]);
        EXPECT_EQ(times[0], 300000);
        EXPECT_EQ(times[1], 150000);
        EXPECT_EQ(times[2], 650000);
        EXPECT_EQ(given->GetAspectRatioKind(), 3);
        EXPECT_FLOAT_EQ(given->GetSdrToHdrRgbGain(), 2.5f);
        EXPECT_NE(storyboard->calls[0].context, nullptr);
        // Only an animation after the transform that draws straight into the output lays the clip
        // over the background colour.
        const bool fills = c.slot == 2 || c.slot == 4;
        EXPECT_EQ(given->GetBooleanParam(300), !fills);
        EXPECT_EQ(given->GetMenuParam(310), fills ? 1u : 0u);
        EXPECT_EQ(storyboard->calls[0].output == output.get(), fills);
    }
}

TEST_F(CVxGpuPositionerSlotsTest, ASlotKeepsItsStoryboardContextFromFrameToFrame)
{
    CStandInEffect* storyboard = AttachStandIn("storyboard");
    CStandInEffect* storyboard3D = AttachStandIn("storyboard3d");
    storyboard->draw = storyboard3D->draw = CopyDraw();
    settings->SetStringParam(1900, "in.xml");
    settings->SetStringParam(2900, "in.xml");
    settings->SetStringParam(3300, "out.xml");
    settings->SetBooleanParam(3100, true);
    // Preparing the context prepares the active slots, 1, 3 and 4, in order.
    int value = 0;
    positioner->InitEffectContext(positionerContext.get(), settings.get(), &value, false);
    ASSERT_EQ(storyboard->calls.size(), 2u);
    ASSERT_EQ(storyboard3D->calls.size(), 1u);
    EXPECT_TRUE(storyboard->calls[0].prepared && storyboard->calls[1].prepared && storyboard3D->calls[0].prepared);
    IVxEffectContext* slot1 = storyboard->calls[0].context;
    IVxEffectContext* slot4 = storyboard->calls[1].context;
    EXPECT_NE(slot1, slot4);

    const CVxComPtr<IVxVideoFrame> input = FrameOf(SlotPicture(10, 6), ETestRows::Rendered);
    for (int frame = 0; frame < 2; ++frame) {
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 10, 6, 0, 0 });
        ASSERT_EQ(Render(input.get(), output.get()), VxResultSuccess);
    }
    ASSERT_EQ(storyboard->calls.size(), 6u);
    for (const std::size_t call : { 2u, 4u })
        EXPECT_EQ(storyboard->calls[call].context, slot1);
    for (const std::size_t call : { 3u, 5u })
        EXPECT_EQ(storyboard->calls[call].context, slot4);
    ASSERT_EQ(storyboard3D->calls.size(), 3u);
    EXPECT_EQ(storyboard3D->calls[2].context, storyboard3D->calls[0].context);
}

TEST_F(CVxGpuPositionerSlotsTest, TheThreeDimensionalStoryboardTakesFilesAndTheFillColour)
{
    CStandInEffect* storyboard3D = AttachStandIn("storyboard3d");
    storyboard3D->draw = CopyDraw();
    const RgbaF fill { 0.2f, 0.4f, 0.6f, 1 };
    settings->SetColorParam(1400, fill.data());
    settings->SetStringParam(1700, "/scenes");
    settings->SetStringParam(2000, "<scene/>");
    settings->SetBooleanParam(2100, true);
    settings->SetStringParam(2300, "after.xml");
    settings->SetBooleanParam(2500, true);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SlotPicture(10, 6), ETestRows::Rendered);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 10, 6, 0, 0 });
    ::testing::internal::CaptureStderr();
    const VxResult result = Render(input.get(), output.get());
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(result, VxResultSuccess);
    EXPECT_NE(log.find("Stroyboard 3D effect can not support 'description string'!"), std::string::npos);

    ASSERT_EQ(storyboard3D->calls.size(), 2u);
    IVxEffectSettings* before = storyboard3D->calls[0].settings.get();
    IVxEffectSettings* after = storyboard3D->calls[1].settings.get();
    EXPECT_TRUE(before->GetStringParam(100).isEmpty());
    EXPECT_EQ(after->GetStringParam(100), CVxString("after.xml"));
    for (IVxEffectSettings* given : { before, after }) {
        EXPECT_EQ(given->GetStringParam(150), CVxString("/scenes"));
        EXPECT_FALSE(given->GetBooleanParam(250));
    }
    EXPECT_EQ(ColorOf(before, 200), (RgbaF { 0, 0, 0, 0 }));
    EXPECT_EQ(ColorOf(after, 200), fill);
}

TEST_F(CVxGpuPositionerSlotsTest, AnAnimationAfterTheTransformIsJoinedWithItsBackground)
{
    CStandInEffect* storyboard = AttachStandIn("storyboard");
    // The background image's storyboard draws one colour over its target; an animation copies.
    const RgbaF imageColor { 0.4f, 0.2f, 0.8f, 1 };
    storyboard->draw = [this, imageColor](IVxVideoFrame* input, IVxVideoFrame* output) {
        if (input == output)
            Fill(output, imageColor);
        else
            CopyGpuVideoFrame(input, output, manager.get());
        return VxResultSuccess;
    };
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("background.png");
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGBA8888).save(path));
    settings->SetMenuParam(1300, 2);
    settings->SetStringParam(1410, CVxString::fromQString(path));
    const SCpuImage picture = SlotPicture(8, 4);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
    const SCpuImage expected = SCpuImage::Generate(16, 16, [&](int x, int y) {
        if (y < 4 || y >= 12)
            return imageColor;
        return picture.Bilinear((float(x) + 0.5f) / 16, (float(y - 4) + 0.5f) / 8);
    });
    for (const bool animated : { false, true }) {
        SCOPED_TRACE(animated);
        storyboard->calls.clear();
        settings->SetStringParam(2300, animated ? "after.xml" : "");
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 16, 16, 0, 0 });
        ASSERT_EQ(Render(input.get(), output.get()), VxResultSuccess);
        EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 2.0f / 255));
        // Animated, the background is drawn apart and the animation into a frame of its own.
        ASSERT_EQ(storyboard->calls.size(), animated ? 2u : 1u);
        EXPECT_EQ(storyboard->calls[0].output == output.get(), !animated);
        if (animated) {
            EXPECT_NE(storyboard->calls[1].output, output.get());
            EXPECT_TRUE(storyboard->calls[1].settings->GetBooleanParam(300));
        }
    }
}

TEST_F(CVxGpuPositionerSlotsTest, ABackgroundThatIsNotDrawnIsNotJoinedWithTheAnimation)
{
    CStandInEffect* storyboard = AttachStandIn("storyboard");
    storyboard->draw = CopyDraw();
    settings->SetMenuParam(1300, 2);
    settings->SetStringParam(1410, "/nonexistent/background.png");
    settings->SetStringParam(2300, "after.xml");
    const SCpuImage picture = SlotPicture(10, 6);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 10, 6, 0, 0 });
    ASSERT_EQ(Render(input.get(), output.get()), VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(output.get()), picture, 1.0f / 255));
    // The animation draws straight into the output instead of into a frame for the compositor.
    ASSERT_EQ(storyboard->calls.size(), 1u);
    EXPECT_EQ(storyboard->calls[0].output, output.get());
}

TEST_F(CVxGpuPositionerSlotsTest, ABlurredBackgroundLooksTheSameUnderAnAnimation)
{
    CStandInEffect* storyboard = AttachStandIn("storyboard");
    storyboard->draw = CopyDraw();
    settings->SetMenuParam(1300, 1);
    settings->SetFloatParam(1500, 6);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SlotPicture(8, 4), ETestRows::Rendered);
    const CVxComPtr<IVxVideoFrame> plain = NewFrame(false, { 16, 16, 0, 0 });
    ASSERT_EQ(Render(input.get(), plain.get()), VxResultSuccess);
    ASSERT_TRUE(storyboard->calls.empty());
    // Both animations after the transform run, the first into a frame of its own.
    settings->SetStringParam(2300, "first.xml");
    settings->SetStringParam(3300, "second.xml");
    const CVxComPtr<IVxVideoFrame> animated = NewFrame(false, { 16, 16, 0, 0 });
    ASSERT_EQ(Render(input.get(), animated.get()), VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(animated.get()), Read(plain.get()), 2.0f / 255));
    ASSERT_EQ(storyboard->calls.size(), 2u);
    EXPECT_EQ(storyboard->calls[1].input, storyboard->calls[0].output);
    EXPECT_NE(storyboard->calls[1].output, animated.get());
}

TEST_F(CVxGpuPositionerSlotsTest, TheBackgroundImageIsDescribedForTheOutputAndProbedOnce)
{
    CStandInEffect* storyboard = AttachStandIn("storyboard");
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("wide.png");
    ASSERT_TRUE(QImage(64, 32, QImage::Format_RGBA8888).save(path));
    settings->SetMenuParam(1300, 2);
    settings->SetStringParam(1410, CVxString::fromQString(path));
    settings->SetFloatParam(1420, 0.5);
    settings->SetFloatParam(2600, 200000);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SlotPicture(8, 8), ETestRows::Rendered);
    const CVxString expected = VxImageBackgroundDescription("wide.png", 64, 32, 32, 32, 0.5);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 32, 32, 0, 0 });
        ASSERT_EQ(Render(input.get(), output.get()), VxResultSuccess);
        ASSERT_EQ(storyboard->calls.size(), std::size_t(frame + 1));
        IVxEffectSettings* given = storyboard->calls.back().settings.get();
        EXPECT_EQ(given->GetStringParam(110), expected);
        EXPECT_EQ(given->GetStringParam(120), CVxString::fromQString(folder.path()));
        EXPECT_TRUE(given->GetBooleanParam(300));
        std::int64_t times[3] = {};
        given->GetTimes(&times[0], &times[1], &times[2]);
        EXPECT_EQ(times[0], 200000);
        EXPECT_EQ(times[1], 200000);
        EXPECT_EQ(times[2], 1000000);
        // The size stays known after the file is gone.
        QFile::remove(path);
    }
    // Outside its own window the image is not drawn, and not drawn into itself either.
    settings->SetFloatParam(2600, 1000000);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 32, 32, 0, 0 });
    ASSERT_EQ(Render(input.get(), output.get()), VxResultSuccess);
    EXPECT_EQ(storyboard->calls.size(), 2u);
}

TEST_F(CVxGpuPositionerSlotsTest, TheMaskDrawsTheClipThroughTheShapeMaskFirst)
{
    CStandInEffect* shapeMask = AttachStandIn("shape mask");
    const RgbaF maskColor { 0, 0.4f, 0, 0.4f };
    shapeMask->draw = [this, maskColor](IVxVideoFrame*, IVxVideoFrame* output) {
        Fill(output, maskColor);
        return VxResultSuccess;
    };
    // The descriptor supplies the empty region an application fills in.
    IVxEffectDescriptor* madeDescriptor = nullptr;
    ASSERT_EQ(positioner->GetEffectDescriptor(&madeDescriptor), VxResultSuccess);
    const CVxComPtr<IVxEffectDescriptor> descriptor(madeDescriptor);
    CVxRefCountedObjBase* madeRegion = nullptr;
    descriptor->CreateParamObject(3800, &madeRegion);
    const CVxRefPtr<CVxRefCountedObjBase> region(madeRegion);
    ASSERT_NE(dynamic_cast<CVxMaskGeneratorRegionInfo*>(region.get()), nullptr);
    settings->SetObjectParam(3800, region.get());
    settings->SetFloatParam(3900, 12);
    settings->SetBooleanParam(4000, true);

    const CVxComPtr<IVxVideoFrame> input = FrameOf(SlotPicture(10, 6), ETestRows::Rendered);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 10, 6, 0, 0 });
    ASSERT_EQ(Render(input.get(), output.get()), VxResultSuccess);
    EXPECT_TRUE(ImagesNear(Read(output.get()), SCpuImage(10, 6, maskColor), 1.0f / 255));
    ASSERT_EQ(shapeMask->calls.size(), 1u);
    IVxEffectSettings* given = shapeMask->calls[0].settings.get();
    CVxRefCountedObjBase* givenRegion = nullptr;
    given->GetObjectParam(200, &givenRegion);
    const CVxRefPtr<CVxRefCountedObjBase> heldRegion(givenRegion);
    EXPECT_EQ(heldRegion.get(), region.get());
    EXPECT_DOUBLE_EQ(given->GetFloatParam(100), 12);
    EXPECT_TRUE(given->GetBooleanParam(300));
    EXPECT_TRUE(given->GetBooleanParam(400));
    EXPECT_EQ(given->GetStringParam(500), CVxString("ndc"));
    EXPECT_EQ(shapeMask->calls[0].input, input.get());

    // A mask that is not drawn stops the clip rather than showing an undrawn frame.
    shapeMask->draw = [](IVxVideoFrame*, IVxVideoFrame*) { return VxResultFailure; };
    EXPECT_EQ(Render(input.get(), output.get()), VxResultFailure);
}
