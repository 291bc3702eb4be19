/*
 * Checks what video clips add to ordinary clips: the image motion regions of stills, the normal
 * and raw effect lists, effects from installed packages, the property effect, and the render and
 * freeze settings. The tests edit a clip on the fixture's track and then read the clip or the
 * fixture's context. That context records two things they rely on: releases, which show that the
 * engine was stopped, and the effect contexts handed over when an effect leaves the model.
 */
#include "CProjPackageHome.h"
#include "ProjClipFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using ProjVideoClipTest = ProjClipFixture;

TEST_F(ProjVideoClipTest, StillsGetRegionsThatFitTheTimelineFrame)
{
    struct SCase {
        int width;
        int height;
        CVxProjVideoClip::SVxRegion start;
        CVxProjVideoClip::SVxRegion end;
    };
    // A region is left, top, right, bottom in a picture that runs from -1 to 1 with 1 at the top.
    // For the portrait still a 16:9 box of full width is 1080 * 9 / 16 = 607.5 pixels high, and
    // 607.5 / 1920 = 0.31640625. The end region is the same shape at 80 percent: its height is
    // 0.5864583 - 0.0802083 = 0.50625, which is 0.8 * 0.6328125.
    const SCase cases[] = {
        { 1920, 1080, { -1, 1, 1, -1 }, { -0.8f, 1, 0.8f, -0.6f } },
        { 1080, 1920, { -1, 0.31640625f, 1, -0.31640625f }, { -0.8f, 0.5864583f, 0.8f, 0.0802083f } },
    };
    for (const SCase& c : cases) {
        CVxRefPtr<CVxProjClip> clip;
        ASSERT_GE(videoTrack->appendClip(still(c.width, c.height), &clip), 0);
        auto* video = static_cast<CVxProjVideoClip*>(clip.get());
        EXPECT_TRUE(video->isImage());
        CVxProjVideoClip::SVxRegion start;
        CVxProjVideoClip::SVxRegion end;
        video->getImageMotionROI(&start, &end);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(start[i], c.start[i], 1e-4) << c.width << " start " << i;
            EXPECT_NEAR(end[i], c.end[i], 1e-4) << c.width << " end " << i;
        }
    }
}

TEST_F(ProjVideoClipTest, SizeChangeRefreshesTheRegions)
{
    CVxProjVideoClip* clip = addStill(0, 1000000);
    // The regions depend on the frame's shape, so they have to be worked out again when the
    // timeline changes size, even though the clip itself was not edited.
    ASSERT_TRUE(timeline->changeVideoSize(720, 1280, false));
    CVxProjVideoClip::SVxRegion start;
    clip->getImageMotionROI(&start, nullptr);
    // A 64 x 36 still on a portrait frame: the box is the full height and a narrow slice of width.
    EXPECT_NEAR(start[1], 1.0f, 1e-4);
    // A 9:16 box of the full 36 pixels is 20.25 wide, and 20.25 / 64 = 0.31640625.
    EXPECT_NEAR(start[0], -0.31640625f, 1e-3);
}

TEST_F(ProjVideoClipTest, VideoEffectListsRefuseBadRangesAndKeepIndices)
{
    CVxProjVideoClip* clip = addStill(0, 1000000);
    // The last two arguments are the start and the length: a negative start or a length of zero is
    // refused, and nothing enters the list. Below, start 100 with length 200 ends at 300.
    EXPECT_FALSE(clip->appendBuiltinFx("Box Blur", nullptr, -1, -1));
    EXPECT_FALSE(clip->appendBuiltinFx("Box Blur", nullptr, 0, 0));
    EXPECT_FALSE(clip->appendBuiltinFx(CVxByteArray()));
    EXPECT_EQ(clip->getFxCount(), 0);

    CVxRefPtr<CVxProjVideoFx> blur;
    CVxRefPtr<CVxProjVideoFx> raw;
    ASSERT_TRUE(clip->appendBuiltinFx("Box Blur", &blur, 100, 200));
    ASSERT_TRUE(clip->appendRawBuiltinFx("Box Blur", &raw));
    // Raw effects have a list and indices of their own. Inserting at 0 pushes the earlier raw
    // effect to 1 and leaves the blur in the other list alone.
    ASSERT_TRUE(clip->insertRawBuiltinFx("Box Blur", 0));
    EXPECT_EQ(blur->getOutPoint(), 300);
    EXPECT_EQ(clip->getRawFxCount(), 2);
    EXPECT_EQ(raw->listIndex(), 1);
    EXPECT_EQ(clip->getRawVideoFxByIndex(1), raw.get());
    ASSERT_TRUE(clip->removeRawFx(0));
    EXPECT_EQ(raw->listIndex(), 0);
    EXPECT_TRUE(clip->removeFx(0));
    EXPECT_TRUE(blur->isDetached());
}

// The engine may be drawing the effect while it leaves the model: its context goes to the
// timeline's streaming context, whose engine releases it on its own thread.
TEST_F(ProjVideoClipTest, AnEffectLeavingTheModelHandsItsContextToTheTimelinesContext)
{
    struct SCase {
        const char* name;
        std::function<bool(CVxProjVideoClip*)> remove;
    };
    // Both ways out of the model must hand the context over: removing the effect alone, and
    // removing the clip that still owns it.
    const SCase cases[] = {
        { "the effect removed", [](CVxProjVideoClip* clip) { return clip->removeFx(0); } },
        { "its clip removed", [this](CVxProjVideoClip* clip) { return videoTrack->removeClip(clip->getIndex(), false); } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVxProjVideoClip* clip = addStill(0, 1000000);
        CVxRefPtr<CVxProjVideoFx> fx;
        ASSERT_TRUE(clip->appendBuiltinFx("Storyboard", &fx));
        // Holding a reference keeps the context alive after the effect is gone, so the address
        // compared below cannot have been reused by another object.
        CVxComPtr<IVxEffectContext> effectContext;
        fx->effectInstance()->getEffectObject(&effectContext, true);
        ASSERT_NE(effectContext.get(), nullptr);
        // Clearing first limits the record to the removal. The comparison with a one-element list
        // then demands that this context is handed over, exactly once and with no other.
        context.handedContexts.clear();
        ASSERT_TRUE(c.remove(clip));
        EXPECT_EQ(context.handedContexts, std::vector<IVxEffectContext*> { effectContext.get() });
    }
}

// An installed video fx package goes to the end of the effect list with its id; an id of no
// installed package is refused, logged, and the list stays as it was.
TEST_F(ProjVideoClipTest, PackagedEffectsGoToTheEndOfTheListWithTheirPackageId)
{
    CProjPackageHome packages(context);
    const std::string id = "7C2C3D4E-0000-4E5F-8A9B-0123456789AB";
    const std::string folder = packages.videoFxPackage(id);
    CVxProjVideoClip* clip = addStill(0, 1000000);
    ASSERT_TRUE(clip->appendBuiltinFx("Box Blur"));

    CVxRefPtr<CVxProjVideoFx> fx;
    ASSERT_TRUE(clip->appendPackagedFx(CVxString::fromUtf8(id.c_str()), &fx));
    EXPECT_EQ(fx->fxKind(), 1);
    EXPECT_EQ(fx->packageId().toStdString(), id);
    // The box blur holds index 0, so the packaged effect must be found at 1.
    EXPECT_EQ(clip->getVideoFxByIndex(1), fx.get());
    const std::string description = fx->effectInstance()->getStringParam("Description File").toStdString();
    EXPECT_NE(description.find(folder + "/fx"), std::string::npos) << description;

    const std::string log = debugOutputOf(
        [&] { EXPECT_FALSE(clip->appendPackagedFx(CVxString::fromLatin1("nope"), &fx)); });
    EXPECT_NE(log.find("Invalid asset package id nope"), std::string::npos) << log;
    // The pointer held the first packaged effect before the call, so a refusal must clear the
    // output and not leave the old effect in it.
    EXPECT_FALSE(fx);
    EXPECT_EQ(clip->getFxCount(), 2);
}

// The engine reads the files an effect names, so only such an effect stops it on its way in.
TEST_F(ProjVideoClipTest, OnlyEffectsThatNameFilesStopTheEngineWhenAdded)
{
    CVxProjVideoClip* clip = addStill(0, 1000000);
    auto stops = context.released.size();
    ASSERT_TRUE(clip->appendBuiltinFx("Box Blur"));
    EXPECT_EQ(context.released.size(), stops);
    ASSERT_TRUE(clip->appendRawBuiltinFx("Set Alpha"));
    EXPECT_GT(context.released.size(), stops);
    // The count is taken again so that the second check cannot pass on the stop caused by the raw
    // effect.
    stops = context.released.size();
    ASSERT_TRUE(clip->appendBuiltinFx("Set Alpha"));
    EXPECT_GT(context.released.size(), stops);
}

TEST_F(ProjVideoClipTest, PropertyEffectIsThePositionerMadeOnce)
{
    CVxProjVideoClip* clip = addStill(0, 1000000);
    EXPECT_FALSE(clip->isPropertyVideoFxEnabled());
    clip->enablePropertyVideoFx(true);
    // The positioner is created on request and reused afterwards. It stays outside the effect
    // list, so the count remains 0.
    CVxProjVideoFx* positioner = clip->getPropertyVideoFx();
    ASSERT_NE(positioner, nullptr);
    EXPECT_EQ(positioner->getFxName(), CVxByteArray("Positioner"));
    EXPECT_TRUE(clip->isPropertyVideoFxEnabled());
    EXPECT_EQ(clip->getPropertyVideoFx(), positioner);
    EXPECT_EQ(clip->getFxCount(), 0);
}

TEST_F(ProjVideoClipTest, OriginalRenderNeedsTheGate)
{
    CVxProjVideoClip* clip = addStill(0, 1000000);
    EXPECT_EQ(clip->getBlendingMode(), 0);
    EXPECT_FALSE(clip->isOriginalRender());
    clip->setRenderGate(true);
    // The gate is not enough by itself, because a new still has image motion on. Only with motion
    // mode 0 as well is the clip rendered as it is.
    EXPECT_FALSE(clip->isOriginalRender());
    clip->setImageMotionMode(0);
    EXPECT_TRUE(clip->isOriginalRender());
}

TEST_F(ProjVideoClipTest, FreezeFrameEditsStopTheEngine)
{
    CVxProjVideoClip* clip = addStill(0, 1000000);
    const auto stops = context.released.size();
    clip->setFreezeFrameEnabled(true);
    clip->setFreezeFrameTrimPos(5000);
    // Each of the two setters stops the engine once, hence exactly two more releases.
    EXPECT_EQ(context.released.size(), stops + 2);
    EXPECT_TRUE(clip->isFreezeFrameEnabled());
    EXPECT_EQ(clip->getFreezeFrameTrimPos(), 5000);
}

} // namespace
