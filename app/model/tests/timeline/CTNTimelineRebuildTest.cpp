// A timeline the SDK built itself gets its wrappers: every track, clip, transition and timeline
// effect the SDK holds, bound to it, the clips' effects wrapped as they are and never added again.
#include "CTNAudioClipFilter.h"
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineVideoFx.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "ModelTesting.h"

#include <QPointer>

namespace {

class CTNTimelineRebuildTest : public ModelTimelineTest {
protected:
    // What a template leaves in the SDK timeline: a background and two overlay tracks, the main one
    // with a transition and an effect on its first clip, an audio clip with two effects, and
    // timeline effects of which the first, third and fourth belong to an adjustment group.
    void SetUp() override
    {
        ModelTimelineTest::SetUp();
        sdk = sdkTimelineOf(*timeline);
        for (int track = 0; track < 3; ++track)
            ASSERT_GE(sdk->appendVideoTrack(), 0);
        const CVxString path = CVxString::fromQString(clip);
        ASSERT_GE(sdk->getVideoTrackByIndex(0)->appendClip(path), 0);
        CVxProjVideoTrack& mainTrack = *sdk->getVideoTrackByIndex(1);
        for (int clipIndex = 0; clipIndex < 2; ++clipIndex)
            ASSERT_GE(mainTrack.appendClip(path), 0);
        ASSERT_TRUE(mainTrack.setBuiltinTransition(0, "Fade"));
        ASSERT_TRUE(static_cast<CVxProjVideoClip*>(mainTrack.getClipByIndex(0))->appendBuiltinFx("Box Blur"));
        ASSERT_GE(sdk->getVideoTrackByIndex(2)->appendClip(path), 0);
        ASSERT_GE(sdk->appendAudioTrack(), 0);
        CVxRefPtr<CVxProjClip> tone;
        ASSERT_GE(sdk->getAudioTrackByIndex(0)->appendClip(CVxString::fromQString(sound), &tone), 0);
        ASSERT_TRUE(tone->appendAudioFx("Audio Echo"));
        ASSERT_TRUE(tone->appendAudioFx("Audio Echo"));
        for (const char* group : { "fxgroup_adjust_1", "", "regulate", "fxgroup_adjust_2" }) {
            CVxRefPtr<CVxProjTimelineVideoFx> fx;
            ASSERT_TRUE(sdk->addBuiltinTimelineVideoFx(0, kClipLength, "Box Blur", &fx));
            fx->setTemplateAttachment(CVxString::fromLatin1("ZVTemplate-FxGroup"), CVxString::fromLatin1(group));
        }
    }

    static float sdkGain(const CTNClip& clip)
    {
        float left = -1.0f;
        float right = -1.0f;
        clip.getVxsProjClip()->getVolumeGain(&left, &right);
        return left;
    }

    CVxRefPtr<CVxProjTimeline> sdk;
};

TEST_F(CTNTimelineRebuildTest, EveryTrackClipAndTransitionOfTheSdkTimelineGetsItsWrapper)
{
    QPointer<CTNVideoTrack> before = timeline->appendVideoTrack();
    ASSERT_TRUE(before);
    ASSERT_TRUE(sdk->removeVideoTrack(3));

    timeline->rebuildFromVxsTimeline(true);

    EXPECT_TRUE(before.isNull()) << "the old wrappers went";
    ASSERT_EQ(timeline->getVideoTrackCount(), 3);
    ASSERT_EQ(timeline->getAudioTrackCount(), 1);
    for (int index = 0; index < 3; ++index) {
        const CTNVideoTrack* track = timeline->getVideoTrackByIndex(index);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->getTrackIndex(), index);
        EXPECT_TRUE(agreesWithSdkTrack(*track)) << "video track " << index;
    }
    EXPECT_TRUE(agreesWithSdkTrack(*timeline->getAudioTrackByIndex(0)));
    const auto* fade
        = qobject_cast<CTNVideoTransition*>(timeline->getVideoTrackByIndex(1)->getTransitionBySourceClipIndex(0));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getKind(), CTNVideoTransition::kBuiltin);
    EXPECT_EQ(fade->getTransitionName(), QStringLiteral("Fade"));
    EXPECT_EQ(fade->getVxsTransition(), sdk->getVideoTrackByIndex(1)->getTransitionBySourceClipIndex(0));
}

// A template's fixed footage plays its own sound at the volume the template gave it.
TEST_F(CTNTimelineRebuildTest, AProjectWrapsTheClipEffectsAndBothKeepTheClipsGain)
{
    for (const bool forProject : { true, false }) {
        sdk->getVideoTrackByIndex(1)->getClipByIndex(0)->setVolumeGain(0.7f, 0.7f);
        timeline->rebuildFromVxsTimeline(forProject);
        auto* first = qobject_cast<CTNVideoClip*>(timeline->getVideoTrackByIndex(1)->getClipByIndex(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getFxByIndex(0) != nullptr, forProject) << "project " << forProject;
        EXPECT_EQ(sdkGain(*first), 0.7f) << "project " << forProject;
        EXPECT_EQ(first->getVolumeGain(), sdkGain(*first));
    }
}

TEST_F(CTNTimelineRebuildTest, AnAudioClipsEffectsAreWrappedAsTheyAreOnEveryRebuild)
{
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        timeline->rebuildFromVxsTimeline(true);
        CTNClip* tone = timeline->getAudioTrackByIndex(0)->getClipByIndex(0);
        ASSERT_NE(tone, nullptr);
        ASSERT_EQ(tone->getVxsProjClip()->getAudioFxCount(), 2) << "rebuild " << rebuild;
        EXPECT_EQ(tone->getAudioFxCount(), 2);
        for (int index = 0; index < 2; ++index) {
            const CTNAudioClipFilter* echo = tone->getAudioFxByIndex(index);
            ASSERT_NE(echo, nullptr) << index;
            EXPECT_EQ(echo->getVxsFx(), tone->getVxsProjClip()->getAudioFxByIndex(index));
            EXPECT_EQ(echo->getName(), QStringLiteral("Audio Echo"));
        }
    }
}

TEST_F(CTNTimelineRebuildTest, AdjustmentGroupMembersAreNamedByTheEffectsOutsideGroupsBeforeThem)
{
    timeline->rebuildFromVxsTimeline(true);
    const QString expected[]
        = { QStringLiteral("filter0"), QString(), QStringLiteral("filter1"), QStringLiteral("filter1") };
    int index = 0;
    for (CTNTimelineFilter* fx = timeline->getFirstTimelineVideoFx(); fx; fx = timeline->getNextTimelineVideoFx(fx)) {
        ASSERT_LT(index, 4);
        EXPECT_EQ(fx->getAttachment(QStringLiteral("Adjust")), expected[index]) << index;
        EXPECT_EQ(fx->getDisplayName(), expected[index].isEmpty() ? QString() : QStringLiteral("Adjust")) << index;
        EXPECT_EQ(fx->getName(), QStringLiteral("Box Blur"));
        EXPECT_EQ(fx->getDuration(), kClipLength);
        ++index;
    }
    EXPECT_EQ(index, 4);

    // A template being edited names none.
    for (CVxProjTimelineVideoFx* fx = sdk->getFirstTimelineVideoFx(); fx; fx = sdk->getNextTimelineVideoFx(fx))
        fx->removeTemplateAttachment(CVxString::fromLatin1("Adjust"));
    timeline->rebuildFromVxsTimeline(false);
    QList<CTNTimelineFilter*> fxs;
    timeline->getAllTimelineVideoFx(fxs);
    ASSERT_EQ(fxs.size(), 4);
    for (const CTNTimelineFilter* fx : fxs)
        EXPECT_TRUE(fx->getAttachment(QStringLiteral("Adjust")).isEmpty());
}

} // namespace
